/*
 * Runs the plane's world on Box2D. Each plan becomes a library body that points back to its
 * `PlaneBody`, and each shape a fixture that carries the shape's id, which is how callbacks get
 * from the library's objects to layers and ids. A step reads the settings, limits the speeds and
 * lets the library move the bodies. It then returns the contacts that began, those still touching
 * at the end, and the overlaps of triggers, which are looked up separately.
 */
#include <box2d/box2d.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/contacts/settings.h"
#include "platform/contacts/solvers/solver.h"

namespace tamrik::contacts {
namespace {

// A reference, so that a change made by a script counts from the next step.
const Settings<Vector2>& settings = Physics<Vector2>::settings;

b2Vec2 ToLibrary(Vector3 vector) { return {vector.x, vector.y}; }
Vector3 FromLibrary(b2Vec2 vector) { return {vector.x, vector.y, 0}; }

float AngleAboutZ(Quaternion rotation) {
  // Follows the turned x axis as seen along z: a quarter turn sends it to (0, 1, 0), and atan2(1,
  // 0) is 90 degrees, in radians.
  const Vector3 right = rotation * Vector3(1, 0, 0);
  return std::atan2(right.y, right.x);
}

/// About the body's origin, with the mass shared evenly between the shapes.
float Inertia(const BodyPlan& plan) {
  float sum = 0;
  for (const Shape& shape : plan.shapes) {
    const Vector2 half = shape.halfSize;
    const Vector2 offset = shape.pose.position;
    // Per unit of mass: the squared distance from the origin, plus r²/2 for a disc or (x² + y²)/3
    // for a box of those half sizes. A centred box of 1 by 1 gives 0.5 / 3, about 0.167.
    sum +=
        glm::dot(offset, offset) + (shape.isRound ? half.x * half.x / 2 : glm::dot(half, half) / 3);
  }
  // Without shapes the mean would be 0 / 0, so the body turns as if its mass lay one unit from the
  // origin.
  return plan.shapes.empty() ? plan.mass : plan.mass * sum / static_cast<float>(plan.shapes.size());
}

class PlaneBody final : public Solver::Body {
 public:
  PlaneBody(b2World& world, const BodyPlan& plan, const Motion& motion)
      : layerBit(plan.layerBit), ignoredLayers(plan.ignoredLayers) {
    b2BodyDef definition;
    definition.type = plan.mass > 0 ? b2_dynamicBody : b2_staticBody;
    definition.gravityScale = plan.useGravity ? 1 : 0;
    definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
    _body = world.CreateBody(&definition);
    SetMotion(motion);
    for (const Shape& shape : plan.shapes) AddShape(shape);
    // The fixtures are given no density, so the library derives no mass from them. The centre of
    // {0, 0} keeps the centre of mass on the object's origin. The library ignores this call for a
    // static body.
    const b2MassData mass{plan.mass, {0, 0}, Inertia(plan)};
    _body->SetMassData(&mass);
  }
  ~PlaneBody() override { _body->GetWorld()->DestroyBody(_body); }

  // Whatever lies outside the plane stays as it was given.
  Motion GetMotion() const override {
    // Only the turn since the last `SetMotion` is put on top of the given rotation, which keeps
    // any tilt out of the plane. Given 30 degrees and now at 45, the body adds 15; one that hasn't
    // turned adds 0.
    const float turn = _body->GetAngle() - AngleAboutZ(_given.rotation);
    const b2Vec2 position = _body->GetPosition();
    return {{{position.x, position.y, _given.position.z},
             glm::angleAxis(turn, Vector3(0, 0, 1)) * _given.rotation},
            FromLibrary(_body->GetLinearVelocity()),
            {0, 0, glm::degrees(_body->GetAngularVelocity())}};
  }

  void SetMotion(const Motion& motion) override {
    _given = motion.pose;
    _body->SetTransform(ToLibrary(_given.position), AngleAboutZ(_given.rotation));
    _body->SetLinearVelocity(ToLibrary(motion.velocity));
    _body->SetAngularVelocity(glm::radians(motion.angularVelocity.z));
  }

  void Wake() override { _body->SetAwake(true); }

  const uint32_t layerBit;
  const uint32_t ignoredLayers;

 private:
  void AddShape(const Shape& shape) {
    b2CircleShape circle;
    circle.m_radius = shape.halfSize.x;
    circle.m_p = ToLibrary(shape.pose.position);
    b2PolygonShape box;
    box.SetAsBox(shape.halfSize.x, shape.halfSize.y, circle.m_p, AngleAboutZ(shape.pose.rotation));

    b2FixtureDef definition;
    // The library clones the shape in `CreateFixture`, so both candidates can be locals.
    definition.shape = shape.isRound ? static_cast<b2Shape*>(&circle) : &box;
    definition.isSensor = shape.isTrigger;
    definition.friction = shape.friction;
    definition.restitution = shape.bounciness;
    definition.userData.pointer = shape.id;
    _body->CreateFixture(&definition);
  }

