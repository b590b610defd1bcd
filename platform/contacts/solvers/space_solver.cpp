/*
 * Simulates three-dimensional bodies with the Bullet library and reports which shapes touch. `Add`
 * wraps a plan in a `SpaceBody`, which enters the shared world when built and leaves it when
 * destroyed, so bodies must go before their solver. `Step` first applies the settings, then
 * advances the library, reads the contacts of solids from its manifolds and finds the overlaps of
 * triggers by separate queries. Library objects lead back to their `SpaceBody` by user pointer,
 * and shapes carry their id as user index.
 */
#include <btBulletDynamicsCommon.h>
#include <glm/trigonometric.hpp>

#include "platform/contacts/settings.h"
#include "platform/contacts/solvers/solver.h"

namespace tamrik::contacts {
namespace {

// A reference, so that each step sees the settings as they are then.
const Settings<Vector3>& settings = Physics<Vector3>::settings;

btVector3 ToLibrary(Vector3 vector) { return {vector.x, vector.y, vector.z}; }
Vector3 FromLibrary(const btVector3& vector) { return {vector.x(), vector.y(), vector.z()}; }

btTransform ToLibrary(const Pose& pose) {
  const Quaternion turn = pose.rotation;
  return btTransform(btQuaternion(turn.x, turn.y, turn.z, turn.w), ToLibrary(pose.position));
}

// Sizes are half extents, as the library wants them; a round shape takes its radius from x alone.
std::unique_ptr<btCollisionShape> MakeShape(const Shape& shape) {
  std::unique_ptr<btCollisionShape> made;
  if (shape.isRound) {
    made = std::make_unique<btSphereShape>(shape.halfSize.x);
  } else {
    made = std::make_unique<btBoxShape>(ToLibrary(shape.halfSize));
  }
  made->setUserIndex(shape.id);
  return made;
}

/// The solid shapes make one compound. Each trigger is an object of its own that follows the body
/// and that the library pairs with nothing.
class SpaceBody final : public Solver::Body {
 public:
  SpaceBody(btDiscreteDynamicsWorld& world, const BodyPlan& plan, const Motion& motion)
      : _world(world), _plan(plan) {
    for (const Shape& shape : plan.shapes) {
      btCollisionShape* made = _shapes.emplace_back(MakeShape(shape)).get();
      if (shape.isTrigger) {
        _triggers.push_back({std::make_unique<btCollisionObject>(), ToLibrary(shape.pose)});
        _triggers.back().object->setCollisionShape(made);
      } else {
        // Children and `_solids` grow together, so a child index that the library reports also
        // finds the shape here.
        _compound.addChildShape(ToLibrary(shape.pose), made);
        _solids.push_back(shape);
      }
    }
    MakeRigidBody();
    // The pose must be set before the body is added, because the world takes its first bounds from
    // it.
    SetMotion(motion);
    // The layer is the group and the layers not ignored are the mask. Layer 3 gives group 8, and a
    // body that ignores it lacks that bit in its mask. The library pairs two objects only if each
    // mask has the other's group.
    _world.addRigidBody(_body.get(), static_cast<int>(plan.layerBit),
                        static_cast<int>(~plan.ignoredLayers));
    for (const Trigger& trigger : _triggers) {
      trigger.object->setUserPointer(this);
      _world.addCollisionObject(trigger.object.get(), static_cast<int>(plan.layerBit), 0);
    }
  }

  // The world holds plain pointers, so the objects leave it before the members are destroyed.
  ~SpaceBody() override {
    for (const Trigger& trigger : _triggers) _world.removeCollisionObject(trigger.object.get());
    _world.removeRigidBody(_body.get());
  }

  static SpaceBody& Of(const btCollisionObject* object) {
    return *static_cast<SpaceBody*>(object->getUserPointer());
  }

  Motion GetMotion() const override {
    const btQuaternion turn = _body->getOrientation();
    return {
        {FromLibrary(_body->getCenterOfMassPosition()), {turn.w(), turn.x(), turn.y(), turn.z()}},
        FromLibrary(_body->getLinearVelocity()),
        glm::degrees(FromLibrary(_body->getAngularVelocity()))};
  }

