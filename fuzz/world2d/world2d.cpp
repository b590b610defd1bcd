// An input is a snapshot of a 2D world, as a peer or a saved record hands it over, after a byte
// that picks the live world it is loaded into: a small one of every shape, or one of the joint
// rigs. A world that accepts it then steps on from it.

#include "fuzz/json_patch.h"
#include "fuzz/target.h"
#include "platform/physics2d/snapshot/world_clone.h"
#include "tests/scenes2d/scenes.h"

namespace tamrik::fuzz {
namespace {

using namespace physics2d;

void BuildShapes(World& world) {
  AddGround(world, 20);
  Add(world, Shape::MakeChain({{-6, 5}, {-3, 1}, {3, 1}, {6, 5}}), {}, BodyType::Static);
  Add(world, Shape::MakeEdge({-3, 4}, {1, 3}), {}, BodyType::Static);
  Add(world, Shape::MakeCircle(1), {0, 2}, BodyType::Static, {.isSensor = true});
  world.FindBody(Add(world, Shape::MakeBox({2, 0.3_fx}), {0, 1.4_fx}, BodyType::Kinematic))
      ->SetVelocity({}, 1.5_fx);
  Add(world, Shape::MakeCircle(0.4_fx), {-1, 3});
  AddBox(world, {0, 4});
  Add(world, Shape::MakePolygon({{0, 1}, {-0.5_fx, 0}, {0.6_fx, 0}}), {1, 3});
  world.AddBody(
      {.position = {2, 5}, .fixtures = {{Shape::MakeCircle(0.3_fx)}, {Shape::MakeBox({1, 1})}}});
}

struct Live {
  World world;
  WorldState saved;
  std::string text;
};

std::vector<std::unique_ptr<Live>> LiveWorlds() {
  std::vector<std::unique_ptr<Live>> worlds;
  const auto add = [&](const auto& build) {
    auto& live = *worlds.emplace_back(std::make_unique<Live>());
    build(live.world);
    physics2d::Run(live.world, 40);
    live.saved = live.world.State();
    live.text = WorldClone{live.saved}.Serializer();
  };
  add(BuildShapes);
  for (const JointRig& rig : JointRigs()) add([&](World& world) { rig.build(world, {}); });
  return worlds;
}

}  // namespace

void Run(std::string_view input) {
  static const std::vector<std::unique_ptr<Live>> worlds = LiveWorlds();
  if (input.empty()) throw Error("there is no world");
  Live& live = *worlds[static_cast<uint8_t>(input[0]) % worlds.size()];
  World& world = live.world;
  world.Restore(live.saved);

  WorldClone clone{world.State()};
  clone.Deserializer(PatchedOrWhole(input.substr(1), live.text), world.State());
  world.Restore(clone.state);
  physics2d::Run(world, 3);

  const std::string text = WorldClone{world.State()}.Serializer();
  WorldClone again;
  again.Deserializer(text, world.State());
  Require(again.Serializer() == text, "a world's own snapshot loads back as it was");
}

}  // namespace tamrik::fuzz
