#include <random>

#include <gmock/gmock.h>

#include "platform/base/error.h"
#include "platform/base/json.h"
#include "platform/physics2d/snapshot/world_clone.h"
#include "tests/scenes2d/scenes.h"

namespace tamrik::physics2d {
namespace {

std::string TextOf(const World& world) { return WorldClone{world.State()}.Serializer(); }

void Load(World& world, std::string_view text) {
  WorldClone clone;
  clone.Deserializer(text, world.State());
  world.Restore(clone.state);
}

TEST(Snapshot2D, AFreshWorldThatLoadsOneGoesOnExactlyAsTheFirst) {
  World first, second;
  BuildFairground(first);
  BuildFairground(second);
  physics2d::Run(first, 60);
  first.RemoveBody(20);
  physics2d::Run(first, 60);
  ASSERT_FALSE(first.FindBody(1)->isAwake);
  ASSERT_TRUE(std::ranges::any_of(first.Touches(), &Touch::isSensor));

  Load(second, TextOf(first));
  for (int step = 0; step <= 500; ++step) {
    ASSERT_EQ(HashOf(first), HashOf(second)) << step;
    ASSERT_TRUE(step % 100 != 0 || TextOf(first) == TextOf(second)) << step;
    physics2d::Run(first, 1);
    physics2d::Run(second, 1);
  }
}

TEST(Snapshot2D, ARestoreUndoesAdditionsAndRemovals) {
  World world;
  BuildFairground(world);
  physics2d::Run(world, 80);
  const WorldState saved = world.State();
  const auto play = [&] {
    world.RemoveBody(2);
    AddBox(world, {-40, 9});
    physics2d::Run(world, 80);
    return TextOf(world);
  };
  const std::string text = play();
  world.Restore(saved);
  EXPECT_TRUE(play() == text);
}

TEST(Snapshot2D, AnEmptyWorldHasEveryMemberAndAnAbsentMemberKeepsItsValue) {
  World world;
  const std::string empty = TextOf(world);
  EXPECT_THAT(empty, testing::StartsWith(
                         R"({"checksum":null,"bodyCounter":0,"fixtureCounter":0,)"
                         R"("_worldHasNewFixture":false,"clonedPhysics":{},"contactsClone":[],)"
                         R"("jointsClone":{},"islandClone":{"_contactsKeys":[],)"));

  AddGround(world);
  AddBox(world, {0, 0.5_fx});
  physics2d::Run(world, 1);
  WorldClone clone{world.State()};
  clone.Deserializer(R"({"checksum":"A","clonedPhysics":{"1":{"_torque":2147483648},"0":{}}})",
                     world.State());
  world.FindBody(1)->torque = 0.5_fx;
  EXPECT_EQ(clone.Serializer(), (WorldClone{world.State(), "A"}.Serializer()));

  clone.Deserializer(empty, world.State());
  EXPECT_EQ(clone.Serializer(), empty);
}

class BadSnapshot2D : public testing::Test {
 protected:
  BadSnapshot2D() {
    Add(world, Shape::MakeChain({{-3, 0}, {0, 0}, {3, 0}}), {}, BodyType::Static);
    AddBox(world, {0, 0.5_fx});
    Add(world, Shape::MakeCircle(0.5_fx), {0, 1.5_fx});
    const auto hinge = [&](int id) { return world.AddJoint({0, id, RevoluteJoint(), true}); };
    const JointKey first = hinge(1);
    world.AddGear(first, hinge(2), 1);
    world.RemoveBody(AddBox(world, {9, 9}));
    physics2d::Run(world, 1);
    good = ParseJson(TextOf(world));
  }

  World world;
  Json good;
};

TEST_F(BadSnapshot2D, IsRefusedAndLeavesTheCloneAsItWas) {
  const std::string tree = "/dynamicTreeClone/dynamicTreeClone";
  const Json root = good.at(Json::json_pointer(tree + "/_root"));
  const Json freeNode = good.at(Json::json_pointer(tree + "/_freeList"));
  const std::string gear = R"(/jointsClone/{"keyA":1,"keyB":2})";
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
  WorldClone clone{world.State()};
  for (const auto& [path, value, message] : cases) {
    Json bad = good;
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
  const char* numbers[] = {
      "0",           "1", "2", "-1", "2147483647", "9223372036854775807", "-9223372036854775808",
      "400000000000"};
  std::mt19937 random(1);
  int accepted = 0;
  for (int round = 0; round < 600; ++round) {
    std::string changed = text;
    for (int change = 0; change < 4; ++change) {
      const size_t digit =
          changed.find_first_of("-0123456789", changed.find(':', random() % (changed.size() - 40)));
      changed.replace(digit, changed.find_first_not_of("-0123456789", digit) - digit,
                      numbers[random() % std::size(numbers)]);
    }
    world.Restore(original);
    try {
      Load(world, changed);
    } catch (const Error&) {
      continue;
    }
    ++accepted;
    physics2d::Run(world, 5);
    world.RemoveBody(round % 3);
    physics2d::Run(world, 2);
  }
  EXPECT_GT(accepted, 50);
}

}  // namespace
}  // namespace tamrik::physics2d
