/*
 * Checks that a physics world can be copied, written as JSON text, read back and restored without
 * changing its future. State goes from World::Clone into a WorldClone, through Serializer to text,
 * through Deserializer into a clone again, and through World::Restore into a world. A text is read
 * against a world, so the tests first build the same scene there. Sameness is judged by comparing
 * texts, or by comparing World::Hash after each step, so that a divergence shows at the step where
 * it begins.
 */
#include <fstream>

#include "platform/base/json.h"
#include "platform/physics3d/snapshot/world_json.h"
#include "tests/platform/physics3d/physics_test.h"
#include "tests/support/source_path.h"

namespace tamrik::physics3d {
namespace {

std::string TextOf(const World& world) {
  WorldClone clone;
  world.Clone(clone);
  return Serializer(clone);
}

// Joins the keys in the order in which the object yields them. The expected lists are not
// alphabetical, so the comparison holds only while Json keeps members in the order of the text.
std::string NamesIn(const Json& object) {
  std::string names;
  for (const auto& member : object.items()) names += (names.empty() ? "" : " ") + member.key();
  return names;
}

/// The medley, in the midst of contacts, triggers and sleepers.
class Snapshots : public testing::Test, public Scene {
 protected:
  Snapshots() {
    AddMedley();
    Advance(70);
    // Nothing moves the world after this, so each test starts with the live world and the clone in
    // the same state.
    world.Clone(clone);
    // These two expectations guard the scene itself: without a live trigger and a sleeping body,
    // the tests would silently stop covering that part of the state.
    EXPECT_TRUE(std::ranges::any_of(world.Arbiters(), &Arbiter::isTrigger));
    EXPECT_FALSE(world.Bodies()[3]->State().isActive);
  }

