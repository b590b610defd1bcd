#pragma once

#include <memory>
#include <string_view>

#include "platform/base/error.h"
#include "platform/engine/scene/component.h"
#include "platform/physics2d/joints/joint.h"

namespace tamrik {

class TSCollider2D;
class WorldManager;
class WorldManager2D;

/// The settings that a joint works out from its bodies as they are when it is made, unless they
/// are given: one bit each.
enum class JointGuess : uint32_t {
  /// The point of A that lies at anchor B, for the kinds that hold their anchors together.
  AnchorA = 1,
  /// The angle of B less that of A.
  ReferenceAngle = 2,
  /// How far apart the anchors are; for a pulley, how far anchor A hangs from its pulley.
  Length = 4,
  /// How far anchor B hangs from its pulley.
  LengthB = 8,
  /// Where B is: the target of a mouse joint and the offset of a motor joint.
  Target = 16,
  /// A thousand times the mass of B, for a mouse joint.
  MaxForce = 32,
};

/// Ties the body of its object's first 2D collider (B) to that of another collider (A), or to the
/// world where `BodyA` is nil.
///
/// The joint is made when a launcher adds the bodies of its object, as soon as both bodies are in
/// the world, or at once by `Connect`. Until then its settings are the component's; from then on
/// they are the joint's, so that a rollback takes a change back. Destroying the component removes
/// the joint, and removing either body removes it too.
class TSJoint2D : public engine::Component {
 public:
  using Fixed = fixed::Fixed;

  /// Whether its joint is in the world now.
  bool HasJoint() const;

  /// Makes the joint now. Fails, naming the setting, unless both bodies are in one world. Nothing
  /// happens if it is made already.
  void Connect();

  std::shared_ptr<TSCollider2D> GetBodyA() const { return _bodyA.Lock(); }
  void SetBodyA(const std::shared_ptr<TSCollider2D>& collider);
  /// Its own object's first 2D collider; for a gear, body B of its joint B.
  virtual std::shared_ptr<TSCollider2D> GetBodyB() const;

  /// The force beyond which it breaks: it is then no longer `Enabled`.
  Fixed Breakpoint() const;
  void SetBreakpoint(Fixed force);
  /// Whether its two bodies still collide with each other.
  bool CollideConnected() const;
  void SetCollideConnected(bool collides);
  bool Enabled() const;
  void SetEnabled(bool enabled);

  // The world manager's.

  /// Connects if both bodies are in the world. False if it has to wait for one of them.
  bool TryConnect();
  /// Its joint in the world, if this is its joint.
  const physics2d::Joint* Live() const;
  /// Good while it has its joint.
  physics2d::JointKey Key() const { return _key; }

 protected:
  /// Fails with `setting: reason`.
  [[noreturn]] static void Refuse(std::string_view setting, std::string_view reason);

  /// Null unless it has its joint. The bodies wake.
  physics2d::Joint* EditLive();

  /// Body A as the joint will see it, null for the world.
  virtual std::shared_ptr<TSCollider2D> ColliderA() const { return GetBodyA(); }
  /// False where body A is always the world, or follows from other settings.
  virtual bool TakesBodyA() const { return true; }
  /// Whether what the joint needs besides its bodies is there. If it must be, this fails instead.
  virtual bool HasWhatItNeeds(bool mustHave) const {
    static_cast<void>(mustHave);
    return true;
  }
  /// Whether a joint is of this component's kind. A snapshot may have put another under its key.
  virtual bool IsOfKind(const physics2d::Joint::Kind& kind) const = 0;
  /// Adds the joint, with the base settings given, to the world of its bodies.
  virtual physics2d::JointKey AddTo(WorldManager2D& manager, const physics2d::Body* a,
                                    const physics2d::Body& b, const physics2d::Joint& base) = 0;

 private:
  struct Base {
    Fixed breakpoint = Fixed::Largest();
    bool collideConnected = false;
    bool enabled = true;
  };

  void OnDestroy() override;
  bool Make(bool mustConnect);
  /// The world of a collider's body, or null if it has none.
  static std::shared_ptr<WorldManager2D> WorldOf(const TSCollider2D& collider);

  template <class F>
  F Read(F Base::*own, F physics2d::Joint::*live) const;
  template <class F>
  void Write(F Base::*own, F physics2d::Joint::*live, F value);

