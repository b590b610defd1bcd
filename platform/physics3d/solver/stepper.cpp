/*
 * Advances the world by one step in a fixed order: find contacts, wake bodies that lost one, group
 * the dynamic bodies into islands, solve the islands that are awake, then move the bodies that no
 * force drives and place children on their parents. Sleep is decided per island, so one restless
 * body keeps the others awake. `isActive` carries that from step to step, and also lets a body
 * that moves without forces stir the islands it touches.
 */
#include "platform/physics3d/solver/stepper.h"

#include <algorithm>

namespace tamrik::physics3d {
namespace {

// An island sleeps once all its bodies have been slower than this, in metres and in radians a
// second, for this many seconds.
constexpr Fixed restingSpeed = 0.05_fx;
constexpr Fixed timeToSleep = 0.75_fx;

// Compares axis by axis, so 0.04 along two axes still counts as rest, though the speed is about
// 0.057.
bool IsResting(const BodyState& body) {
  const Vector3 fastest = Max(Abs(body.linearVelocity), Abs(body.angularVelocity));
  return fastest.x < restingSpeed && fastest.y < restingSpeed && fastest.z < restingSpeed;
}

}  // namespace

void WakeBodiesOf(const Arbiter& arbiter, const WorldContents& contents) {
  if (arbiter.isTrigger) return;
  const auto [first, second] = contents.IndicesOf(arbiter);
  for (BodyState* body : {&contents.BodyAt(first), &contents.BodyAt(second)}) {
    if (body->IsDynamic() && !body->isActive) body->Wake();
  }
}

void Stepper::Step(const Timing& timing) {
  _detector.Detect(_contents.collisions, CarriedPairs(), timing.step);
  // This comes before the islands are judged, so that a body whose support has just gone is solved
  // in this same step and not left hanging.
  for (const Arbiter& arbiter : Ended()) WakeBodiesOf(arbiter, _contents);

  FindIslands();
  for (const Island& island : _islands.Islands()) {
    if (!ShouldBeAwake(island)) continue;
    _solver.Solve(island, timing);
    SleepIfAtRest(island, timing.step);
  }

  MoveUndrivenBodies(timing.step);
  CarryChildren();
  // A force lasts for one step, and is dropped even where the island slept through it.
  for (const auto& body : _contents.bodies) {
    body->SimulatedState().force = body->SimulatedState().torque = {};
  }
}

std::vector<Pair> Stepper::CarriedPairs() const {
  std::vector<Pair> pairs;
  for (const auto& constraint : _contents.constraints) {
    if (!std::holds_alternative<Hierarchy>(constraint->State())) continue;
    pairs.push_back(Pair::Of(constraint->Body1()->Id(), constraint->Body2()->Id()));
  }
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

void Stepper::FindIslands() {
  _islands.Reset(_contents.bodies.Size());
  for (int index = 0; index < _contents.bodies.Size(); ++index) {
    if (_contents.BodyAt(index).IsSimulated()) _islands.Include(index);
  }

  const auto& arbiters = _contents.collisions.arbiters;
  for (int index = 0; index < static_cast<int>(arbiters.size()); ++index) {
    if (arbiters[index].isTrigger) continue;
    _islands.Tie(_contents.IndicesOf(arbiters[index]), &Island::arbiters, index);
  }
  for (int index = 0; index < _contents.constraints.Size(); ++index) {
    const Constraint& constraint = *_contents.constraints[index];
    if (!constraint.IsInForce()) continue;
    _islands.Tie(_contents.IndicesOf(constraint), &Island::constraints, index);
  }
  for (int index = 0; index < _contents.motors.Size(); ++index) {
    const Motor& motor = *_contents.motors[index];
    if (motor.IsDriving()) _islands.Tie(_contents.IndicesOf(motor), &Island::motors, index);
  }
  _islands.Form();
}

bool Stepper::ShouldBeAwake(const Island& island) const {
  const auto isActive = [&](int body) { return _contents.BodyAt(body).isActive; };
  const auto isStirred = [&](const auto& tie) {
    const Pair bodies = _contents.IndicesOf(tie);
    return isActive(bodies.first) || isActive(bodies.second);
  };
  // The ties are asked as well as the bodies, because an active body outside the island, such as a
  // moving platform, is not in `bodies` but does act on them.
  return !_settings.allowSleeping || !island.motors.empty() ||
         std::ranges::any_of(island.bodies, isActive) ||
         std::ranges::any_of(
             island.arbiters,
             [&](int at) { return isStirred(_contents.collisions.arbiters[at]); }) ||
         std::ranges::any_of(island.constraints,
                             [&](int at) { return isStirred(*_contents.constraints[at]); });
}

void Stepper::SleepIfAtRest(const Island& island, Fixed seconds) {
  bool sleeps = _settings.allowSleeping && island.motors.empty();
  for (const int index : island.bodies) {
    BodyState& body = _contents.BodyAt(index);
    if (!body.isActive) body.Wake();
    // The cap makes the equality below exact: with steps of 0.5 the time goes to 0.5, then to 0.75
    // rather than 1, and the body is ready to sleep. One fast step sets it back to zero.
    body.inactiveTime = IsResting(body) ? Min(body.inactiveTime + seconds, timeToSleep) : 0;
    sleeps &= body.inactiveTime == timeToSleep;
  }
  if (!sleeps) return;

  for (const int index : island.bodies) {
    BodyState& body = _contents.BodyAt(index);
    body.isActive = false;
    // Any speed left under the threshold would otherwise still be there on waking.
    body.linearVelocity = body.angularVelocity = {};
  }
}

void Stepper::MoveUndrivenBodies(Fixed seconds) {
  for (const auto& owner : _contents.bodies) {
    BodyState& body = owner->SimulatedState();
    if (body.IsDynamic() || body.disabled || !body.isActive) continue;

    const Vector3 shift = Scale(body.linearVelocity, body.FreeToMove()) * seconds;
    const Vector3 turn = Scale(body.angularVelocity, body.FreeToTurn()) * seconds;
    // A body that did not move goes inactive only here, after the islands were solved, so one that
    // was just woken still stirs its neighbours for one step.
    body.isActive = !body.isStatic && (shift != Vector3() || turn != Vector3());
    if (body.isActive) body.pose = body.pose.Moved(shift, turn);
  }
}

void Stepper::CarryChildren() {
  for (const auto& constraint : _contents.constraints) {
    const auto* hierarchy = std::get_if<Hierarchy>(&constraint->State());
    if (!hierarchy || !constraint->IsInForce()) continue;

    const BodyState& parent = constraint->Body1()->State();
    BodyState& child = constraint->Body2()->SimulatedState();
    const Vector3 place = parent.pose.ToWorld(hierarchy->childOffset);
    // A dynamic child wakes with its parent's island; any other only by being moved.
    if (!child.IsDynamic() && place != child.pose.position) child.Wake();
    // The place is set outright, overriding any shift from `MoveUndrivenBodies`. The parent's
    // velocity at that point is handed on, so that the next step's contacts meet the child as
    // moving.
    child.pose.position = place;
    child.linearVelocity = parent.isStatic ? Vector3() : parent.VelocityAt(place);
  }
}

}  // namespace tamrik::physics3d
