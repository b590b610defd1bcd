/*
 * Rebuilds the boxes of one of our 3D worlds in Bullet, with the same gravity, solver iterations
 * and step length, so that both engines can be timed on one scene. The model is read in the
 * constructor alone; later changes to it do not reach Bullet.
 */
#pragma once

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "tests/scenes/scene3d.h"

namespace tamrik::bench {

/// The boxes of one of our worlds, as they stand, in a Bullet world that never sleeps.
class BulletStacks {
 public:
  explicit BulletStacks(const physics3d::World& model) {
    _world.setGravity(ToBullet(model.settings.gravity));
    _world.getSolverInfo().m_numIterations = model.TimeStep()->solverIterations;
    _seconds = model.TimeStep()->stepDuration.ToFloat();
    for (const auto& body : model.Bodies()) Add(body->State());
  }

  void Advance(int steps) {
    // With zero substeps allowed, Bullet makes one step of exactly the given length instead of
    // cutting the time into fixed steps of its own.
    for (int step = 0; step < steps; ++step) _world.stepSimulation(_seconds, 0);
  }

  // The index is the place of the body in the model's Bodies(), so a caller that passes ids relies
  // on their being numbered from 0 in that order.
  float HeightOf(int body) const { return _bodies[body]->getCenterOfMassPosition().y(); }

 private:
  static btVector3 ToBullet(const fixed::Vector3& v) {
    return {v.x.ToFloat(), v.y.ToFloat(), v.z.ToFloat()};
  }

  void Add(const physics3d::BodyState& model) {
    auto& shape =
        _shapes.emplace_back(std::make_unique<btBoxShape>(ToBullet(model.shape.size / 2)));
    // Bullet treats a body of zero mass as static.
    const float mass = model.IsDynamic() ? model.mass.ToFloat() : 0;
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get());
    shape->calculateLocalInertia(mass, info.m_localInertia);
    // The position alone is copied; the rotation stays the identity.
    info.m_startWorldTransform.setOrigin(ToBullet(model.pose.position));
    // Bullet multiplies the frictions of a pair.
    info.m_friction = Sqrt(model.material.kineticFriction).ToFloat();

    auto& body = _bodies.emplace_back(std::make_unique<btRigidBody>(info));
    if (mass > 0) body->setActivationState(DISABLE_DEACTIVATION);
    _world.addRigidBody(body.get());
  }

  std::vector<std::unique_ptr<btBoxShape>> _shapes;
  std::vector<std::unique_ptr<btRigidBody>> _bodies;
  btDefaultCollisionConfiguration _configuration;
  btCollisionDispatcher _dispatcher{&_configuration};
  btDbvtBroadphase _broadPhase;
  btSequentialImpulseConstraintSolver _solver;
  // Declared after the bodies, the shapes and its four helpers, so it is destroyed before them
  // while its pointers to them still hold.
  btDiscreteDynamicsWorld _world{&_dispatcher, &_broadPhase, &_solver, &_configuration};
  float _seconds;
};

}  // namespace tamrik::bench