  // Angular velocity is in degrees outside and in radians in the library. The velocities go first,
  // since setting the transform also copies them into the library's interpolation state.
  void SetMotion(const Motion& motion) override {
    _body->setLinearVelocity(ToLibrary(motion.velocity));
    _body->setAngularVelocity(ToLibrary(glm::radians(motion.angularVelocity)));
    _body->setCenterOfMassTransform(ToLibrary(motion.pose));
  }

  void Wake() override { _body->activate(); }

  const BodyPlan& Plan() const { return _plan; }
  const Shape& Solid(int child) const { return _solids.at(child); }

  // The sleep threshold is kinetic energy per unit of mass, v * v / 2, so the speed is its root
  // after doubling: 0.005 gives 0.1. The same number serves for turning, in radians per second.
  void FollowSettings() {
    const float restingSpeed = std::sqrt(2 * Bounded(settings.sleepThreshold, 0));
    _body->setSleepingThresholds(restingSpeed, restingSpeed);
    _body->setGravity(ToLibrary(_plan.useGravity ? Bounded(settings.gravity) : Vector3(0)));
    _body->setAngularVelocity(ToLibrary(NoLongerThan(
        FromLibrary(_body->getAngularVelocity()), glm::radians(settings.defaultMaxAngularSpeed))));
  }

  // Moves only the objects; their bounds in the broad phase stay old until `updateAabbs`.
  void PlaceTriggers() {
    for (const Trigger& trigger : _triggers)
      trigger.object->setWorldTransform(_body->getWorldTransform() * trigger.onBody);
  }

 private:
  struct Trigger {
    std::unique_ptr<btCollisionObject> object;
    btTransform onBody;
  };

  void MakeRigidBody() {
    // Without solids the compound has no extent to derive an inertia from, so each axis gets the
    // mass itself: mass 2 gives (2, 2, 2).
    btVector3 inertia = btVector3(1, 1, 1) * _plan.mass;
    if (!_solids.empty()) _compound.calculateLocalInertia(_plan.mass, inertia);
    _body = std::make_unique<btRigidBody>(_plan.mass, nullptr, &_compound, inertia);
    _body->setUserPointer(this);
    // Must be set before the body is added, or the world would write its own gravity over the
    // body's. `FollowSettings` supplies it instead.
    _body->setFlags(_body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (_solids.empty()) return;
    // The library keeps one material for a body.
    _body->setFriction(std::sqrt(_solids.front().friction));
    // Friction is stored as a root because the library multiplies the values of both bodies: 0.4
    // and 0.9 combine to 0.6.
    _body->setRestitution(_solids.front().bounciness);
  }

  btDiscreteDynamicsWorld& _world;
  BodyPlan _plan;
  std::vector<Shape> _solids;  ///< By their index in the compound.
  // Owns what the compound and the triggers point to, and stands before them so that it is
  // destroyed after them.
  std::vector<std::unique_ptr<btCollisionShape>> _shapes;
  btCompoundShape _compound;
  std::unique_ptr<btRigidBody> _body;
  std::vector<Trigger> _triggers;
};

struct TriggerQuery final : btCollisionWorld::ContactResultCallback {
  TriggerQuery(const SpaceBody& owner, std::vector<Touch>& found) : body(owner), touches(found) {}

  // Replaces the library's test of groups and masks, by which two triggers, both with mask 0,
  // would never meet. Shapes of the same body are left out.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const SpaceBody& other = SpaceBody::Of(static_cast<btCollisionObject*>(proxy->m_clientObject));
    return &other != &body && !(body.Plan().ignoredLayers & other.Plan().layerBit);
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                           const btCollisionObjectWrapper* second, int, int) override {
    // The library may also report points of shapes that are still apart; those have a positive
    // distance.
    if (point.getDistance() <= 0) {
      touches.push_back({first->getCollisionShape()->getUserIndex(),
                         second->getCollisionShape()->getUserIndex()});
    }
    return 0;
  }

