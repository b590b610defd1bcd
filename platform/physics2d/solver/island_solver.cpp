/*
 * Splits the bodies into islands and carries each through its whole step before gathering the
 * next: gravity, velocity passes, drift, position passes, proxies, sleep. Gather fills _bodies,
 * _contacts and _joints, and the later stages work from these lists, with _poses and _jointRows
 * matching _bodies and _joints by index. _marks lasts across the islands of one Solve, so a body
 * that one island has taken is not moved again by another.
 */
#include "platform/physics2d/solver/island_solver.h"

namespace tamrik::physics2d {
namespace {

// Each pass removes about a fifth of what is left: a lone overlap of 1 falls to 0.8, then to 0.64.
constexpr Fixed overlapShare = 0.2_fx;

constexpr Fixed restingSpeed = 0.01_fx;
constexpr Fixed restingSpin = 0.035_fx;
constexpr Fixed secondsToSleep = 0.5_fx;

bool IsResting(const Body& body) {
  const Vector2 speed = Abs(body.linearVelocity);
  // A kinematic body is meant to move at its speed, however slow that is.
  if (!body.IsDynamic()) return speed == Vector2() && body.angularVelocity == 0;
  // Compares the larger component, not the length, so a velocity of (0.01, 0.01) still counts as
  // rest.
  return Max(speed.x, speed.y) <= restingSpeed && Abs(body.angularVelocity) <= restingSpin;
}

}  // namespace

std::vector<JointKey> IslandSolver::Solve(Fixed seconds) {
  _contactEdges.LinkContacts(_state);
  _jointEdges.LinkJoints(_state);
  _marks.assign(_state.bodies.size(), Mark::Unseen);

  std::vector<JointKey> broken;
  for (int seed = 0; seed < int(_state.bodies.size()); ++seed) {
    if (_marks[seed] != Mark::Unseen || !_state.bodies[seed].IsSimulated()) continue;
    Gather(seed);
    for (const int body : _bodies) _state.bodies[body].Accelerate(_settings.gravity, seconds);
    SolveVelocities(seconds, broken);
    _poses.clear();
    for (const int index : _bodies) {
      Body& body = _state.bodies[index];
      Pose& pose = _poses.emplace_back();
      pose.start = body.transform;
      // A sweep starts from the last step's transform unless something has moved its start.
      pose.isStart = body.sweep.startCenter == body.sweep.center &&
                     body.sweep.startAngle == body.sweep.angle && body.sweep.startTime == 0;
      pose.angle = body.sweep.angle;
      body.Drift(seconds);
    }
    const bool isSettled = CorrectPositions(seconds);
    // The position passes work with the transforms as they follow the turns; the sine is taken
    // once, at the end, and only for the bodies that turned.
    for (size_t i = 0; i < _bodies.size(); ++i) {
      Body& body = _state.bodies[_bodies[i]];
      const Pose& pose = _poses[i];
      body.transform = body.sweep.angle != pose.angle
                           ? body.sweep.End()
                           : body.sweep.Place(body.sweep.center, pose.start.rotation);
      pose.isStart ? _state.MoveProxies(body, pose.start) : _state.MoveProxies(body);
    }
    UpdateSleep(seconds, isSettled);
  }
  return broken;
}

// Breadth first. A relation is taken from whichever of its bodies comes first; static bodies belong
// to no island, so they join none together.
void IslandSolver::Gather(int seed) {
  _bodies.clear();
  _contacts.clear();
  _joints.clear();
  Enlist(seed);
  for (size_t i = 0; i < _bodies.size(); ++i) {
    const int body = _bodies[i];
    const auto follow = [&](const EdgeLists& edges, auto& relations, auto& taken, auto binds) {
      for (int edge = edges.First(body); edge != none; edge = edges[edge].next) {
        const int other = edges[edge].other;
        auto& relation = relations[EdgeLists::RelationOf(edge)];
        // Keeps a relation from being taken twice: when A is expanded, B is only Listed and their
        // contact is taken; at B's turn A is Done and it is skipped. Static bodies are never
        // marked, so their contacts are taken from the other side.
        if ((other != none && _marks[other] == Mark::Done) || !binds(relation)) continue;
        taken.push_back(&relation);
        if (other != none) Enlist(other);
      }
    };
    follow(_contactEdges, _state.contacts, _contacts,
           [](auto& contact) { return contact.Pushes(); });
    follow(_jointEdges, _state.joints, _joints, [&](auto& joint) { return IsActive(joint); });
    _marks[body] = Mark::Done;
  }
}

// The Listed mark stops a body that is reached by two paths from being listed twice. A sleeping
// body wakes as soon as an island reaches it.
void IslandSolver::Enlist(int index) {
  Body& body = _state.bodies[index];
  if (_marks[index] != Mark::Unseen || body.type == BodyType::Static) return;
  _marks[index] = Mark::Listed;
  _bodies.push_back(index);
  if (!body.isAwake) body.Wake();
}

bool IslandSolver::IsActive(const Joint& joint) const {
  const auto isActive = [&](int id) {
    return id == none || _state.bodies[_state.IndexOfBody(id)].IsActive();
  };
  const auto holds = [&](const Joint& part) {
    return part.isEnabled && isActive(part.bodyA) && isActive(part.bodyB);
  };
  const GearJoint* gear = joint.Gear();
  return holds(joint) && (!gear || (holds(_state.joints[_state.IndexOfJoint(gear->a.joint)]) &&
                                    holds(_state.joints[_state.IndexOfJoint(gear->b.joint)])));
}

void IslandSolver::SolveVelocities(Fixed seconds, std::vector<JointKey>& broken) {
  // Contacts are added before any warm start because Add reads the present velocities, which the
  // starting impulses change.
  _contactSolver.Clear();
  for (Contact* contact : _contacts) _contactSolver.Add(_state, *contact);
  _jointRows.clear();
  for (Joint* joint : _joints) {
    joint->Constrain(_jointRows.emplace_back(_state.BodiesOf(*joint, _ground), seconds));
  }

  _contactSolver.WarmStart();
  for (JointRows& rows : _jointRows) rows.WarmStart();
  for (int pass = 0; pass < _settings.velocityIterations; ++pass) {
    for (JointRows& rows : _jointRows) rows.SolveVelocities();
    _contactSolver.SolveVelocities();
  }

  _contactSolver.StoreImpulses();
  for (size_t i = 0; i < _joints.size(); ++i) {
    const Fixed impulse = _jointRows[i].StoreImpulses(), breakpoint = _joints[i]->breakpoint;
    // The breakpoint is a force, so it is scaled by the step: 600 at 1/60 s allows an impulse of
    // 10. `Largest` marks a joint that cannot break. A broken joint is only reported here and
    // still takes part in this step.
    if (breakpoint != Fixed::Largest() && impulse > breakpoint * seconds) {
      broken.push_back(_joints[i]->key);
    }
  }
}

/// True once every contact and joint is within its tolerance.
bool IslandSolver::CorrectPositions(Fixed seconds) {
  for (int pass = 0; pass < _settings.positionIterations; ++pass) {
    bool isSettled = _contactSolver.CorrectPositions(overlapShare);
    for (Joint* joint : _joints) {
      // Built anew in each pass, as the corrections before it have moved the bodies.
      JointRows rows(_state.BodiesOf(*joint, _ground), seconds);
      joint->Constrain(rows);
      isSettled &= rows.CorrectPositions();
    }
    if (isSettled) return true;
  }
  // Also the answer when no passes are configured, and then the island never falls asleep.
  return false;
}

// One restless body, or one that may not sleep, sets its own time to zero and so keeps the whole
// island awake. At 1/60 s a step, sleep takes about 30 quiet steps.
void IslandSolver::UpdateSleep(Fixed seconds, bool isSettled) {
  if (!_settings.isSleepingAllowed) return;
  bool isReady = isSettled;
  for (const int index : _bodies) {
    Body& body = _state.bodies[index];
    body.sleepTime = body.isSleepingAllowed && IsResting(body) ? body.sleepTime + seconds : 0;
    isReady &= body.sleepTime >= secondsToSleep;
  }
  if (!isReady) return;
  for (const int index : _bodies) _state.bodies[index].Sleep();
}

}  // namespace tamrik::physics2d
