// An input is a snapshot of a 3D world, as a peer or a saved record hands it over, or a patch to
// the live world's own. It is loaded into a small world of every shape and constraint, which steps
// on from it if it is accepted.

#include "fuzz/json_patch.h"
#include "fuzz/target.h"
#include "platform/physics3d/snapshot/world_json.h"
#include "tests/scenes/scene3d.h"

namespace tamrik::fuzz {
namespace {

using namespace physics3d;

struct Medley : Scene {
  Medley() {
    AddGround();
    AddStatic(Shape::Box({6, 1, 6}), {0, 0.5_fx, 0})->Edit().isTrigger = true;
    BodyState& paddle = Add(Shape::Box({5, 0.6_fx, 0.4_fx}), {0, 0.3_fx, 0})->Edit();
    paddle.isKinematic = true;
    paddle.angularVelocity = {0, 1, 0};
    Add(Shape::Sphere(0.45_fx), {0, 2, 0})->Edit().freeze = FreezeRotation | FreezePositionZ;
    Add(Shape::Capsule(0.3_fx, 0.8_fx), {0.2_fx, 3, 0}, 2);

    const Shape ball = Shape::Sphere(0.3_fx);
    const auto hook = AddStatic(ball, {20, 8, 0});
    const auto arm = AddCube({22, 8, 0});
    const auto hand = AddCube({24, 8, 1});
    const auto rider = Add(ball, {24, 9, 1});
    const auto slider = Add(ball, {20, 6, -3});
    Join<PointOnPoint>(hook, arm, Vector3{21, 8, 0});
    Join<PointPointDistance>(arm, hand, arm->Position(), Vector3{24, 8.5_fx, 1});
    Join<FixedAngle>(arm, hand);
    Join<Hierarchy>(hand, rider);
    Join<PointOnLine>(hook, slider, slider->Position(), Vector3{1, 2, 0});
    Join<Spring>(hook, slider);
    Advance(40);
    world.Clone(saved);
    text = Serializer(saved);
  }

  WorldClone saved;
  std::string text;
};

}  // namespace

void Run(std::string_view input) {
  static Medley medley;
  World& world = medley.world;
  world.Restore(medley.saved);

  WorldClone clone;
  world.Clone(clone);
  Deserializer(clone, PatchedOrWhole(input, medley.text), world);
  world.Restore(clone);
  medley.Advance(3);

  WorldClone now, again;
  world.Clone(now);
  const std::string text = Serializer(now);
  Deserializer(again, text, world);
  Require(Serializer(again) == text, "a world's own snapshot loads back as it was");
}

}  // namespace tamrik::fuzz