  const SpaceBody& body;
  std::vector<Touch>& touches;
};

class SpaceSolver final : public Solver {
 public:
  SpaceSolver() {
    // Bodies of mass 0 can pair here, since only layers filter them. The flag marks the library's
    // warning about such pairs as already given.
    _dispatcher.setDispatcherFlags(btCollisionDispatcher::CD_STATIC_STATIC_REPORTED);
    // As in the plane, the bouncier of two colliders decides.
    gCalculateCombinedRestitutionCallback = [](const btCollisionObject* first,
                                               const btCollisionObject* second) {
      // The library would multiply: 0.5 and 0.8 would give 0.4 instead of 0.8. The callback is
      // global to the process.
      return std::max(first->getRestitution(), second->getRestitution());
    };
  }

  std::unique_ptr<Body> Add(const BodyPlan& plan, const Motion& motion) override {
    return std::make_unique<SpaceBody>(_world, plan, motion);
  }

  std::vector<Touch> Step(float seconds) override {
    FollowSettings();
    // With 0 substeps the library makes one step of exactly `seconds` instead of dividing it into
    // fixed steps of its own.
    _world.stepSimulation(seconds, 0);
    std::vector<Touch> touches;
    FindContacts(touches);
    FindOverlaps(touches);
    return touches;
  }

 private:
  template <class Visit>
  void ForEachObject(Visit visit) {
    for (int i = 0; i < _world.getNumCollisionObjects(); ++i) {
      btCollisionObject* object = _world.getCollisionObjectArray()[i];
      visit(object, /*isTrigger=*/!btRigidBody::upcast(object));
    }
  }

  void FollowSettings() {
    btContactSolverInfo& solving = _world.getSolverInfo();
    // Even settings of 0 and 0 leave one iteration.
    solving.m_numIterations =
        std::clamp(settings.defaultSolverIterations, 1, mostIterations) +
        std::clamp(settings.defaultSolverVelocityIterations, 0, mostIterations);
    solving.m_restitutionVelocityThreshold = Bounded(settings.bounceThreshold, 0);
    // Both shapes contribute their offset, so 0.01 gives 0.02. This too is a global of the
    // library.
    gContactBreakingThreshold = 2 * Bounded(settings.defaultContactOffset, 0.001f, 1);
    ForEachObject([](btCollisionObject* object, bool isTrigger) {
      if (!isTrigger) SpaceBody::Of(object).FollowSettings();
    });
  }

  void FindContacts(std::vector<Touch>& touches) {
    for (int i = 0; i < _dispatcher.getNumManifolds(); ++i) {
      const btPersistentManifold& manifold = *_dispatcher.getManifoldByIndexInternal(i);
      // A manifold can outlive its points while two shapes are merely near each other.
      if (manifold.getNumContacts() == 0) continue;
      const btManifoldPoint& point = manifold.getContactPoint(0);
      // The normal points from the second body towards the first.
      touches.push_back({SpaceBody::Of(manifold.getBody0()).Solid(point.m_index0).id,
                         SpaceBody::Of(manifold.getBody1()).Solid(point.m_index1).id,
                         FromLibrary(point.getPositionWorldOnB()),
                         FromLibrary(point.m_normalWorldOnB)});
    }
  }

  void FindOverlaps(std::vector<Touch>& touches) {
    ForEachObject([](btCollisionObject* object, bool isTrigger) {
      if (!isTrigger) SpaceBody::Of(object).PlaceTriggers();
    });
    // Queries find their candidates by stored bounds, so these must follow the triggers just
    // placed and the bodies just stepped.
    _world.updateAabbs();
    ForEachObject([&](btCollisionObject* object, bool isTrigger) {
      TriggerQuery query(SpaceBody::Of(object), touches);
      if (isTrigger) _world.contactTest(object, query);
    });
  }

  btDefaultCollisionConfiguration _configuration;
  btCollisionDispatcher _dispatcher{&_configuration};
  btDbvtBroadphase _broadPhase;
  btSequentialImpulseConstraintSolver _constraints;
  // Last, as it uses the members above and must be destroyed before them.
  btDiscreteDynamicsWorld _world{&_dispatcher, &_broadPhase, &_constraints, &_configuration};
};

}  // namespace

std::unique_ptr<Solver> MakeSpaceSolver() { return std::make_unique<SpaceSolver>(); }

}  // namespace tamrik::contacts
