#include "platform/physics3d/solver/island_solver.h"

namespace tamrik::physics3d {
namespace {

constexpr int separationPasses = 3;
constexpr int bouncePasses = 6;

// A body this many times lighter than one that stands on it passes that one's load on to what
// holds it up. One pass a slice would otherwise take some hundred slices to learn the load: the
// light body is pushed down and back up each time, and the heavy one sinks into it.
constexpr int heldRatio = 10;

/// Calls `act` with the state as its own kind, unless that is one that does not act by forces.
template <class Act>
void AsLink(ConstraintState& state, Act act) {
  std::visit(
      [&]<class Kind>(Kind& kind) {
        if constexpr (std::derived_from<Kind, Link>) act(kind);
      },
      state);
}

/// Goes over the contacts until `pass` changes none of them, at most `passes` times.
template <class Pass>
void Repeat(std::vector<ContactSolver>& contacts, int passes, Pass pass) {
  for (bool changed = true; changed && passes > 0; --passes) {
    changed = false;
    for (ContactSolver& contact : contacts) changed |= pass(contact);
  }
}

}  // namespace

void IslandSolver::Solve(const Island& island, const Timing& timing) {
  Gather(island, timing);
  for (int slice = 0; slice < timing.slices; ++slice) SolveSlice(slice, timing);

  const Fixed furthest = _settings.contacts.maximumBias * timing.step / separationPasses;
  Repeat(_contacts, separationPasses, [&](ContactSolver& pair) { return pair.Separate(furthest); });
  Repeat(_contacts, bouncePasses, [](ContactSolver& pair) { return pair.Bounce(); });
  Scatter(island);
}

void IslandSolver::Gather(const Island& island, const Timing& timing) {
  _contacts.clear();
  _constraints.clear();
  _motors.clear();
  _bodies.clear();
  // The solvers refer to these, so they must not move. Each brings in at most one more body.
  _bodies.reserve(island.bodies.size() + island.arbiters.size() + island.constraints.size() +
                  island.motors.size());
  _places.resize(_contents.bodies.Size());

  for (const int index : island.bodies) {
    _places[index] = static_cast<int>(_bodies.size());
    _bodies.emplace_back(_contents.BodyAt(index), _settings.gravity, timing);
  }
  AddContacts(island, timing);
  for (const int index : island.constraints) {
    Constraint& constraint = *_contents.constraints[index];
    const Pair bodies = _contents.IndicesOf(constraint);
    AsLink(constraint.SimulatedState(), [&](const Link& link) {
      _constraints.push_back({constraint.SimulatedState(),
                              {SolverBodyOf(bodies.first, timing),
                               SolverBodyOf(bodies.second, timing), link.accumulatedImpulse},
                              link.softness == 0});
    });
  }
  for (const int index : island.motors) {
    const Motor& motor = *_contents.motors[index];
    SolverBody& driven = SolverBodyOf(_contents.IndicesOf(motor).first, timing);
    _motors.push_back({motor, {_bodies.emplace_back(), driven, {}}});
  }
}

void IslandSolver::AddContacts(const Island& island, const Timing& timing) {
  _mayHold = MayHold(island);
  if (_mayHold) FindDepths(island);
  for (const int index : island.arbiters) {
    Arbiter& arbiter = _contents.collisions.arbiters[index];
    const auto [first, second] = _contents.IndicesOf(arbiter);
    const int held = HeldBodyOf(arbiter);
    const ContactSolver::Side side = held < 0        ? ContactSolver::Side::None
                                     : held == first ? ContactSolver::Side::First
                                                     : ContactSolver::Side::Second;
    _contacts.emplace_back(arbiter, SolverBodyOf(first, timing), SolverBodyOf(second, timing),
                           _settings.contacts, side);
  }
  // Few contacts pass a load on, so each may look through all the others for what holds it.
  for (ContactSolver& contact : _contacts) {
    if (!contact.PassesLoad()) continue;
    const int held = HeldBodyOf(contact.Source());
    _supports.clear();
    for (ContactSolver& other : _contacts) {
      const auto [first, second] = _contents.IndicesOf(other.Source());
      const int below = first == held ? second : second == held ? first : -1;
      if (below >= 0 && DepthOf(below) < DepthOf(held)) _supports.push_back(&other);
    }
    contact.PassLoadTo(_supports, _bodies[_places[held]]);
  }
}

void IslandSolver::FindDepths(const Island& island) {
  _depths.resize(_contents.bodies.Size());
  for (const int index : island.bodies) _depths[index] = unheld;
  // Each pass settles at least one more layer; a stack needs as many passes as it is high.
  for (bool changed = true; changed;) {
    changed = false;
    for (const int index : island.arbiters) {
      const auto [first, second] = _contents.IndicesOf(_contents.collisions.arbiters[index]);
      const int depth1 = DepthOf(first), depth2 = DepthOf(second);
      if (depth1 + 1 < depth2) _depths[second] = depth1 + 1, changed = true;
      if (depth2 + 1 < depth1) _depths[first] = depth2 + 1, changed = true;
    }
  }
}

int IslandSolver::DepthOf(int body) const {
  return _contents.BodyAt(body).IsDynamic() ? _depths[body] : 0;
}

bool IslandSolver::MayHold(const Island& island) const {
  if (island.bodies.empty()) return false;
  Fixed largest = _contents.BodyAt(island.bodies.front()).inverseMass, smallest = largest;
  for (const int index : island.bodies) {
    largest = Max(largest, _contents.BodyAt(index).inverseMass);
    smallest = Min(smallest, _contents.BodyAt(index).inverseMass);
  }
  return largest >= smallest * heldRatio;
}

int IslandSolver::HeldBodyOf(const Arbiter& arbiter) const {
  if (!_mayHold) return -1;
  const auto [first, second] = _contents.IndicesOf(arbiter);
  const int depth1 = DepthOf(first), depth2 = DepthOf(second);
  if (depth1 == depth2 || depth1 == 0 || depth2 == 0) return -1;
  const int lower = depth1 < depth2 ? first : second, upper = depth1 < depth2 ? second : first;
  const bool isLighter =
      _contents.BodyAt(lower).inverseMass >= _contents.BodyAt(upper).inverseMass * heldRatio;
  return isLighter ? lower : -1;
}

SolverBody& IslandSolver::SolverBodyOf(int index, const Timing& timing) {
  const BodyState& state = _contents.BodyAt(index);
  if (state.IsDynamic()) return _bodies[_places[index]];
  return _bodies.emplace_back(state, _settings.gravity, timing);
}

void IslandSolver::SolveSlice(int slice, const Timing& timing) {
  // A still body's velocity and movement stay zero, as these would leave them.
  for (SolverBody& body : _bodies) {
    if (!body.isStill) body.BeginSlice();
  }
  if (slice == 0) {
    for (ContactSolver& contact : _contacts) contact.WarmStart();
  }
  for (auto& [motor, solver] : _motors) {
    solver.Begin(motor.Describe(solver.Body2().CurrentPose(), timing));
  }
  BeginConstraints(Aim::Correct, timing);

  // What is solved last is met best: a motor must not pull a body through a wall.
  for (MotorEntry& entry : _motors) entry.solver.Solve(timing);
  for (ConstraintEntry& entry : _constraints) entry.solver.Solve(timing);
  for (ContactSolver& contact : _contacts) contact.Solve(timing, slice % 2 == 1);
  for (SolverBody& body : _bodies) {
    if (!body.isStill) body.Move(timing.slice);
  }

  // The correction has moved the bodies; the speed it took is taken back, so that a chain pulled
  // straight does not swing on with it. A soft link is a spring, whose pull is meant to stay.
  BeginConstraints(Aim::Hold, timing);
  for (ConstraintEntry& entry : _constraints) {
    if (entry.isRigid) entry.solver.Solve(timing);
  }
  for (SolverBody& body : _bodies) {
    if (!body.isStill) body.EndSlice();
  }
}

void IslandSolver::BeginConstraints(Aim aim, const Timing& timing) {
  for (ConstraintEntry& entry : _constraints) {
    if (aim == Aim::Hold && !entry.isRigid) continue;
    EquationSolver& solver = entry.solver;
    AsLink(entry.state, [&](const auto& kind) {
      const Equation equation =
          kind.Describe(solver.Body1().CurrentPose(), solver.Body2().CurrentPose(), timing, aim);
      if (aim == Aim::Correct) {
        solver.Begin(equation);
      } else {
        solver.Turn(equation);
      }
    });
  }
}

void IslandSolver::Scatter(const Island& island) {
  for (ContactSolver& contact : _contacts) contact.Finish();
  for (ConstraintEntry& entry : _constraints) {
    AsLink(entry.state, [&](Link& link) { link.accumulatedImpulse = entry.solver.Impulse(); });
  }
  for (const int index : island.bodies) {
    const SolverBody& solved = _bodies[_places[index]];
    BodyState& body = _contents.BodyAt(index);
    body.pose = solved.CurrentPose();
    body.linearVelocity = solved.velocity.linear;
    body.angularVelocity = solved.velocity.angular;
  }
}

}  // namespace tamrik::physics3d