  WorldClone clone;
};

TEST_F(Snapshots, ARestoredWorldRepeatsEveryStepAndEvent) {
  std::vector<uint64_t> trace;
  world.contactReported.Add([&](const ContactEvent& event) {
    // Packs the body and the phase into one number. The phases count from 0 to 2, so instance 4 in
    // phase 2 gives 14, and no other pair does.
    trace.push_back(event.body1->InstanceId() * 3 + int(event.phase));
  });
  const auto record = [&] {
    for (int step = 0; step < 60; ++step) {
      // The push goes to a body that slept when the clone was taken, so the replay has to repeat
      // its waking as well.
      if (step == 30) world.Bodies()[3]->ApplyImpulse({2, 0, 0});
      Advance(1);
      trace.push_back(world.Hash());
    }
    return std::exchange(trace, {});
  };
  const auto first = record();

  // A body tied to a constraint is removed, so Restore must bring back more than a loose body.
  // Holding the pointer lets the test check that the very same object returns to the world.
  const auto hooked = world.Constraints()[0]->Body2();
  world.Remove(*hooked);
  const auto latecomer = AddCube({0, 5, 0});
  Advance(5);
  std::vector<std::shared_ptr<Body>> removed;
  // Added after the removal by hand above, so the list holds just what Restore itself takes out.
  world.bodyRemoved.Add([&](std::shared_ptr<Body> body) { removed.push_back(body); });
  world.Restore(clone);
  // The five extra steps have left their contact events in the trace, where they would come ahead
  // of the second recording.
  trace.clear();

  EXPECT_THAT(removed, testing::ElementsAre(latecomer));
  EXPECT_EQ(hooked->Space(), &world);
  EXPECT_EQ(record(), first);
  // The latecomer must leave no mark on the numbering: the next body gets the id that follows the
  // medley's 0 to 99.
  EXPECT_EQ(AddCube({})->Id(), 100);
}

TEST_F(Snapshots, LoadedIntoAFreshWorldTheTextGivesTheSameFuture) {
  Scene second;
  second.AddMedley();
  const std::string text = Serializer(clone);
  WorldClone loaded;
  // The second world has the same medley but has not taken a step. The loaded clone carries it
  // forward to step 70.
  Deserializer(loaded, text, second.world);
  second.world.Restore(loaded);
  ASSERT_TRUE(TextOf(second.world) == text);

  // The fixture's world has stood still since it was cloned, so both set out from the same step.
  for (int step = 0; step < 500; ++step) {
    Advance(1);
    second.Advance(1);
    ASSERT_EQ(second.world.Hash(), world.Hash()) << step;
  }
  EXPECT_TRUE(TextOf(second.world) == TextOf(world));
}

TEST_F(Snapshots, TheTextHasTheMembersThatPeersExpect) {
  const Json text = ParseJson(Serializer(clone));
  const std::string solver =
      "effectiveMass accumulatedImpulse bias softnessOverDt jacobian0 jacobian1";
  // Each JSON pointer is paired with the member names expected there, in order; the empty pointer
  // stands for the whole text. Adding, renaming or moving a written member breaks the match.
  const std::pair<const char*, std::string> objects[] = {
      {"",
       "checksum clonedPhysics clonedArbiters clonedArbitersTrigger clonedConstraints "
       "collisionIslands cloneCollision clonedInitialCollisions clonedInitialTriggers "
       "rigidBodyInstanceCount constraintInstanceCount"},
      {"/clonedPhysics/0",
       "marker affectedByGravity boundingBox internalIndex inverseMass isColliderOnly isStatic "
       "isKinematic sweptDirection position orientation inertia invInertia invInertiaWorld "
       "invOrientation force torque shapeClone connections constraints isActive inactiveTime "
       "marker2 disabled freezeConstraint _freezePosition _freezeRotation _freezeRotationQuat "
       "prevKinematicGravity linearDrag angularDrag linearVelocity angularVelocity staticFriction "
       "kineticFriction restitution"},
      {"/clonedArbiters/0/contactList/0",
       "settings body1 body2 normal tangent realRelPos1 realRelPos2 relativePos1 relativePos2 p1 "
       "p2 accumulatedNormalImpulse accumulatedTangentImpulse penetration initialPen "
       "staticFriction dynamicFriction restitution friction massNormal massTangent "
       "restitutionBias newContact treatBody1AsStatic treatBody2AsStatic body1IsMassPoint "
       "body2IsMassPoint lostSpeculativeBounce speculativeVelocity lastTimeStep"},
      {"/clonedConstraints/1",
       "baseObj localAnchor1 localAnchor2 r1 r2 biasFactor softness distance behavior " + solver +
           " jacobian2 jacobian3 skipConstraint"},
      {"/clonedConstraints/3", "baseObj parent child childOffset"},
      {"/clonedConstraints/4",
       "baseObj lineNormal localAnchor1 localAnchor2 r1 r2 biasFactor softness " + solver +
           " jacobian2 jacobian3"},
      {"/clonedConstraints/5",
       "baseObj SpringType biasFactor softness distance behavior " + solver + " skipConstraint"},
      {"/cloneCollision", "bodyList axis1 axis2 axis3 fullOverlaps activeList swapOrder"},
      {"/clonedInitialTriggers/0", "Entity1 Entity2 contact"},
  };
  for (const auto& [path, names] : objects) {
    EXPECT_EQ(NamesIn(text.at(Json::json_pointer(path))), names);
  }
  // The bodies are members of an object with decimal keys, not elements of an array, hence the
  // string "0". Positions are written as whole numbers, here -2^32.
  EXPECT_EQ(text["clonedPhysics"]["0"]["position"]["y"], -4294967296);
}

TEST(SnapshotLoading, ABadTextFailsAndAnIncompleteOneKeepsTheRest) {
  Scene scene;
  // This gives the ground, two cubes and a spring, so bodies 0 to 2 and constraint 0. The faults
  // below rely on it: body 8 and constraint 1 do not exist.
  const auto top = scene.AddStacks(1, 2).front();
  scene.Join<Spring>(scene.world.Bodies()[1], top);
  scene.Advance(2);
  WorldClone clone;
  scene.world.Clone(clone);
  const std::string text = Serializer(clone);
  const Json good = ParseJson(text), arbiter = good["clonedArbiters"][0];

  const std::pair<const char*, Json> faults[] = {
      {"/clonedPhysics/9", Json::object()},
      {"/clonedPhysics/02", Json::object()},
      {"/clonedPhysics/1/position/x", 0.5},
      {"/clonedPhysics/1/freezeConstraint", 64},
      {"/clonedPhysics/1/shapeClone/fp1", -1},
      {"/clonedPhysics/1/boundingBox/min/x", INT64_MAX},
      {"/clonedPhysics/1/connections/0", 7},
      {"/clonedArbiters/0", {{"body1", 1}, {"body2", 1}}},
      {"/clonedArbiters/0", {{"body1", 0}, {"body2", 8}}},
      {"/clonedArbiters/0/contactList/4", arbiter["contactList"][0]},
      {"/clonedArbitersTrigger/0", arbiter},
      {"/clonedConstraints/0/baseObj/body1", 0},
      {"/clonedConstraints/0/behavior", 3},
      {"/clonedConstraints/1", Json::object()},
      {"/collisionIslands/0/constraints/0", 1},
      {"/cloneCollision/axis2/0/body", -1},
      {"/rigidBodyInstanceCount", 2},
  };
  for (const auto& [path, value] : faults) {
    Json bad = good;
    // Writing through a pointer overwrites a member that exists and creates one that does not. So
    // position/x is replaced, while /clonedPhysics/9 becomes an additional entry.
    bad[Json::json_pointer(path)] = value;
    EXPECT_THROW(Deserializer(clone, bad.dump(), scene.world), Error) << path;
  }
  EXPECT_THROW(Deserializer(clone, text.substr(0, 900), scene.world), Error);

  Json incomplete = good;
  incomplete.erase("clonedArbiters");
  // One clone has been the target of all the faulty loads and now takes the partial ones. What a
  // text leaves out must stay as it was, so the arbiters still have to match the first text here,
  // after every failed load.
  for (const std::string& partial : {incomplete.dump(4), std::string("{}"), std::string()}) {
    Deserializer(clone, partial, scene.world);
    EXPECT_TRUE(Serializer(clone) == text);
  }
}

/// Three stacks of four and a spring, 40 steps in, as an earlier version of the solver saved them:
/// the impulses it warm-starts from are its own.
TEST(SnapshotLoading, AnEarlierSnapshotLoadsWholeAndGoesOnAlike) {
  std::ifstream file(test::SourcePath("tests/platform/physics3d/stacks_snapshot.json"));
  const std::string text{std::istreambuf_iterator<char>(file), {}};
  // A file that cannot be opened reads as empty text, which Deserializer accepts as nothing to
  // load.
  ASSERT_FALSE(text.empty());

  const auto loaded = [&](Scene& scene) {
    const auto tops = scene.AddStacks(3, 4);
    scene.Join<Spring>(scene.world.Bodies()[1], tops[0]);
    WorldClone clone;
    Deserializer(clone, text, scene.world);
    scene.world.Restore(clone);
    return tops;
  };
  Scene first, second;
  const auto tops = loaded(first);
  loaded(second);
  EXPECT_TRUE(TextOf(first.world) == text);

  for (int step = 0; step < 300; ++step) {
    first.Advance(1);
    second.Advance(1);
    ASSERT_EQ(first.world.Hash(), second.world.Hash()) << step;
  }
  // The cubes have sides of 1 and stand on ground at height 0, so the centres of a stack of four
  // lie at 0.5, 1.5, 2.5 and 3.5.
  for (const auto& top : tops) EXPECT_NEAR(top->Position().y.ToDouble(), 3.5, 0.05);
}

}  // namespace
}  // namespace tamrik::physics3d
