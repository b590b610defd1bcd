/*
 * Walks the members of each entry in the order of the JSON. The same walk serves writing and
 * reading, since StateFields gets a reference to the member itself. Derived members get a value
 * worked out on the spot or an empty one, and no place in the entry to land in. What was read
 * earlier is already in the entry when later lines use it, so checks come after the members they
 * compare.
 */
#include "platform/physics3d/snapshot/entry_fields.h"

namespace tamrik::physics3d {

void ListFields(StateFields& fields, Pair& bodies) {
  fields("body1", bodies.first);
  fields("body2", bodies.second);
}

void ListFields(StateFields& fields, BoundingBox& box) {
  fields("min", box.min);
  fields("max", box.max);
  // Either corner may just have been read, so the test waits for both: the box must equal the one
  // that Between makes of its own corners.
  if (box != BoundingBox::Between(box.min, box.max)) fields.Fail("the box is inside out");
}

void ListFields(StateFields& fields, ContactSettings& settings) {
  fields("maximumBias", settings.maximumBias);
  fields("bias", settings.bias);
  fields("minVelocity", settings.minVelocity);
  fields("allowedPenetration", settings.allowedPenetration);
  fields("breakThreshold", settings.breakThreshold);
  // Ranged takes the low bound before the high one, so a mode valued below Maximum or above
  // Average would need these bounds moved.
  fields.Ranged("materialMode", settings.materialMode, MaterialMode::Maximum,
                MaterialMode::Average);
}

namespace {

// Value cannot be deduced from the names, so each call has to give it. It decides what stands in
// the text, such as false for bool.
template <class Value>
void ListScratch(StateFields& fields, std::initializer_list<std::string_view> names) {
  for (const std::string_view name : names) fields.Derived(name, Value());
}

// The shape's inertia for a mass of one, times the body's mass: unit values (1, 2, 3) and a mass
// of 2 give the diagonal (2, 4, 6).
Matrix3 InertiaOf(const BodyState& body) {
  return Matrix3::Diagonal(body.shape.UnitInertia() * body.mass);
}

void ListShape(StateFields& fields, BodyState& body) {
  fields.Derived("inertia", InertiaOf(body));
  fields("mass", body.mass);
  fields.Derived("boundingBox", body.shape.Bounds({}));
  fields.Derived("geomCen", Vector3());
  fields("vector1", body.shape.size);
  fields.Derived("vector2", body.shape.size / 2);
  fields("fp1", body.shape.radius);
  fields("fp2", body.shape.length);
  fields.Derived("fp3", Fixed());
}

void ListInertia(StateFields& fields, BodyState& body) {
  fields.Derived("inertia", InertiaOf(body));
  // The body keeps three numbers where the text has a whole matrix. They are spread over the
  // diagonal for listing and gathered from it again, so numbers off the diagonal have no place in
  // the body.
  Matrix3 inverse = Matrix3::Diagonal(body.inverseInertia);
  fields("invInertia", inverse);
  body.inverseInertia = {inverse.x.x, inverse.y.y, inverse.z.z};
  fields.Derived("invInertiaWorld", body.AngularResponse());
}

/// A frozen body is held where it is, so its pose is the frozen one.
void ListFreeze(StateFields& fields, BodyState& body) {
  fields.Ranged("freezeConstraint", body.freeze, FreezeNone, FreezeAll);
  // The flags were listed just above and the pose by the caller, so the choice rests on values
  // already read. Without a freeze the default pose stands in.
  const Pose frozen = body.freeze == FreezeNone ? Pose() : body.pose;
  fields.Derived("_freezePosition", frozen.position);
  fields.Derived("_freezeRotation", frozen.orientation);
  fields.Derived("_freezeRotationQuat", ToQuaternion(frozen.orientation));
}

void ListTuning(StateFields& fields, Link& link) {
  fields("biasFactor", link.biasFactor);
  fields("softness", link.softness);
}

template <class Kind>
void ListAnchors(StateFields& fields, Kind& kind) {
  fields("localAnchor1", kind.localAnchor1);
  fields("localAnchor2", kind.localAnchor2);
  ListScratch<Vector3>(fields, {"r1", "r2"});
}

template <class Kind>
void ListDistance(StateFields& fields, Kind& kind) {
  fields("distance", kind.distance);
  fields.Ranged("behavior", kind.behavior, DistanceBehavior::LimitDistance,
                DistanceBehavior::LimitMinimumDistance);
}

/// `impulse` is a vector for a kind that has several rows, and a number for a kind with one.
template <class Impulse>
void ListSolverState(StateFields& fields, Impulse& impulse) {
  // One number for the whole constraint, whereas FixedAngle has a matrix under this name and a
  // vector for the bias, and so lists its members itself.
  fields.Derived("effectiveMass", Fixed());
  fields("accumulatedImpulse", impulse);
  ListScratch<Fixed>(fields, {"bias", "softnessOverDt"});
  ListScratch<Vector3>(fields, {"jacobian0", "jacobian1"});
}

void ListKind(StateFields& fields, Hierarchy& kind) { fields("childOffset", kind.childOffset); }

void ListKind(StateFields& fields, FixedAngle& kind) {
  ListTuning(fields, kind);
  fields("accumulatedImpulse", kind.accumulatedImpulse);
  fields("initialOrientation1", kind.initialOrientation1);
  fields("initialOrientation2", kind.initialOrientation2);
  fields.Derived("effectiveMass", Matrix3());
  fields.Derived("bias", Vector3());
  fields.Derived("softnessOverDt", Fixed());
}

// Its two jacobians follow the two from ListSolverState, which makes four; the spring stops at
// two. The order of the calls is the order in the text.
template <class Kind>
void ListPointKind(StateFields& fields, Kind& kind) {
  ListAnchors(fields, kind);
  ListTuning(fields, kind);
  ListSolverState(fields, kind.accumulatedImpulse);
  ListScratch<Vector3>(fields, {"jacobian2", "jacobian3"});
}

void ListKind(StateFields& fields, PointOnLine& kind) {
  fields("lineNormal", kind.lineNormal);
  ListPointKind(fields, kind);
}

void ListKind(StateFields& fields, PointOnPoint& kind) { ListPointKind(fields, kind); }

void ListKind(StateFields& fields, PointPointDistance& kind) {
  ListAnchors(fields, kind);
  ListTuning(fields, kind);
  ListDistance(fields, kind);
  // A single row uses one part of the stored vector. The text gets x as a plain number, so (3, 0,
  // 0) is written as 3, and a read leaves y and z as they were.
  ListSolverState(fields, kind.accumulatedImpulse.x);
  ListScratch<Vector3>(fields, {"jacobian2", "jacobian3"});
  fields.Derived("skipConstraint", false);
}

void ListKind(StateFields& fields, Spring& kind) {
  fields("SpringType", kind.springType);
  ListTuning(fields, kind);
  ListDistance(fields, kind);
  ListSolverState(fields, kind.accumulatedImpulse.x);
  fields.Derived("skipConstraint", false);
}

}  // namespace

void ListFields(StateFields& fields, Snapshot::BodyEntry& entry) {
  BodyState& body = entry.state;
  fields.Derived("marker", 0);
  fields("affectedByGravity", body.affectedByGravity);
  fields("boundingBox", body.boundingBox);
  fields.Derived("internalIndex", 0);
  fields("inverseMass", body.inverseMass);
  fields("isColliderOnly", body.isTrigger);
  fields("isStatic", body.isStatic);
  fields("isKinematic", body.isKinematic);
  fields.Derived("sweptDirection", Vector3());
  fields("position", body.pose.position);
  fields("orientation", body.pose.orientation);
  ListInertia(fields, body);
  fields.Derived("invOrientation", Transposed(body.pose.orientation));
  fields("force", body.force);
  fields("torque", body.torque);
  fields.Nested("shapeClone", [&] { ListShape(fields, body); });
  fields("connections", entry.connections);
  fields("constraints", entry.constraints);
  fields("isActive", body.isActive);
  fields("inactiveTime", body.inactiveTime);
  fields.Derived("marker2", 0);
  fields("disabled", body.disabled);
  ListFreeze(fields, body);
  fields.Derived("prevKinematicGravity", body.affectedByGravity);
  fields("linearDrag", body.linearDrag);
  fields("angularDrag", body.angularDrag);
  fields("linearVelocity", body.linearVelocity);
  fields("angularVelocity", body.angularVelocity);
  fields("staticFriction", body.material.staticFriction);
  fields("kineticFriction", body.material.kineticFriction);
  fields("restitution", body.material.bounciness);
}

void ListFields(StateFields& fields, Snapshot::ConstraintEntry& constraint) {
  fields("baseObj", constraint.bodies);
  // The text does not say of what kind a constraint is. The entry's state already holds the kind
  // when listing starts, and a read fills in that kind's members without switching to another.
  if (std::holds_alternative<Hierarchy>(constraint.state)) {
    // Parent and child are read into a copy, so that the bodies stay as baseObj gave them and a
    // difference shows: with bodies 3 and 7, a parent of 7 and a child of 3 fail.
    Pair family = constraint.bodies;
    fields("parent", family.first);
    fields("child", family.second);
    if (family != constraint.bodies) fields.Fail("parent and child are not its two bodies");
  }
  // Each alternative of the state needs a ListKind overload that accepts it, or this does not
  // compile.
  std::visit([&](auto& kind) { ListKind(fields, kind); }, constraint.state);
}

void ListFields(StateFields& fields, Contact& contact, Arbiter& arbiter,
                ContactSettings& settings) {
  // The contacts share this one object, so in a read each contact's values replace those of the
  // one before.
  fields("settings", settings);
  // A copy takes the ids, so a contact that names other bodies fails instead of moving its arbiter
  // to them.
  Pair bodies = arbiter.bodies;
  ListFields(fields, bodies);
  if (bodies != arbiter.bodies) fields.Fail("the contact is between other bodies");

  fields("normal", arbiter.normal);
  fields("tangent", contact.tangent);
  fields("realRelPos1", contact.localPoint1);
  fields("realRelPos2", contact.localPoint2);
  ListScratch<Vector3>(fields, {"relativePos1", "relativePos2"});
  fields("p1", contact.point1);
  fields("p2", contact.point2);
  fields("accumulatedNormalImpulse", contact.normalImpulse);
  fields("accumulatedTangentImpulse", contact.tangentImpulse);
  fields("penetration", contact.penetration);
  fields("initialPen", contact.initialPenetration);
  fields("staticFriction", arbiter.material.staticFriction);
  fields("dynamicFriction", arbiter.material.kineticFriction);
  fields("restitution", arbiter.material.bounciness);
  ListScratch<Fixed>(fields, {"friction", "massNormal", "massTangent", "restitutionBias"});
  fields("newContact", contact.isNew);
  ListScratch<bool>(
      fields, {"treatBody1AsStatic", "treatBody2AsStatic", "body1IsMassPoint", "body2IsMassPoint"});
  ListScratch<Fixed>(fields, {"lostSpeculativeBounce", "speculativeVelocity", "lastTimeStep"});
}

}  // namespace tamrik::physics3d
