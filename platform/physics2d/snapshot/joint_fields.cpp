/*
 * Lists the members of the joint kinds for a snapshot. ListFields visits the kind that is held and
 * hands it to a ListJoint, which lists lasting state through `fields` and the values of a single
 * step through the Scratch helpers. The order of the calls is the order of the members in the
 * record, so swapping two lines changes the format. Impulses belong to the lasting state, since
 * they warm up the next step.
 */
#include "platform/physics2d/snapshot/fields.h"

namespace tamrik::physics2d {
namespace {

using Names = std::initializer_list<std::string_view>;

// What a joint works out anew in every step lives in its `JointRows`, so here it is empty.
template <class T>
void Scratch(StateFields& fields, Names names) {
  // The order of the names is the order of the members, and T() gives the empty value.
  for (const std::string_view name : names) fields.Derived(name, T());
}

void ScratchNumbers(StateFields& fields, Names names) { Scratch<Fixed>(fields, names); }
void ScratchVectors(StateFields& fields, Names names) { Scratch<Vector2>(fields, names); }

template <class Column>
void ScratchMatrix(StateFields& fields, std::string_view name, Names columns) {
  // The columns become members of one nested object, such as ex and ey.
  fields.Nested(name, [&] { Scratch<Column>(fields, columns); });
}

void ScratchMatrix2(StateFields& fields, std::string_view name) {
  ScratchMatrix<Vector2>(fields, name, {"ex", "ey"});
}

void ScratchMatrix3(StateFields& fields, std::string_view name) {
  ScratchMatrix<fixed::Vector3>(fields, name, {"ex", "ey", "ez"});
}

/// One member for each of the joint's bodies, named by the stem and the body's letter.
template <class T>
void ScratchPerBody(StateFields& fields, Names stems, std::string_view letters = "AB") {
  // Goes stem by stem, then letter by letter: _invMass and _invI give _invMassA, _invMassB, _invIA
  // and _invIB.
  for (const std::string_view stem : stems) {
    for (const char letter : letters) fields.Derived(std::string(stem) + letter, T());
  }
}

void ListVector3(StateFields& fields, std::string_view name, Fixed& x, Fixed& y, Fixed& z) {
  // The record holds one vector where the joint keeps three numbers, so they are joined here and
  // split again after reading.
  fixed::Vector3 vector{x, y, z};
  fields(name, vector);
  if (fields.IsReading()) x = vector.x, y = vector.y, z = vector.z;
}

// For joints whose two anchors are named alike. FixedMouseJoint has just one to list, and a gear
// keeps its anchors by side.
void ListAnchors(StateFields& fields, auto& joint) {
  fields("LocalAnchorA", joint.anchorA);
  fields("LocalAnchorB", joint.anchorB);
}

void ListLimitState(StateFields& fields, std::string_view name, LimitState& state) {
  // Inactive and Equal are the first and last of the enum, so the range covers all four states.
  fields.Ranged(name, state, LimitState::Inactive, LimitState::Equal);
}

void ListJoint(StateFields& fields, AngleJoint& joint) {
  fields("BiasFactor", joint.biasFactor);
  fields("MaxImpulse", joint.maxImpulse);
  fields("Softness", joint.softness);
  // The scratch stands between two lasting members, where the record has it. Gathering it at the
  // end would change the order.
  ScratchNumbers(fields, {"_bias", "_jointError", "_massFactor"});
  fields("_targetAngle", joint.targetAngle);
}

void ListJoint(StateFields& fields, DistanceJoint& joint) {
  ListAnchors(fields, joint);
  fields("Length", joint.length);
  fields("Frequency", joint.frequency);
  fields("DampingRatio", joint.dampingRatio);
  ScratchNumbers(fields, {"_bias", "_gamma"});
  // The next step starts from this impulse. Without it, a joint that was read back would start
  // cold and move differently from one that ran on.
  fields("_impulse", joint.impulse);
  ScratchPerBody<int>(fields, {"_index"});
  ScratchVectors(fields, {"_u"});
  ScratchPerBody<Vector2>(fields, {"_r", "_localCenter"});
  ScratchPerBody<Fixed>(fields, {"_invMass", "_invI"});
  ScratchNumbers(fields, {"_mass"});
}

void ListJoint(StateFields& fields, FixedMouseJoint& joint) {
  // Body B alone has an anchor; the other end is a target. So the scratch vectors below name B
  // outright, while the index is still listed for both bodies.
  fields("LocalAnchorB", joint.anchorB);
  fields("_targetA", joint.target);
  fields("_frequency", joint.frequency);
  fields("_dampingRatio", joint.dampingRatio);
  ScratchNumbers(fields, {"_beta"});
  fields("_impulse", joint.impulse);
  fields("_maxForce", joint.maxForce);
  ScratchNumbers(fields, {"_gamma"});
  ScratchPerBody<int>(fields, {"_index"});
  ScratchVectors(fields, {"_rB", "_localCenterB"});
  ScratchNumbers(fields, {"_invMassB", "_invIB"});
  ScratchMatrix2(fields, "_mass");
  ScratchVectors(fields, {"_C"});
}

void ListJoint(StateFields& fields, FrictionJoint& joint) {
  ListAnchors(fields, joint);
  fields("MaxForce", joint.maxForce);
  fields("MaxTorque", joint.maxTorque);
  fields("_linearImpulse", joint.impulse);
  fields("_angularImpulse", joint.angularImpulse);
  ScratchPerBody<int>(fields, {"_index"});
  ScratchPerBody<Vector2>(fields, {"_r", "_localCenter"});
  ScratchPerBody<Fixed>(fields, {"_invMass", "_invI"});
  ScratchNumbers(fields, {"_angularMass"});
  ScratchMatrix2(fields, "_linearMass");
}

/// As the joint type of the joint on that side.
void ListGearType(StateFields& fields, std::string_view name, GearJoint::Side& side) {
  // Taken from the variant itself, these are 7 and 9 by the order of the kinds, so they agree with
  // the type numbers that snapshots hold.
  const int prismatic = int(Joint::Kind(PrismaticJoint()).index());
  const int revolute = int(Joint::Kind(RevoluteJoint()).index());
  // The joint just knows whether a side slides; the record spells that as a joint type.
  int type = side.slides ? prismatic : revolute;
  fields(name, type);
  // When writing, type is one of the two by construction, so this can fail for a number that was
  // read, such as 12 for a weld.
  if (type != prismatic && type != revolute) fields.Fail("a gear cannot couple that joint type");
  if (fields.IsReading()) side.slides = type == prismatic;
}

void ListJoint(StateFields& fields, GearJoint& joint) {
  // Side a gives the members with the letters A and C, side b those with B and D; C and D are the
  // bases.
  fields("JointA", joint.a.joint);
  fields("JointB", joint.b.joint);
  ListGearType(fields, "m_typeA", joint.a);
  ListGearType(fields, "m_typeB", joint.b);
  fields("m_bodyC", joint.a.base);
  fields("m_bodyD", joint.b.base);
  fields("m_localAnchorA", joint.a.anchor);
  fields("m_localAnchorB", joint.b.anchor);
  fields("m_localAnchorC", joint.a.baseAnchor);
  fields("m_localAnchorD", joint.b.baseAnchor);
  fields("m_localAxisC", joint.a.axis);
  fields("m_localAxisD", joint.b.axis);
  fields("m_referenceAngleA", joint.a.referenceAngle);
  fields("m_referenceAngleB", joint.b.referenceAngle);
  fields("m_constant", joint.constant);
  fields("_ratio", joint.ratio);
  fields("m_impulse", joint.impulse);
  // Four bodies take part, so the letters run from A to D.
  ScratchPerBody<int>(fields, {"m_index"}, "ABCD");
  ScratchPerBody<Vector2>(fields, {"m_lc"}, "ABCD");
  ScratchPerBody<Fixed>(fields, {"m_m", "m_i"}, "ABCD");
  // One vector for each pair of bodies, A with C and B with D.
  ScratchVectors(fields, {"m_JvAC", "m_JvBD"});
  ScratchPerBody<Fixed>(fields, {"m_Jw"}, "ABCD");
  ScratchNumbers(fields, {"m_mass"});
}

void ListJoint(StateFields& fields, MotorJoint& joint) {
  fields("CorrectionFactor", joint.correctionFactor);
  fields("_linearOffset", joint.linearOffset);
  fields("_angularOffset", joint.angularOffset);
  fields("_linearImpulse", joint.impulse);
  fields("_angularImpulse", joint.angularImpulse);
  fields("_maxForce", joint.maxForce);
  fields("_maxTorque", joint.maxTorque);
  ScratchPerBody<int>(fields, {"_index"});
  ScratchPerBody<Vector2>(fields, {"_r", "_localCenter"});
  ScratchVectors(fields, {"_linearError"});
  ScratchNumbers(fields, {"_angularError"});
  ScratchPerBody<Fixed>(fields, {"_invMass", "_invI"});
  ScratchMatrix2(fields, "_linearMass");
  ScratchNumbers(fields, {"_angularMass"});
}

void ListJoint(StateFields& fields, PrismaticJoint& joint) {
  ListAnchors(fields, joint);
  fields("_localXAxisA", joint.axis);
  // Worked out from the axis, so it must come after the axis has been read.
  fields.Derived("_localYAxisA", Perpendicular(joint.axis));
  fields("m_referenceAngle", joint.referenceAngle);
  // In this vector x is the linear impulse, y the angular one and z that of the limit.
  ListVector3(fields, "_impulse", joint.impulse, joint.angularImpulse, joint.limit.impulse);
  fields("_motorImpulse", joint.motor.impulse);
  fields("_lowerTranslation", joint.limit.lower);
  fields("_upperTranslation", joint.limit.upper);
  fields("_maxMotorForce", joint.motor.maxForce);
  fields("_motorSpeed", joint.motor.speed);
  fields("_enableLimit", joint.limit.isEnabled);
  fields("_enableMotor", joint.motor.isEnabled);
  ListLimitState(fields, "_limitState", joint.limit.state);
  ScratchPerBody<int>(fields, {"m_index"});
  ScratchPerBody<Vector2>(fields, {"m_localCenter"});
  ScratchPerBody<Fixed>(fields, {"m_invMass", "m_invI"});
  ScratchVectors(fields, {"m_axis", "m_perp"});
  ScratchNumbers(fields, {"m_s1", "m_s2", "m_a1", "m_a2"});
  ScratchMatrix3(fields, "m_K");
  ScratchNumbers(fields, {"m_motorMass"});
}

void ListJoint(StateFields& fields, PulleyJoint& joint) {
  fields("GroundAnchorA", joint.groundAnchorA);
  fields("GroundAnchorB", joint.groundAnchorB);
  ListAnchors(fields, joint);
  fields("_impulse", joint.impulse);
  // The record numbers the stops 1 and 2 where the joint has A and B.
  fields("_limitImpulse1", joint.stopImpulseA);
  fields("_limitImpulse2", joint.stopImpulseB);
  // The constant is listed as it stands. Working it out again from the lengths and the ratio would
  // have to wait until those are read, further down.
  fields("m_constant", joint.constant);
  ScratchPerBody<int>(fields, {"m_index"});
  ScratchPerBody<Vector2>(fields, {"m_u", "m_r", "m_localCenter"});
  ScratchPerBody<Fixed>(fields, {"m_invMass", "m_invI"});
  ScratchNumbers(fields, {"m_mass"});
  fields("LengthA", joint.lengthA);
  fields("LengthB", joint.lengthB);
  fields("Ratio", joint.ratio);
}

void ListJoint(StateFields& fields, RevoluteJoint& joint) {
  ListAnchors(fields, joint);
  // Here x and y are the two parts of one linear impulse and z is that of the limit, unlike in
  // PrismaticJoint.
  ListVector3(fields, "_impulse", joint.impulse.x, joint.impulse.y, joint.limit.impulse);
  fields("_motorImpulse", joint.motor.impulse);
  fields("_enableMotor", joint.motor.isEnabled);
  // The motor has the same members as that of a prismatic joint; here maxForce holds a torque.
  fields("_maxMotorTorque", joint.motor.maxForce);
  fields("_motorSpeed", joint.motor.speed);
  fields("_enableLimit", joint.limit.isEnabled);
  fields("_referenceAngle", joint.referenceAngle);
  fields("_lowerAngle", joint.limit.lower);
  fields("_upperAngle", joint.limit.upper);
  ScratchPerBody<int>(fields, {"m_index"});
  ScratchPerBody<Vector2>(fields, {"m_r", "m_localCenter"});
  ScratchPerBody<Fixed>(fields, {"m_invMass", "m_invI"});
  ScratchMatrix3(fields, "m_mass");
  ScratchNumbers(fields, {"m_motorMass"});
  ListLimitState(fields, "_limitState", joint.limit.state);
}

void ListJoint(StateFields& fields, RopeJoint& joint) {
  ListAnchors(fields, joint);
  fields("MaxLength", joint.maxLength);
  // RopeJoint::Constrain sets the state and the length anew, but the joint itself keeps them
  // between steps, so they are listed with their values and not as scratch.
  ListLimitState(fields, "State", joint.limitState);
  fields("_impulse", joint.impulse);
  fields("_length", joint.length);
  ScratchPerBody<int>(fields, {"_index"});
  ScratchPerBody<Vector2>(fields, {"_localCenter"});
  ScratchPerBody<Fixed>(fields, {"_invMass", "_invI"});
  ScratchNumbers(fields, {"_mass"});
  ScratchVectors(fields, {"_rA", "_rB", "_u"});
}

void ListJoint(StateFields& fields, SliderJoint& joint) {
  ListAnchors(fields, joint);
  // The record has MaxLength before MinLength, the reverse of the struct.
  fields("MaxLength", joint.maxLength);
  fields("MinLength", joint.minLength);
  fields("Frequency", joint.frequency);
  fields("DampingRatio", joint.dampingRatio);
  ScratchNumbers(fields, {"_bias", "_gamma"});
  fields("_impulse", joint.impulse);
  ScratchNumbers(fields, {"_mass"});
  ScratchVectors(fields, {"_u"});
}

void ListJoint(StateFields& fields, WeldJoint& joint) {
  ListAnchors(fields, joint);
  fields("ReferenceAngle", joint.referenceAngle);
  fields("FrequencyHz", joint.frequency);
  fields("DampingRatio", joint.dampingRatio);
  // The z part is the angular impulse here, where a revolute joint has that of its limit.
  ListVector3(fields, "_impulse", joint.impulse.x, joint.impulse.y, joint.angularImpulse);
  ScratchNumbers(fields, {"_gamma", "_bias"});
  ScratchPerBody<int>(fields, {"_index"});
  ScratchPerBody<Vector2>(fields, {"_r", "_localCenter"});
  ScratchPerBody<Fixed>(fields, {"_invMass", "_invI"});
  ScratchMatrix3(fields, "_mass");
}

void ListJoint(StateFields& fields, WheelJoint& joint) {
  ListAnchors(fields, joint);
  fields("SpringFrequencyHz", joint.frequency);
  fields("SpringDampingRatio", joint.dampingRatio);
  fields("m_localXAxisA", joint.axis);
  fields.Derived("m_localYAxisA", Perpendicular(joint.axis));
  // The impulses of the joint, its motor and its spring are three plain members here, not one
  // vector.
  fields("m_impulse", joint.impulse);
  fields("m_motorImpulse", joint.motor.impulse);
  fields("m_springImpulse", joint.springImpulse);
  fields("m_maxMotorTorque", joint.motor.maxForce);
  fields("m_motorSpeed", joint.motor.speed);
  fields("m_enableMotor", joint.motor.isEnabled);
  ScratchPerBody<int>(fields, {"m_index"});
  ScratchPerBody<Vector2>(fields, {"m_localCenter"});
  ScratchPerBody<Fixed>(fields, {"m_invMass", "m_invI"});
  ScratchVectors(fields, {"m_ax", "m_ay"});
  ScratchNumbers(fields, {"m_sAx", "m_sBx", "m_sAy", "m_sBy", "m_mass", "m_motorMass",
                          "m_springMass", "m_bias", "m_gamma"});
}

}  // namespace

void ListFields(StateFields& fields, JointKey& key) {
  // The second joint between bodies 3 and 5 has keyB 5 + 2^32 = 4294967301, so these members need
  // more than 32 bits.
  fields("keyA", key.keyA);
  fields("keyB", key.keyB);
}

void ListFields(StateFields& fields, Joint::Kind& kind) {
  // The visit follows the kind that is held. When reading, the variant must therefore have been
  // switched to the recorded kind before, as ListKind does.
  std::visit([&](auto& joint) { ListJoint(fields, joint); }, kind);
}

}  // namespace tamrik::physics2d
