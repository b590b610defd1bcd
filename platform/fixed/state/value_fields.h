#pragma once

#include "platform/fixed/matrix3.h"
#include "platform/fixed/quaternion.h"
#include "platform/fixed/state/state_fields.h"
#include "platform/fixed/vector2.h"
#include "platform/fixed/vector3.h"

namespace tamrik::fixed {

void ListFields(StateFields& fields, Vector2& vector);
void ListFields(StateFields& fields, Vector3& vector);
void ListFields(StateFields& fields, Quaternion& rotation);

/// "M11" to "M33": the row, then the column.
void ListFields(StateFields& fields, Matrix3& matrix);

}  // namespace tamrik::fixed