  Ref<TSCollider2D> _bodyA;
  /// Whether `BodyA` was given a collider, which may have been destroyed since.
  bool _isTiedToABody = false;
  Base _base;
  std::weak_ptr<WorldManager> _manager;
  physics2d::JointKey _key;
};

/// One kind of joint, whose settings are the members of `Kind` that its snapshot lists.
template <class Kind>
class SyncedJoint2D final : public TSJoint2D {
 public:
  const Kind& Settings() const {
    const physics2d::Joint* joint = Live();
    return joint ? std::get<Kind>(joint->kind) : _settings;
  }

  /// Calls `change(kind)` on the joint's settings.
  template <class Change>
  void Edit(Change change) {
    if (physics2d::Joint* joint = EditLive()) {
      Kind edited = std::get<Kind>(joint->kind);
      change(edited);
      joint->kind = edited;
    } else {
      change(_settings);
    }
  }

  /// True for the settings of a joint that is made.
  bool IsGiven(JointGuess guess) const { return HasJoint() || (_given & uint32_t(guess)) != 0; }
  /// Nil gives a setting back to the joint to work out. Fails once the joint is made, whose
  /// settings are all given.
  void SetGiven(std::string_view setting, JointGuess guess, bool isGiven) {
    if (HasJoint()) {
      if (!isGiven) Refuse(setting, "the joint is made; it takes a value, not nil");
      return;
    }
    _given = isGiven ? _given | uint32_t(guess) : _given & ~uint32_t(guess);
  }

 private:
  static constexpr bool holdsToTheWorld = std::same_as<Kind, physics2d::FixedAngleJoint> ||
                                          std::same_as<Kind, physics2d::FixedMouseJoint>;

  static Kind Fresh() {
    Kind kind;
    if constexpr (std::same_as<Kind, physics2d::WheelJoint>) kind.axis = {0, 1};
    if constexpr (std::same_as<Kind, physics2d::PrismaticJoint>) kind.axis = {1, 0};
    return kind;
  }

  std::shared_ptr<TSCollider2D> ColliderA() const override {
    return holdsToTheWorld ? nullptr : GetBodyA();
  }
  bool TakesBodyA() const override { return !holdsToTheWorld; }
  bool IsOfKind(const physics2d::Joint::Kind& kind) const override {
    return std::holds_alternative<Kind>(kind);
  }
  physics2d::JointKey AddTo(WorldManager2D& manager, const physics2d::Body* a,
                            const physics2d::Body& b, const physics2d::Joint& base) override;

  Kind _settings = Fresh();
  uint32_t _given = 0;
};

/// Couples two revolute or prismatic joints, which it waits for: coordinate A + ratio *
/// coordinate B stays as it was when it was made. Its bodies are the bodies B of those joints.
class TSGearJoint2D final : public TSJoint2D {
 public:
  std::shared_ptr<TSJoint2D> JointA() const { return _jointA.Lock(); }
  void SetJointA(const std::shared_ptr<TSJoint2D>& joint) { Couple("JointA", _jointA, joint); }
  std::shared_ptr<TSJoint2D> JointB() const { return _jointB.Lock(); }
  void SetJointB(const std::shared_ptr<TSJoint2D>& joint) { Couple("JointB", _jointB, joint); }
  Fixed Ratio() const;
  void SetRatio(Fixed ratio);

  std::shared_ptr<TSCollider2D> GetBodyB() const override;

 private:
  void Couple(std::string_view setting, Ref<TSJoint2D>& side,
              const std::shared_ptr<TSJoint2D>& joint);
  std::shared_ptr<TSCollider2D> ColliderA() const override;
  bool TakesBodyA() const override { return false; }
  bool IsOfKind(const physics2d::Joint::Kind& kind) const override {
    return std::holds_alternative<physics2d::GearJoint>(kind);
  }
  bool HasWhatItNeeds(bool mustHave) const override;
  physics2d::JointKey AddTo(WorldManager2D& manager, const physics2d::Body* a,
                            const physics2d::Body& b, const physics2d::Joint& base) override;

  Ref<TSJoint2D> _jointA, _jointB;
  Fixed _ratio = 1;
};

/// Checks on single settings: each fails with the reason alone.
namespace joint_checks {
inline void NonZero(fixed::Vector2 axis) {
  if (axis == fixed::Vector2()) throw Error("an axis cannot be zero");
}
inline void Positive(fixed::Fixed value) {
  if (value <= 0) throw Error("it must be positive");
}
inline void NotNegative(fixed::Fixed value) {
  if (value < 0) throw Error("it cannot be negative");
}
}  // namespace joint_checks

}  // namespace tamrik