  b2Body* _body;
  Pose _given;
};

int IdOf(b2Fixture* fixture) { return static_cast<int>(fixture->GetUserData().pointer); }

bool MayMeet(b2Fixture* first, b2Fixture* second) {
  const auto bodyOf = [](b2Fixture* fixture) {
    return reinterpret_cast<const PlaneBody*>(fixture->GetBody()->GetUserData().pointer);
  };
  // Shapes of one body never meet. Only the first body's mask is tested, which relies on the masks
  // being the same both ways round.
  return bodyOf(first) != bodyOf(second) &&
         !(bodyOf(first)->ignoredLayers & bodyOf(second)->layerBit);
}

/// Triggers are looked up rather than paired: the library pairs only where a body is dynamic.
struct TriggerQuery final : b2QueryCallback {
  TriggerQuery(b2Fixture* sensor, std::vector<Touch>& found) : trigger(sensor), touches(found) {}

  bool ReportFixture(b2Fixture* other) override {
    // The query goes by enlarged bounding boxes, so the exact shapes are tested here. Two triggers
    // that overlap each find the other, and the pair is listed twice.
    if (MayMeet(trigger, other) &&
        b2TestOverlap(trigger->GetShape(), 0, other->GetShape(), 0,
                      trigger->GetBody()->GetTransform(), other->GetBody()->GetTransform())) {
      touches.push_back({IdOf(trigger), IdOf(other)});
    }
    // True keeps the query going; false would end it at the first fixture.
    return true;
  }

  b2Fixture* trigger;
  std::vector<Touch>& touches;
};

class PlaneSolver final : public Solver, b2ContactFilter, b2ContactListener {
 public:
  PlaneSolver() {
    _world.SetContactFilter(this);
    _world.SetContactListener(this);
  }

  std::unique_ptr<Body> Add(const BodyPlan& plan, const Motion& motion) override {
    return std::make_unique<PlaneBody>(_world, plan, motion);
  }

  std::vector<Touch> Step(float seconds) override {
    _touches.clear();
    _world.SetGravity(ToLibrary(Bounded(InSpace(settings.gravity))));
    // Comes before the step, so speed gained during a step is limited when the next one begins.
    LimitSpeeds();
    _world.Step(seconds, std::clamp(settings.velocityIterations, 1, mostIterations),
                std::clamp(settings.positionIterations, 1, mostIterations));
    // `BeginContact` isn't called again for a contact that lasts, so those are gathered here. The
    // list also holds pairs whose bounding boxes alone overlap, hence the test.
    for (b2Contact* contact = _world.GetContactList(); contact; contact = contact->GetNext()) {
      if (contact->IsTouching()) Record(*contact);
    }
    // Runs after the step, so that triggers are tested where the bodies have ended up.
    FindOverlaps();
    return _touches;
  }

 private:
  bool ShouldCollide(b2Fixture* first, b2Fixture* second) override {
    // Triggers are kept out of the library's contacts altogether; `FindOverlaps` deals with them.
    return !first->IsSensor() && !second->IsSensor() && MayMeet(first, second);
  }

  // A bounce can begin and end within one step.
  void BeginContact(b2Contact* contact) override { Record(*contact); }

  void PreSolve(b2Contact* contact, const b2Manifold*) override {
    // The library keeps this threshold on each contact, so it is set before every solve for a
    // changed setting to reach contacts that already exist.
    contact->SetRestitutionThreshold(Bounded(settings.velocityThreshold, 0));
  }

  void Record(b2Contact& contact) {
    b2WorldManifold manifold;
    contact.GetWorldManifold(&manifold);
    // Fixture B goes first because the library's normal points from A to B, while a `Touch` has it
    // from the second to the first.
    _touches.push_back({IdOf(contact.GetFixtureB()), IdOf(contact.GetFixtureA()),
                        FromLibrary(manifold.points[0]), FromLibrary(manifold.normal)});
  }

  void LimitSpeeds() {
    const float fastestTurn = glm::radians(Bounded(settings.maxRotationSpeed, 0));
    for (b2Body* body = _world.GetBodyList(); body; body = body->GetNext()) {
      const Vector3 velocity = FromLibrary(body->GetLinearVelocity());
      // Shortens the velocity but keeps its direction: (300, 400) under a limit of 100 becomes
      // (60, 80). A sleeping body has no speed, and setting a speed of zero doesn't wake it.
      body->SetLinearVelocity(ToLibrary(NoLongerThan(velocity, settings.maxTranslationSpeed)));
      body->SetAngularVelocity(std::clamp(body->GetAngularVelocity(), -fastestTurn, fastestTurn));
    }
  }

  void FindOverlaps() {
    for (b2Body* body = _world.GetBodyList(); body; body = body->GetNext()) {
      for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        TriggerQuery query(fixture, _touches);
        if (fixture->IsSensor()) _world.QueryAABB(&query, fixture->GetAABB(0));
      }
    }
  }

  b2World _world{{0, 0}};
  std::vector<Touch> _touches;
};

}  // namespace

std::unique_ptr<Solver> MakePlaneSolver() { return std::make_unique<PlaneSolver>(); }

}  // namespace tamrik::contacts
