/*
 * Checks that a 2D world can be written as JSON text and restored from it without changing how it
 * goes on. A WorldClone stands between the two: it is filled from a world's state or from text,
 * and its state is then restored into a world. The first tests compare restored worlds step by
 * step, by hash and by full text. The middle one fixes the names and order of the members in the
 * text. The last ones feed damaged text, which must be refused with an Error or leave a world that
 * can still be stepped.
 */
#include <random>
#include <set>

#include <gmock/gmock.h>

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/physics2d/snapshot/world_clone.h"
#include "tests/scenes2d/scenes.h"
#include "tests/support/source_path.h"

namespace tamrik::physics2d {
namespace {

std::string TextOf(const World& world) { return WorldClone{world.State()}.Serializer(); }

// Text is read against the world's present state, which supplies what the text leaves out. It goes
// into a separate clone first, so text that is refused throws before Restore and leaves the world
// as it was.
void Load(World& world, std::string_view text) {
  WorldClone clone;
  clone.Deserializer(text, world.State());
  world.Restore(clone.state);
}

TEST(Snapshot2D, AFreshWorldThatLoadsOneGoesOnExactlyAsTheFirst) {
  World first, second;
  BuildFairground(first);
  BuildFairground(second);
  // The steps bring about the hard cases: a removed body leaves a gap in the ids, body 1 has
  // fallen asleep and a sensor is being touched. The two asserts below make sure of the last two.
  // second is never stepped before it loads.
  physics2d::Run(first, 60);
  first.RemoveBody(20);
  physics2d::Run(first, 60);
  ASSERT_FALSE(first.FindBody(1)->isAwake);
  ASSERT_TRUE(std::ranges::any_of(first.Touches(), &Touch::isSensor));

  Load(second, TextOf(first));
  // Compares before it steps, so step 0 checks the load itself. The hash is compared at each step
  // and the whole text only at each hundredth.
  for (int step = 0; step <= 500; ++step) {
    ASSERT_EQ(HashOf(first), HashOf(second)) << step;
    ASSERT_TRUE(step % 100 != 0 || TextOf(first) == TextOf(second)) << step;
    physics2d::Run(first, 1);
    physics2d::Run(second, 1);
  }
}

// Written by an earlier version of the solvers, from the fairground after the steps above: the
// bodies, contacts with their impulses, joints, sleepers and the removed body as they were then.
TEST(Snapshot2D, AnEarlierVersionsSnapshotLoadsWholeAndGoesOnAlike) {
  const std::string text =
      ReadFile(test::SourcePath("tests/platform/physics2d/fairground_snapshot.json"));
  World first, second;
  BuildFairground(first);
  BuildFairground(second);
  Load(first, text);
  Load(second, text);
  // Writing back what was read must give the same text, byte for byte. EXPECT_TRUE keeps the two
  // long texts out of the report when they differ.
  EXPECT_TRUE(TextOf(first) == text);
  EXPECT_FALSE(first.FindBody(1)->isAwake);
  for (int step = 0; step < 300; ++step) {
    ASSERT_EQ(HashOf(first), HashOf(second)) << step;
    physics2d::Run(first, 1);
    physics2d::Run(second, 1);
  }
  EXPECT_TRUE(TextOf(first) == TextOf(second));
}

TEST(Snapshot2D, ARestoreUndoesAdditionsAndRemovals) {
  World world;
  BuildFairground(world);
  physics2d::Run(world, 80);
  // A copy of the state, which the changes made by play do not reach.
  const WorldState saved = world.State();
  // Runs twice from the same saved state. The text lists bodies by id and holds the counter, so
  // the restore must bring back the counter too, or the added box would get another id the second
  // time.
  const auto play = [&] {
    world.RemoveBody(2);
    AddBox(world, {-40, 9});
    physics2d::Run(world, 80);
    return TextOf(world);
  };
  const std::string text = play();
  // Has to undo both changes at once: body 2 returns and the added box goes.
  world.Restore(saved);
  EXPECT_TRUE(play() == text);
}

TEST(Snapshot2D, AnEmptyWorldHasEveryMemberAndAnAbsentMemberKeepsItsValue) {
  World world;
  const std::string empty = TextOf(world);
  // The beginning is matched to the letter, so the order of the members is checked as well as
  // their names.
  EXPECT_THAT(empty, testing::StartsWith(
                         R"({"checksum":null,"bodyCounter":0,"fixtureCounter":0,)"
                         R"("_worldHasNewFixture":false,"clonedPhysics":{},"contactsClone":[],)"
                         R"("jointsClone":{},"islandClone":{"_contactsKeys":[],)"));

  AddGround(world);
  AddBox(world, {0, 0.5_fx});
  physics2d::Run(world, 1);
  WorldClone clone{world.State()};
  // Names just two members and two bodies; all else must keep the world's value. The number is
  // 2147483648, which is 2^31 and stands for 0.5 where 2^32 stands for 1.
  clone.Deserializer(R"({"checksum":"A","clonedPhysics":{"1":{"_torque":2147483648},"0":{}}})",
                     world.State());
  // Makes the same change directly in the world, so the clone must now equal a fresh one with
  // checksum "A".
  world.FindBody(1)->torque = 0.5_fx;
  EXPECT_EQ(clone.Serializer(), (WorldClone{world.State(), "A"}.Serializer()));

  // The empty world's text has every member, so nothing of the filled world may remain in the
  // clone.
  clone.Deserializer(empty, world.State());
  EXPECT_EQ(clone.Serializer(), empty);
}

// Joins the member names with spaces in the order they stand in the text, so comparing the result
// checks the order too.
std::string NamesIn(const Json& object) {
  std::string names;
  for (const auto& member : object.items()) names += (names.empty() ? "" : " ") + member.key();
  return names;
}

TEST(Snapshot2D, TheTextHasTheMembersThatPeersExpect) {
  World world;
  BuildFairground(world);
  physics2d::Run(world, 120);
  const Json text = ParseJson(TextOf(world));
  // Each entry is a JSON pointer with the members expected there; the empty pointer means the
  // whole text.
  const std::pair<const char*, const char*> objects[] = {
      {"",
       "checksum bodyCounter fixtureCounter _worldHasNewFixture clonedPhysics contactsClone "
       "jointsClone islandClone toiClone dynamicTreeClone"},
      {"/clonedPhysics/1",
       "_angularDamping _bodyType _inertia _linearDamping _mass _sleepingAllowed _awake "
       "_fixedRotation _enabled _angularVelocity _linearVelocity _force _invI _invMass _sleepTime "
       "_sweep _torque _xf _island disabled GravityScale IsBullet IgnoreCCD IgnoreGravity "
       "prevKinematicMass prevKinematicInvMass prevKinematicInertia prevKinematicInvI "
       "prevKinematicSweep shapesClone contactEdgeClone jointEdgeClone"},
      {"/clonedPhysics/1/_sweep", "A A0 Alpha0 C C0 LocalCenter"},
      {"/clonedPhysics/1/shapesClone/0/shapeClone/baseObj",
       "_density _radius _2radius massData shapeType"},
      {"/clonedPhysics/1/shapesClone/0/shapeClone/baseObj/massData", "Area Centroid Inertia Mass"},
      {"/contactsClone/0",
       "_type _toiCount _toi Friction Restitution TangentSpeed Enabled ChildIndexA ChildIndexB "
       "IsTouching IslandFlag TOIFlag FilterFlag FixtureA FixtureB Manifold _nodeA _nodeB"},
      {"/contactsClone/0/Manifold", "LocalNormal LocalPoint PointCount Points Type"},
      {"/contactsClone/0/Manifold/Points/0", "Id LocalPoint NormalImpulse TangentImpulse"},
      {"/contactsClone/0/Manifold/Points/0/Id/Features", "IndexA IndexB TypeA TypeB"},
      {"/contactsClone/0/_nodeA", "contactKey bodyId contactEdgeCloneKey nextEdge previousEdge"},
      {"/islandClone",
       "_contactsKeys _jointsKeys Bodies BodyCount ContactCount JointCount _velocities _positions "
       "BodyCapacity ContactCapacity JointCapacity"},
      {"/toiClone", "ProxyA ProxyB SweepA SweepB TMax"},
      {"/dynamicTreeClone",
       "_moveBuffer _moveCapacity _moveCount _pairBuffer _pairCapacity _pairCount _proxyCount "
       "_queryProxyId dynamicTreeClone"},
      {"/dynamicTreeClone/dynamicTreeClone",
       "_raycastStack _queryStack _freeList _nodeCapacity _nodeCount _root _nodes"},
      {"/dynamicTreeClone/dynamicTreeClone/_nodes/0",
       "AABB Child1 Child2 Height ParentOrNext UserData"},
      {"/dynamicTreeClone/dynamicTreeClone/_nodes/0/UserData", "AABB ChildIndex ProxyId fixtureId"},
  };
  for (const auto& [path, names] : objects) {
    EXPECT_EQ(NamesIn(text.at(Json::json_pointer(path))), names) << path;
  }

  // By the shape's "type": circle, edge, polygon, chain.
  const char* const shapes[] = {
      "baseObj _position", "baseObj Vertex0 Vertex1 Vertex2 Vertex3 HasVertex0 HasVertex3",
      "baseObj _vertices _normals", "baseObj Vertices PrevVertex NextVertex"};
  // Gathers the kinds that were met. The final count makes sure that the fairground holds each
  // kind, or an entry of the table could go unchecked without notice.
  std::set<int> shapeTypes;
  for (const auto& [id, body] : text["clonedPhysics"].items()) {
    for (const Json& shape : body["shapesClone"]) {
      shapeTypes.insert(shape["type"].get<int>());
      // The type is the index into the table: 2, a polygon, must have "baseObj _vertices
      // _normals".
      EXPECT_EQ(NamesIn(shape["shapeClone"]), shapes[shape["type"].get<int>()]) << id;
    }
  }
  EXPECT_EQ(shapeTypes.size(), std::size(shapes));

  // Runs of names that several joints share. Some joints write them with a leading underscore and
  // others with m_, and both spellings must stay as they are.
  const std::string pair = "_indexA _indexB _rA _rB _localCenterA _localCenterB ";
  const std::string masses = "_invMassA _invMassB _invIA _invIB ";
  const std::string m =
      "m_indexA m_indexB m_localCenterA m_localCenterB m_invMassA m_invMassB "
      "m_invIA m_invIB ";
  const std::string angle =
      "baseObj BiasFactor MaxImpulse Softness _bias _jointError "
      "_massFactor _targetAngle";
  // By the joint's "JointType".
  const std::string joints[] = {
      angle,
      angle,
      "baseObj LocalAnchorA LocalAnchorB Length Frequency DampingRatio _bias _gamma _impulse "
      "_indexA _indexB _u _rA _rB _localCenterA _localCenterB " +
          masses + "_mass",
      "baseObj LocalAnchorB _targetA _frequency _dampingRatio _beta _impulse _maxForce _gamma "
      "_indexA _indexB _rB _localCenterB _invMassB _invIB _mass _C",
      "baseObj LocalAnchorA LocalAnchorB MaxForce MaxTorque _linearImpulse _angularImpulse " +
          pair + masses + "_angularMass _linearMass",
      "baseObj JointA JointB m_typeA m_typeB m_bodyC m_bodyD m_localAnchorA m_localAnchorB "
      "m_localAnchorC m_localAnchorD m_localAxisC m_localAxisD m_referenceAngleA "
      "m_referenceAngleB m_constant _ratio m_impulse m_indexA m_indexB m_indexC m_indexD m_lcA "
      "m_lcB m_lcC m_lcD m_mA m_mB m_mC m_mD m_iA m_iB m_iC m_iD m_JvAC m_JvBD m_JwA m_JwB m_JwC "
      "m_JwD m_mass",
      "baseObj CorrectionFactor _linearOffset _angularOffset _linearImpulse _angularImpulse "
      "_maxForce _maxTorque " +
          pair + "_linearError _angularError " + masses + "_linearMass _angularMass",
      "baseObj LocalAnchorA LocalAnchorB _localXAxisA _localYAxisA m_referenceAngle _impulse "
      "_motorImpulse _lowerTranslation _upperTranslation _maxMotorForce _motorSpeed _enableLimit "
      "_enableMotor _limitState " +
          m + "m_axis m_perp m_s1 m_s2 m_a1 m_a2 m_K m_motorMass",
      "baseObj GroundAnchorA GroundAnchorB LocalAnchorA LocalAnchorB _impulse _limitImpulse1 "
      "_limitImpulse2 m_constant m_indexA m_indexB m_uA m_uB m_rA m_rB m_localCenterA "
      "m_localCenterB m_invMassA m_invMassB m_invIA m_invIB m_mass LengthA LengthB Ratio",
      "baseObj LocalAnchorA LocalAnchorB _impulse _motorImpulse _enableMotor _maxMotorTorque "
      "_motorSpeed _enableLimit _referenceAngle _lowerAngle _upperAngle m_indexA m_indexB m_rA "
      "m_rB m_localCenterA m_localCenterB m_invMassA m_invMassB m_invIA m_invIB m_mass "
      "m_motorMass _limitState",
      "baseObj LocalAnchorA LocalAnchorB MaxLength State _impulse _length _indexA _indexB "
      "_localCenterA _localCenterB " +
          masses + "_mass _rA _rB _u",
      "baseObj LocalAnchorA LocalAnchorB MaxLength MinLength Frequency DampingRatio _bias _gamma "
      "_impulse _mass _u",
      "baseObj LocalAnchorA LocalAnchorB ReferenceAngle FrequencyHz DampingRatio _impulse _gamma "
      "_bias " +
          pair + masses + "_mass",
      "baseObj LocalAnchorA LocalAnchorB SpringFrequencyHz SpringDampingRatio m_localXAxisA "
      "m_localYAxisA m_impulse m_motorImpulse m_springImpulse m_maxMotorTorque m_motorSpeed "
      "m_enableMotor " +
          m +
          "m_ax m_ay m_sAx m_sBx m_sAy m_sBy m_mass m_motorMass m_springMass "
          "m_bias m_gamma",
  };
  // As with the shapes, the set shows at the end that a joint of each kind was met.
  std::set<int> jointTypes;
  for (const auto& [key, joint] : text["jointsClone"].items()) {
    const int type = joint["baseObj"]["JointType"];
    jointTypes.insert(type);
    EXPECT_EQ(NamesIn(joint), joints[type]) << key;
    EXPECT_EQ(NamesIn(joint["baseObj"]),
              "BodyA BodyB Breakpoint CollideConnected JointType Enabled EdgeA EdgeB IslandFlag");
    EXPECT_EQ(NamesIn(joint["baseObj"]["EdgeB"]), "jointKey body edgeCloneKey nextEdge prevEdge");
    // The key of a joint is itself JSON text, such as {"keyA":1,"keyB":2}, so it is parsed to read
    // its names.
    EXPECT_EQ(NamesIn(ParseJson(key)), "keyA keyB");
  }
  EXPECT_EQ(jointTypes.size(), std::size(joints));
}

// A small world with one of each thing that the damages need: a chain, a contact, two hinges, a
// gear and a free node in the tree. good is its text after one step, from which each test makes
// its damaged copies.
class BadSnapshot2D : public testing::Test {
 protected:
  BadSnapshot2D() {
    // Three points give two segments, so the valid child indexes are 0 and 1, and a case below
    // uses 2. This is body 0; the box and the circle become 1 and 2.
    Add(world, Shape::MakeChain({{-3, 0}, {0, 0}, {3, 0}}), {}, BodyType::Static);
    AddBox(world, {0, 0.5_fx});
    Add(world, Shape::MakeCircle(0.5_fx), {0, 1.5_fx});
    // Ties a body to the chain, body 0. The gear then joins the two hinges and is found under the
    // key made of 1 and 2.
    const auto hinge = [&](int id) { return world.AddJoint({0, id, RevoluteJoint(), true}); };
    const JointKey first = hinge(1);
    world.AddGear(first, hinge(2), 1);
    // Added and removed at once, which leaves a node on the tree's free list for the cases below.
    world.RemoveBody(AddBox(world, {9, 9}));
    physics2d::Run(world, 1);
    good = ParseJson(TextOf(world));
  }

