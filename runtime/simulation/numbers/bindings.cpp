#include "runtime/simulation/numbers/bindings.h"

#include "platform/base/json.h"
#include "platform/fixed/trigonometry.h"
#include "platform/lua/declare.h"
#include "runtime/simulation/numbers/conversions.h"
#include "runtime/simulation/numbers/raw_sum.h"

namespace tamrik {
namespace {

using fixed::Fixed;
using V2 = fixed::Vector2;
using V3 = fixed::Vector3;
using V4 = fixed::Vector4;
using Q = fixed::Quaternion;

std::string Describe(Fixed number) { return fmt::format("{:.10g}", number.ToDouble()); }

template <class... Rest>
std::string DescribeTuple(Fixed first, Rest... rest) {
  return (("(" + Describe(first)) + ... + (", " + Describe(rest))) + ")";
}

/// The same lines for all that can be added and subtracted.
template <class T>
lua::Declaration<T> DeclareArithmetic(const char* name) {
  return lua::DeclareValue<T>(name)
      .Operator("__add", [](T a, T b) { return a + b; })
      .Operator("__sub", [](T a, T b) { return a - b; })
      .Operator("__mul", [](T a, Fixed b) { return a * b; })
      .Operator("__div", [](T a, Fixed b) { return a / b; })
      .Operator("__unm", [](T a) { return -a; })
      .Operator("__eq", [](T a, T b) { return a == b; })
      .Static("Abs(value)", [](T value) { return Abs(value); })
      .Static("Min(a, b)", [](T a, T b) { return Min(a, b); })
      .Static("Max(a, b)", [](T a, T b) { return Max(a, b); })
      .Static("Lerp(a, b, t)", [](T a, T b, Fixed t) { return a + (b - a) * Clamp(t, 0, 1); })
      .StaticProperty("Zero", [] { return T(); });
}

void DeclareNumber() {
  DeclareArithmetic<Fixed>("FixedPoint.Number")
      .TakesNumbers<&FromScriptNumber>()
      .Parsed([](Fixed& number, const Json& json, lua::Loader& loader) {
        number = FromScriptNumber(loader.ReadNumber(json));
        return true;
      })
      .Factory("(value)", [](Fixed value) { return value; })
      .Defaults(0)
      .Static("FromRaw(raw)", &Fixed::FromRaw)
      .Static("FromInt(whole)", [](int32_t whole) { return Fixed(whole); })
      .Static("FromFloat(value)", &Fixed::FromFloat)
      .Property("Raw", &Fixed::Raw)
      .Method("ToInt()", &Fixed::ToInt)
      .Method("ToFloat()", &Fixed::ToFloat)
      .StaticProperty("One", [] { return Fixed(1); })
      .StaticProperty("MaxValue", &Fixed::Largest)
      .StaticProperty("MinValue", &Fixed::Smallest)
      .StaticField("Pi", &fixed::pi)
      .Static("Clamp(value, low, high)", &fixed::Clamp)
      .Static("Sign(value)", &fixed::Sign)
      .Static("Floor(value)", &fixed::Floor)
      .Static("Sqrt(value)", &fixed::Sqrt)
      .Static("Sin(radians)", &fixed::Sin)
      .Static("Cos(radians)", &fixed::Cos)
      .Static("Asin(sine)", &fixed::Asin)
      .Static("Acos(cosine)", &fixed::Acos)
      .Static("Atan2(y, x)", &fixed::Atan2)
      .Static("ToRadians(degrees)", &fixed::ToRadians)
      .Static("ToDegrees(radians)", &fixed::ToDegrees)
      .Operator("__mod", [](Fixed a, Fixed b) { return a % b; })
      .Operator("__lt", [](Fixed a, Fixed b) { return a < b; })
      .Operator("__le", [](Fixed a, Fixed b) { return a <= b; })
      .Operator("__tostring", &Describe);
}

/// Components answer to both cases: `Simulation` writes `X`, and `FrameSync` and JSON write `x`.
template <class T>
void DeclareComponents() {
  auto type = lua::Extend<T>();
  type.Field("x", &T::x).Transient("X", &T::x).Field("y", &T::y).Transient("Y", &T::y);
  if constexpr (requires { &T::z; }) type.Field("z", &T::z).Transient("Z", &T::z);
  if constexpr (requires { &T::w; }) type.Field("w", &T::w).Transient("W", &T::w);
  if constexpr (requires { GetHash(std::declval<T>()); }) {
    type.Method("GetHash()", [](T value) { return GetHash(value); });
  }
  if constexpr (requires { ToEngine(std::declval<T>()); }) {
    using EngineType = decltype(ToEngine(T()));
    type.Method("ToEngine()", [](T value) { return ToEngine(value); })
        .Static("FromEngine(value)", [](EngineType value) { return ToFixed(value); });
  }
}

template <class V>
lua::Declaration<V> DeclareVector(const char* name) {
  DeclareComponents<V>();
  return DeclareArithmetic<V>(name)
      .Operator("__mul", [](Fixed factor, V v) { return v * factor; })
      .Method("Length()", [](V v) { return Length(v); })
      .Method("LengthSquared()", [](V v) { return LengthSquared(v); })
      .Method("Normalized()", [](V v) { return Normalized(v); })
      .Static("Distance(a, b)", [](V a, V b) { return Length(a - b); })
      .Static("Dot(a, b)", [](V a, V b) { return Dot(a, b); })
      .Static("Cross(a, b)", [](V a, V b) { return Cross(a, b); });
}

void DeclareVectors() {
  DeclareVector<V2>("FixedPoint.Vector2")
      .Constructor<Fixed, Fixed>("(x, y)")
      .Defaults(0, 0)
      .Operator("__tostring", [](V2 v) { return DescribeTuple(v.x, v.y); });

  DeclareVector<V3>("FixedPoint.Vector3")
      .Constructor<Fixed, Fixed, Fixed>("(x, y, z)")
      .Defaults(0, 0, 0)
      .Operator("__tostring", [](V3 v) { return DescribeTuple(v.x, v.y, v.z); });

  DeclareComponents<V4>();
  lua::DeclareValue<V4>("FixedPoint.Vector4")
      .Constructor<Fixed, Fixed, Fixed, Fixed>("(x, y, z, w)")
      .Defaults(0, 0, 0, 0)
      .Operator("__eq", [](V4 a, V4 b) { return a == b; })
      .Operator("__tostring", [](V4 v) { return DescribeTuple(v.x, v.y, v.z, v.w); });
}

void DeclareQuaternion() {
  DeclareComponents<Q>();
  lua::DeclareValue<Q>("FixedPoint.Quaternion")
      .Constructor<Fixed, Fixed, Fixed, Fixed>("(x, y, z, w)")
      .Defaults(0, 0, 0, 1)
      .StaticProperty("Identity", [] { return Q(); })
      .Static("FromAxisAngle(axis, radians)",
              [](V3 axis, Fixed angle) {
                return Normalized(Q::FromAxisAngle(Normalized(axis), angle));
              })
      .Static("Euler(degrees)", &Q::FromEulerAngles)
      .Static("Euler(x, y, z)",
              [](Fixed x, Fixed y, Fixed z) {
                return Q::FromEulerAngles({x, y, z});
              })
      .Method("EulerAngles()", &fixed::ToEulerAngles)
      .Method("Conjugate()", &fixed::Conjugate)
      .Method("Normalized()", [](Q q) { return Normalized(q); })
      .Operator("__mul", [](Q a, Q b) { return a * b; })
      .Operator("__mul", [](Q q, V3 v) { return q * v; })
      .Operator("__eq", [](Q a, Q b) { return a == b; })
      .Operator("__tostring", [](Q q) { return DescribeTuple(q.x, q.y, q.z, q.w); });
}

}  // namespace

void DeclareFixedPointTypes() {
  DeclareNumber();
  DeclareVectors();
  DeclareQuaternion();
}

}  // namespace tamrik
