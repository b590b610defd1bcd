/*
 * Names the components of the value types once for both directions; the order here is the order in
 * the written text.
 */
#include "platform/fixed/state/value_fields.h"

namespace tamrik::fixed {

void ListFields(StateFields& fields, Vector2& vector) {
  fields("x", vector.x);
  fields("y", vector.y);
}

void ListFields(StateFields& fields, Vector3& vector) {
  fields("x", vector.x);
  fields("y", vector.y);
  fields("z", vector.z);
}

void ListFields(StateFields& fields, Quaternion& rotation) {
  fields("x", rotation.x);
  fields("y", rotation.y);
  fields("z", rotation.z);
  // If absent, `w` keeps its prior value, which is 1 in a default quaternion.
  fields("w", rotation.w);
}

// `matrix.y.z` is row 2, column 3, hence "M23".
void ListFields(StateFields& fields, Matrix3& matrix) {
  fields("M11", matrix.x.x);
  fields("M12", matrix.x.y);
  fields("M13", matrix.x.z);
  fields("M21", matrix.y.x);
  fields("M22", matrix.y.y);
  fields("M23", matrix.y.z);
  fields("M31", matrix.z.x);
  fields("M32", matrix.z.y);
  fields("M33", matrix.z.z);
}

}  // namespace tamrik::fixed
