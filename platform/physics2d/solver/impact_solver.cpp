#include "platform/physics2d/solver/impact_solver.h"

#include <algorithm>

#include "platform/physics2d/collision/time_of_impact.h"

namespace tamrik::physics2d {
namespace {

/// In one step. Beyond these a body waits out the step at the place of its impact.
constexpr int impactsPerContact = 8;
constexpr size_t impactsPerBody = 8;

constexpr int separationPasses = 10;
constexpr Fixed overlapShare = 0.75_fx;

/// Cuts the body's path off at `time` and puts it there.
void Rewind(Body& body, Fixed time) {
  const Sweep rest = body.sweep.From(time);
  body.sweep.center = rest.startCenter;
  body.sweep.angle = rest.startAngle;
  body.sweep.Restart(rest.startTime);
  body.SyncTransform();
}

}  // namespace

void ImpactSolver::Solve(Fixed seconds) {
  for (Contact& contact : _state.contacts) contact.impact = {};
  size_t budget = impactsPerBody * _state.bodies.size();
  while (Contact* contact = EarliestImpact()) {
    const Fixed time = *contact->impact.time;
    contact->impact.time.reset();
    RewindMovers(*contact, time);
    if (budget == 0 || ++contact->impact.count > impactsPerContact) continue;
    --budget;

    GatherContacts(time);
    Collide(time, seconds);
    for (Body* mover : _movers) _state.MoveProxies(*mover);
    _tracker.AddNew();
  }
}

Contact* ImpactSolver::EarliestImpact() {
  Contact* earliest = nullptr;
  for (Contact& contact : _state.contacts) {
    Contact::Impact& impact = contact.impact;
    if (!impact.isKnown) impact.time = FindImpact(contact);
    impact.isKnown = true;
    if (impact.time && (!earliest || *impact.time < *earliest->impact.time)) earliest = &contact;
  }
  return earliest;
}

std::optional<Fixed> ImpactSolver::FindImpact(const Contact& contact) const {
  const Body &a = _state.bodies[contact.a.body], &b = _state.bodies[contact.b.body];
  const bool isSwept =
      a.IsDynamic() != b.IsDynamic() || a.isBullet || b.isBullet || _settings.sweepsAllPairs;
  if (!isSwept || (!a.isAwake && !b.isAwake) || a.ignoresSweeps || b.ignoresSweeps) return {};
  if (!contact.isEnabled || _state.IsSensor(contact)) return {};

  // Ordinary contacts can undo an overlap that is small beside the body that has to give way.
  const Convex &convexA = _state.ConvexOf(contact.a), &convexB = _state.ConvexOf(contact.b);
  const Fixed thinnest = Min(a.IsDynamic() ? convexA.innerRadius : Fixed::Largest(),
                             b.IsDynamic() ? convexB.innerRadius : Fixed::Largest());
  return TimeOfImpact(convexA, a.sweep, convexB, b.sweep, thinnest / 4);
}

void ImpactSolver::RewindMovers(const Contact& contact, Fixed time) {
  _movers.clear();
  for (const int index : {contact.a.body, contact.b.body}) {
    Body& body = _state.bodies[index];
    if (!body.IsDynamic()) continue;
    Rewind(body, time);
    body.Wake();
    _movers.push_back(&body);
  }
}

/// Finds what the movers touch at that time, among each other and the bodies that cannot be pushed.
void ImpactSolver::GatherContacts(Fixed time) {
  _contacts.clear();
  for (Contact& contact : _state.contacts) {
    Body &a = _state.bodies[contact.a.body], &b = _state.bodies[contact.b.body];
    if (!IsMover(a) && !IsMover(b)) continue;
    contact.impact.isKnown = false;

    Body& other = IsMover(a) ? b : a;
    if ((other.IsDynamic() && !IsMover(other)) || _state.IsSensor(contact)) continue;
    if (other.type == BodyType::Kinematic) {
      _bystanders.push_back({&other, other.sweep, other.transform});
      Rewind(other, time);
    }
    _tracker.Refresh(contact);
    if (contact.Pushes()) _contacts.push_back(&contact);
  }
}

// The impulses are not kept: they are far too large to begin the next step with.
void ImpactSolver::Collide(Fixed time, Fixed seconds) {
  _contactSolver.Clear();
  for (Contact* contact : _contacts) _contactSolver.Add(_state, *contact);
  for (int pass = 0; pass < _settings.velocityIterations; ++pass) _contactSolver.SolveVelocities();
  for (int pass = 0; pass < separationPasses; ++pass) {
    if (_contactSolver.CorrectPositions(overlapShare)) break;
  }

  for (Body* mover : _movers) {
    mover->sweep.Restart(time);
    mover->Advance((1 - time) * seconds);
  }
  // Backwards: a body that is listed twice was already rewound the second time.
  for (; !_bystanders.empty(); _bystanders.pop_back()) {
    const auto& [body, sweep, transform] = _bystanders.back();
    body->sweep = sweep;
    body->transform = transform;
  }
}

bool ImpactSolver::IsMover(const Body& body) const {
  return std::ranges::find(_movers, &body) != _movers.end();
}

}  // namespace tamrik::physics2d