  World world;
  Json good;
};

TEST_F(BadSnapshot2D, IsRefusedAndLeavesTheCloneAsItWas) {
  const std::string tree = "/dynamicTreeClone/dynamicTreeClone";
  // Both indexes are read from the sound text, because they depend on how the tree was built.
  const Json root = good.at(Json::json_pointer(tree + "/_root"));
  const Json freeNode = good.at(Json::json_pointer(tree + "/_freeList"));
  const std::string gear = R"(/jointsClone/{"keyA":1,"keyB":2})";
  // Each case is a place, the value to put there and a part of the expected message. A path that
  // ends in /- appends to an array. "01" reads as body 1 again, so it counts as listed twice.
  // Bodies 0 to 2 are in use, so a counter of 2 would give out an id that is taken.
  const std::tuple<std::string, Json, const char*> cases[] = {
      {"/clonedPhysics/1/_xf/p/x", "left", "/clonedPhysics/1/_xf/p/x: expected an integer"},
      {"/clonedPhysics/77", Json::object(), "no such body"},
      {"/clonedPhysics/01", good["clonedPhysics"]["1"], "listed twice"},
      {"/clonedPhysics/1/shapesClone", Json::array(), "one shape for each fixture"},
      {"/clonedPhysics/1/shapesClone/0/type", 4, "out of the range"},
      {"/clonedPhysics/1/shapesClone/0/shapeClone/_normals", Json::array(), "each with its normal"},
      {"/clonedPhysics/0/shapesClone/0/shapeClone/Vertices/-", Json::object(), "proxies"},
      {"/bodyCounter", 2, "in use"},
      {"/contactsClone/0/FixtureA", 77, "no fixture 77"},
      {"/contactsClone/0/ChildIndexA", 2, "child index"},
      {"/contactsClone/0/Manifold/PointCount", 3, "out of the range"},
      {"/contactsClone/0/_nodeA/nextEdge",
       good["contactsClone"][0]["_nodeA"]["contactEdgeCloneKey"], "loops"},
      {"/contactsClone/-", good["contactsClone"][0], "listed twice"},
      {gear + "/baseObj/BodyB", 77, "does not tie"},
      {gear + "/baseObj/EdgeA/nextEdge",
       good.at(Json::json_pointer(gear + "/baseObj/EdgeA/edgeCloneKey")), "loops"},
      {gear + "/JointA/keyB", 77, "does not exist"},
      {gear + "/m_bodyC", 77, "does not match"},
      {"/islandClone/BodyCount", 9, "out of the range"},
      {"/dynamicTreeClone/_moveCount", 9, "out of the range"},
      {tree + "/_root", 99, "one tree"},
      {tree + "/_nodes/" + root.dump() + "/Child1", root, "one tree"},
      {tree + "/_nodes/" + freeNode.dump() + "/ParentOrNext", freeNode, "free list"},
  };
  // One clone serves all the cases, so a trace left by one of them would show in the comparison
  // after it.
  WorldClone clone{world.State()};
  for (const auto& [path, value, message] : cases) {
    Json bad = good;
    // The checksum stands first in the text and is changed as well, so a clone that was partly
    // filled before the refusal would differ from good.
    bad["checksum"] = "changed";
    bad[Json::json_pointer(path)] = value;
    EXPECT_THAT([&] { clone.Deserializer(bad.dump(), world.State()); },
                testing::ThrowsMessage<Error>(testing::HasSubstr(message)))
        << path;
    ASSERT_TRUE(clone.Serializer() == good.dump()) << path;
  }
}

TEST_F(BadSnapshot2D, ThatIsAcceptedIsSafeToStep) {
  const std::string text = good.dump();
  const WorldState original = world.State();
  // Small indexes, a negative, the largest 32-bit value, both ends of the 64-bit range and a large
  // number between them.
  const char* numbers[] = {
      "0",           "1", "2", "-1", "2147483647", "9223372036854775807", "-9223372036854775808",
      "400000000000"};
  // A fixed seed, so each run tries the same 600 texts.
  std::mt19937 random(1);
  int accepted = 0;
  for (int round = 0; round < 600; ++round) {
    std::string changed = text;
    for (int change = 0; change < 4; ++change) {
      // Picks a random place, goes to the next colon and then to the next number. The place is
      // kept 40 characters from the end, where a colon and a number may no longer follow.
      const size_t digit =
          changed.find_first_of("-0123456789", changed.find(':', random() % (changed.size() - 40)));
      // Replaces the whole run of digits with its sign, so -125 can become 2 but never -2.
      changed.replace(digit, changed.find_first_not_of("-0123456789", digit) - digit,
                      numbers[random() % std::size(numbers)]);
    }
    // An accepted text leaves the world changed, so each round starts from the same state again.
    world.Restore(original);
    try {
      Load(world, changed);
    } catch (const Error&) {
      // A refusal is a good outcome; only texts that load go on to be stepped.
      continue;
    }
    ++accepted;
    physics2d::Run(world, 5);
    // Removes body 0, 1 or 2 in turn, which also takes apart the contacts and joints that the
    // changed text describes.
    world.RemoveBody(round % 3);
    physics2d::Run(world, 2);
  }
  // If nearly all texts were refused, the stepping above would hardly be tested, so more than 50
  // must load.
  EXPECT_GT(accepted, 50);
}

}  // namespace
}  // namespace tamrik::physics2d
