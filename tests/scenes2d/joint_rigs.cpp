/*
 * Builds one small rig for each entry of a table, each with a load that pulls against its joint. A
 * builder adds its boxes and joints to the world and returns a gauge, a closure that reads the
 * boxes later and gives about 0 while the joint holds. Positions are taken relative to the rig's
 * origin, so rigs can stand side by side in one world. A gauge keeps a reference to the world and
 * must not outlive it.
 */
#include "tests/scenes2d/scenes.h"

namespace tamrik::physics2d {
namespace {

using Gauge = std::function<Fixed()>;

/// A box, placed and seen from the origin of its rig.
struct Box {
  Box(World& world, Vector2 origin, Vector2 offset, BodyType type = BodyType::Dynamic)
      : world(world), origin(origin), id(AddBox(world, origin + offset, type)) {}

  // The body is looked up by id at each use, so the copies of a box that gauges keep hold no
  // pointer to a body.
  Body& operator*() const { return *world.FindBody(id); }
  Body* operator->() const { return world.FindBody(id); }
  Vector2 At(Vector2 anchor = {}) const { return (*this)->transform * anchor - origin; }
  Fixed Angle() const { return (*this)->sweep.angle; }

  World& world;
  Vector2 origin;
  int id;
};

// Stands in for the world where a joint is worked out between two bodies. `Hang` then joins the
// box to `none`, so this body never enters a world.
const Body ground;

JointKey Hang(const Box& box, Joint::Kind kind) { return box.world.AddJoint({none, box.id, kind}); }

JointKey Hinge(const Box& box, Vector2 offset = {}) {
  return Hang(box, RevoluteJoint::Between(ground, *box, box.origin + offset));
}

Gauge Angle(World& world, Vector2 origin) {
  const Box a(world, origin, {}), b(world, origin, {2, 0});
  Hinge(a);
  Hinge(b, {2, 1});
  // The centre hangs 1 below its hinge, so turning at 3 rad/s needs a speed of 3 to the right. The
  // start thus agrees with the hinge, and only the angle joint has to react.
  b->SetVelocity({3, 0}, 3);
  world.AddJoint({a.id, b.id, AngleJoint::Between(*a, *b)});
  return [=] { return b.Angle() - a.Angle(); };
}

Gauge FixedAngle(World& world, Vector2 origin) {
  // The hinge is at the origin, half a unit from the centre, so the box's weight tries to turn it.
  const Box box(world, origin, {0.5_fx, 0});
  Hinge(box);
  Hang(box, FixedAngleJoint{});
  return [=] { return box.Angle(); };
}

Gauge Rod(World& world, Vector2 origin) {
  const Box box(world, origin, {3.5_fx, 0});
  // The rod holds the middle of the box's left side, at 3.5 - 0.5 = 3 from the origin. It starts
  // level, so the box swings down.
  Hang(box, DistanceJoint::Between(ground, *box, origin, origin + Vector2{3, 0}));
  return [=] { return Length(box.At({-0.5_fx, 0})) - 3; };
}

/// A spring of 1 Hz stretches by g / (2 pi)^2 under its own load.
Gauge Spring(World& world, Vector2 origin) {
  const Box box(world, origin, {0, -2});
  DistanceJoint spring = DistanceJoint::Between(ground, *box, origin, origin + box.At());
  spring.frequency = spring.dampingRatio = 1;
  Hang(box, spring);
  // The spring's own length is 2, and with g = 10 the stretch is 10 / 39.48 = 0.2533.
  return [=] { return box.At().y + 2.2533_fx; };
}

Gauge Mouse(World& world, Vector2 origin) {
  const Box box(world, origin, {});
  box->angularDamping = 10;
  // The grip is the middle of the top side, above the centre, and the gauge follows that point
  // rather than the centre.
  FixedMouseJoint mouse = FixedMouseJoint::At(*box, origin + Vector2{0, 0.5_fx});
  mouse.target = origin + Vector2{2, 1};
  Hang(box, mouse);
  return [=] { return Length(box.At({0, 0.5_fx}) - Vector2{2, 1}); };
}

/// Rising at 6 m/s against 10 N of weight and 20 N of friction, it stops after 0.6 m less the half
/// step of the integrator, and stays.
Gauge Friction(World& world, Vector2 origin) {
  const Box box(world, origin, {});
  box->SetVelocity({0, 6}, 5);
  Hang(box, FrictionJoint::Between(ground, *box, origin, 20, 2));
  // The box has a mass of 1, so it slows by 30 m/s^2 and rises 6^2 / 60 = 0.6, less 6 * 0.02 / 2 =
  // 0.06. The spin has to stop as well.
  return [=] { return Abs(box.At().y - 0.54_fx) + Abs(box->angularVelocity); };
}

Gauge Gear(World& world, Vector2 origin) {
  const Box pinion(world, origin, {}), rack(world, origin, {2, 0});
  PrismaticJoint rail = PrismaticJoint::Between(ground, *rack, origin + rack.At(), {0, 1});
  rail.limit = {true, -20, 1};
  const JointKey hinge = Hinge(pinion);
  world.AddGear(hinge, Hang(rack, rail), 3);
  // The first part is the gear's rule, with both terms starting at 0. The second is above 0 until
  // the rack has sunk by 1, so a gear that merely sticks does not pass.
  return [=] { return Abs(pinion.Angle() + 3 * rack.At().y) + Max(rack.At().y + 1, 0); };
}

Gauge Motor(World& world, Vector2 origin) {
  const Box box(world, origin, {});
  Hang(box, MotorJoint{origin + Vector2{1, 2}, 1, 200, 100});
  return [=] { return Length(box.At() - Vector2{1, 2}) + Abs(box.Angle() - 1); };
}

/// Its motor lifts the box up a slope to the limit.
Gauge Prismatic(World& world, Vector2 origin) {
  const Box box(world, origin, {1, 0});
  PrismaticJoint rail = PrismaticJoint::Between(ground, *box, origin, {3, 4});
  rail.limit = {true, -1, 2.5_fx};
  rail.motor = {true, 5, 50};
  Hang(box, rail);
  // The axis {3, 4} has the direction (0.6, 0.8), so the limit of 2.5 moves the box by (1.5, 2)
  // from its start at (1, 0).
  return [=] { return Length(box.At() - Vector2{2.5_fx, 2}) + Abs(box.Angle()); };
}

/// The heavy side sinks until the light one reaches its pulley.
Gauge Pulley(World& world, Vector2 origin) {
  const Box light(world, origin, {-2, -3}), heavy(world, origin, {2, -3});
  heavy->SetMass(5);
  world.AddJoint({light.id, heavy.id,
                  PulleyJoint::Between(*light, *heavy, origin + light.At(), origin + heavy.At(),
                                       origin + Vector2{-2, 0}, origin + Vector2{2, 0}, 2)});
  // At the start the sum is -3 + 2 * -3 = -9, and the ratio of 2 keeps it there. The second part
  // asks the heavy box to sink by at least 0.5, so a stuck pulley fails.
  return [=] { return Abs(light.At().y + 2 * heavy.At().y + 9) + Max(heavy.At().y + 3.5_fx, 0); };
}

/// A double pendulum whose first arm falls against its limit.
Gauge Revolute(World& world, Vector2 origin) {
  const Box upper(world, origin, {2, 0}), lower(world, origin, {4, 0});
  RevoluteJoint shoulder = RevoluteJoint::Between(ground, *upper, origin);
  shoulder.limit = {true, -0.5_fx, 0.5_fx};
  Hang(upper, shoulder);
  world.AddJoint(
      {upper.id, lower.id, RevoluteJoint::Between(*upper, *lower, origin + Vector2{3, 0})});
  return [=] {
    // The parts are the drift of the shoulder from the origin, the gap between the arms at their
    // shared hinge, and how far the upper arm has passed its lower limit.
    return Length(upper.At({-2, 0})) + Length(upper.At({1, 0}) - lower.At({-1, 0})) +
           Max(-0.5_fx - upper.Angle(), 0);
  };
}

Gauge Rope(World& world, Vector2 origin) {
  const Box box(world, origin, {0, -1});
  // The rope starts with 2 units of slack, so the box is already falling fast when it tightens.
  Hang(box, RopeJoint{.anchorA = origin, .maxLength = 3});
  return [=] { return box.At().y + 3; };
}

/// One box falls to the longest length and the other to the shortest.
Gauge Slider(World& world, Vector2 origin) {
  const Box below(world, origin, {0, -2}), above(world, origin, {0, 2});
  // The list holds copies, which still name the same bodies by id.
  for (const Box& box : {below, above}) {
    Hang(box, SliderJoint::Between(ground, *box, origin, origin + box.At(), 1, 3));
  }
  // Gravity pulls one box away from the origin, from 2 to 3, and the other towards it, from 2 to
  // 1.
  return [=] { return Abs(below.At().y + 3) + Abs(above.At().y - 1); };
}

Gauge Weld(World& world, Vector2 origin) {
  const Box wall(world, origin, {}, BodyType::Static), beam(world, origin, {4, 0});
  // The great mass on an arm of 4 strains the weld's angle as much as its position.
  beam->SetMass(1000);
  world.AddJoint({wall.id, beam.id, WeldJoint::Between(*wall, *beam, origin)});
  return [=] { return Length(beam.At() - Vector2{4, 0}) + Abs(beam.Angle()); };
}

/// Pushed sideways, it stays on its axis, sags by g / (4 pi)^2 and turns at the motor's speed.
Gauge Wheel(World& world, Vector2 origin) {
  const Box wheel(world, origin, {});
  wheel->SetVelocity({5, 0}, 0);
  WheelJoint axle = WheelJoint::Between(ground, *wheel, origin, {0, 1});
  axle.motor = {true, 4, 10};
  Hang(wheel, axle);
  return [=] {
    // The sag is 10 / 157.9 = 0.0633, that of a spring of 2 Hz; the rig sets no frequency itself.
    return Length(wheel.At() + Vector2{0, 0.0633_fx}) + Abs(wheel->angularVelocity - 4);
  };
}

// `BuildFairground` builds the rigs in this order, so moving or inserting an entry changes the
// place and body ids of those after it.
const JointRig rigs[] = {
    {"angle", Angle, 0.03_fx},
    {"fixed angle", FixedAngle, 0.01_fx},
    {"rod", Rod, 0.01_fx},
    {"spring", Spring, 0.01_fx},
    {"fixed mouse", Mouse, 0.02_fx},
    {"friction", Friction, 0.01_fx},
    {"gear", Gear, 0.01_fx},
    {"motor", Motor, 0.01_fx},
    {"prismatic", Prismatic, 0.01_fx},
    {"pulley", Pulley, 0.01_fx},
    {"revolute", Revolute, 0.03_fx},
    {"rope", Rope, 0.01_fx},
    {"slider", Slider, 0.01_fx},
    {"weld", Weld, 0.01_fx},
    {"wheel", Wheel, 0.01_fx},
};

}  // namespace

std::span<const JointRig> JointRigs() { return rigs; }

}  // namespace tamrik::physics2d
