/*
 * Offers the fixed-point number, vectors and quaternion to Lua as `FixedPoint`, while the
 * arithmetic itself stays in `platform/fixed`. Numbers and the 2D and 3D vectors share one set of
 * operators, and the types with components share `DeclareComponents`, which picks members by what
 * compiles for the type. Script and JSON numbers both enter through `FromScriptNumber`, so the
 * same number gives the same bits either way. No state is kept here, and the quoted names are what
 * scripts depend on.
 */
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

// For reading only: a double has 53 significant bits for a 64-bit raw value, and ten digits show
// fewer still. `Number(0.1)`, raw 429496729, prints as 0.09999999986, and 1000 and 1000 + 2^-32
// both print as 1000, so equal texts do not prove equal numbers.
std::string Describe(Fixed number) { return fmt::format("{:.10g}", number.ToDouble()); }

template <class... Rest>
std::string DescribeTuple(Fixed first, Rest... rest) {
  // The first component stands outside the fold, so a comma comes before each of the others but
  // not before it: 1, 2.5 and -3 give "(1, 2.5, -3)".
  return (("(" + Describe(first)) + ... + (", " + Describe(rest))) + ")";
}

/// The same lines for all that can be added and subtracted.
template <class T>
lua::Declaration<T> DeclareArithmetic(const char* name) {
  // The factor and the divisor are a `Fixed` for every `T`, so these operators scale a vector but
  // do not multiply two. Lambdas stand in for functions such as `Abs`, which are overloaded by
  // type and so have no single address. `Lerp` clamps `t` before it multiplies: from 2 to 6, t =
  // 0.25 gives 3 and t = 1.5 gives 6. The declaration is returned so that the caller can go on
  // adding to it.
  return lua::DeclareValue<T>(name)
      .Operator("__add", [](T a, T b) { return a + b; })
      .Operator("__sub", [](T a, T b) { return a - b; })
      .Operator("__mul", [](T a, Fixed b) { return a * b; })
      .Describe("Arithmetic wraps instead of trapping; a product is rounded toward minus infinity.")
      .Operator("__div", [](T a, Fixed b) { return a / b; })
      .Describe(
          "A quotient is rounded toward zero; dividing by zero gives the largest number, never an "
          "error.")
      .Operator("__unm", [](T a) { return -a; })
      .Operator("__eq", [](T a, T b) { return a == b; })
      .Static("Abs(value)", [](T value) { return Abs(value); })
      .Static("Min(a, b)", [](T a, T b) { return Min(a, b); })
      .Static("Max(a, b)", [](T a, T b) { return Max(a, b); })
      .Static("Lerp(a, b, t)", [](T a, T b, Fixed t) { return a + (b - a) * Clamp(t, 0, 1); })
      .Describe("From `a` at t = 0 to `b` at t = 1; `t` is clamped to that range.")
      .StaticProperty("Zero", [] { return T(); });
}

void DeclareNumber() {
  // The ways to make a number differ in the last bits: `FromRaw(429496729)` equals `Number(0.1)`,
  // while `FromFloat(0.1)` has the raw value 429496736. The `(value)` factory can return its
  // argument unchanged because it is already a `Fixed` when the lambda gets it. Functions passed
  // by address, such as `Clamp`, need to stay without a second overload, which would make the
  // address ambiguous.
  DeclareArithmetic<Fixed>("FixedPoint.Number")
      .DescribeType(
          "A Q31.32 number, whose raw value is a 64-bit integer: the same calculation gives the "
          "same bits on every machine. A plain Lua number stands in for one wherever it is asked "
          "for, converted as `Number(value)` does.")
      .TakesNumbers<&FromScriptNumber>()
      .Parsed([](Fixed& number, const Json& json, lua::Loader& loader) {
        // Takes the same cut as a number from a script: 0.5 becomes raw 2147483648. One that does
        // not fit throws here; the lambda does not return false for it.
        number = FromScriptNumber(loader.ReadNumber(json));
        return true;
      })
      .Factory("(value)", [](Fixed value) { return value; })
      .Defaults(0)
      .Describe(
          "From a Lua number: its exact value cut toward zero, without going through single "
          "precision, so `Number(0.1)` is the decimal 0.1 as nearly as 32 fraction bits allow. "
          "What does not fit is an error.")
      .Static("FromRaw(raw)", &Fixed::FromRaw)
      .Describe("The number raw / 2^32; the way to write a constant that peers share.")
      .Static("FromInt(whole)", [](int32_t whole) { return Fixed(whole); })
      .Describe("Exact, for a 32-bit integer; one beyond that range is an error.")
      .Static("FromFloat(value)", &Fixed::FromFloat)
      .Describe(
          "Through single precision, then cut toward zero, so `FromFloat(0.1)` is not "
          "`Number(0.1)`. What does not fit gives the nearest that does, and NaN gives 0.")
      .Property("Raw", &Fixed::Raw)
      .Describe("The number times 2^32, as an integer.")
      .Method("ToInt()", &Fixed::ToInt)
      .Describe("Rounded toward minus infinity.")
      .Method("ToFloat()", &Fixed::ToFloat)
      .Describe("For showing only: floats may differ between machines.")
      .StaticProperty("One", [] { return Fixed(1); })
      .StaticProperty("MaxValue", &Fixed::Largest)
      .Describe("Just under 2^31.")
      .StaticProperty("MinValue", &Fixed::Smallest)
      .Describe("−2^31.")
      .StaticField("Pi", &fixed::pi)
      .Static("Clamp(value, low, high)", &fixed::Clamp)
      .Describe("`low` wins if the bounds cross.")
      .Static("Sign(value)", &fixed::Sign)
      .Describe("-1, 0 or 1.")
      .Static("Floor(value)", &fixed::Floor)
      .Describe("Toward minus infinity.")
      .Static("Sqrt(value)", &fixed::Sqrt)
      .Describe("Rounded down; 0 for a negative number.")
      .Static("Sin(radians)", &fixed::Sin)
      .Describe("Exact to within 1e-6, as are the other trigonometric functions.")
      .Static("Cos(radians)", &fixed::Cos)
      .Static("Asin(sine)", &fixed::Asin)
      .Describe("Arguments beyond -1 and 1 count as those.")
      .Static("Acos(cosine)", &fixed::Acos)
      .Describe("Arguments beyond -1 and 1 count as those.")
      .Static("Atan2(y, x)", &fixed::Atan2)
      .Describe("The angle from the x axis to (x, y), from −π to π; 0 for the origin.")
      .Static("ToRadians(degrees)", &fixed::ToRadians)
      .Static("ToDegrees(radians)", &fixed::ToDegrees)
      .Operator("__mod", [](Fixed a, Fixed b) { return a % b; })
      .Describe("Has the sign of `a`; 0 when `b` is 0.")
      .Operator("__lt", [](Fixed a, Fixed b) { return a < b; })
      .Operator("__le", [](Fixed a, Fixed b) { return a <= b; })
      .Operator("__tostring", &Describe)
      .Describe("The value with up to ten significant digits.");
}

/// Components answer to both cases: `Simulation` writes `X`, and `FrameSync` and JSON write `x`.
template <class T>
void DeclareComponents() {
  // Both spellings are bound to one member, so a write through `X` is read back through `x`.
  auto type = lua::Extend<T>();
  type.Field("x", &T::x).Transient("X", &T::x).Describe("The same as `x`.");
  type.Field("y", &T::y).Transient("Y", &T::y).Describe("The same as `y`.");
  // The test depends on `T`, so for `Vector2` it is merely false, and the branch is dropped
  // instead of failing to compile.
  if constexpr (requires { &T::z; }) {
    type.Field("z", &T::z).Transient("Z", &T::z).Describe("The same as `z`.");
  }
  if constexpr (requires { &T::w; }) {
    type.Field("w", &T::w).Transient("W", &T::w).Describe("The same as `w`.");
  }
  // `raw_sum.h` gives the overloads for `Vector3`, `Vector4` and `Quaternion`. Without that
  // include the test would turn false and the method would vanish with no compile error. The sum
  // ignores order: (1, 2, 3) and (3, 2, 1) both hash to 6 × 2^32 = 25769803776, so equal hashes do
  // not mean equal values.
  if constexpr (requires { GetHash(std::declval<T>()); }) {
    type.Method("GetHash()", [](T value) { return GetHash(value); })
        .Describe("A hash of the raw components.");
  }
  // The engine type is deduced from the `ToEngine` overload, which keeps the two directions
  // paired. The way back is not exact: an engine component of 0.1 comes in as raw 429496736, not
  // the 429496729 of `Number(0.1)`.
  if constexpr (requires { ToEngine(std::declval<T>()); }) {
    using EngineType = decltype(ToEngine(T()));
    type.Method("ToEngine()", [](T value) { return ToEngine(value); })
        .Describe("The engine's float value, for showing.")
        .Static("FromEngine(value)", [](EngineType value) { return ToFixed(value); })
        .Describe("Each component through single precision, then cut toward zero.");
  }
}

template <class V>
lua::Declaration<V> DeclareVector(const char* name) {
  DeclareComponents<V>();
  // `DeclareArithmetic` covers `v * 2`; this overload adds `2 * v`. `Cross` has no fixed return
  // type because it gives a number in 2D and a vector in 3D.
  return DeclareArithmetic<V>(name)
      .Operator("__mul", [](Fixed factor, V v) { return v * factor; })
      .Method("Length()", [](V v) { return Length(v); })
      .Method("LengthSquared()", [](V v) { return LengthSquared(v); })
      .Method("Normalized()", [](V v) { return Normalized(v); })
      .Describe("Of length 1; the zero vector stays zero.")
      .Static("Distance(a, b)", [](V a, V b) { return Length(a - b); })
      .Static("Dot(a, b)", [](V a, V b) { return Dot(a, b); })
      .Static("Cross(a, b)", [](V a, V b) { return Cross(a, b); })
      .Describe("In 3D the vector perpendicular to both; in 2D the number a.x·b.y − a.y·b.x.");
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

  // `Vector4` does not pass through `DeclareArithmetic`, so scripts can build, compare, hash and
  // print one but not add or scale it.
  DeclareComponents<V4>();
  lua::DeclareValue<V4>("FixedPoint.Vector4")
      .Constructor<Fixed, Fixed, Fixed, Fixed>("(x, y, z, w)")
      .Defaults(0, 0, 0, 0)
      .Operator("__eq", [](V4 a, V4 b) { return a == b; })
      .Operator("__tostring", [](V4 v) { return DescribeTuple(v.x, v.y, v.z, v.w); });
}

void DeclareQuaternion() {
  DeclareComponents<Q>();
  // The default w of 1 makes `Quaternion()` the turn that changes nothing; four zeros would
  // describe no turn at all.
  lua::DeclareValue<Q>("FixedPoint.Quaternion")
      .Constructor<Fixed, Fixed, Fixed, Fixed>("(x, y, z, w)")
      .Defaults(0, 0, 0, 1)
      .StaticProperty("Identity", [] { return Q(); })
      .Static("FromAxisAngle(axis, radians)",
              [](V3 axis, Fixed angle) {
                // Scaling the axis first makes (0, 2, 0) and (0, 1, 0) give the same turn. The
                // outer call takes out the small error in length that rounded products leave.
                return Normalized(Q::FromAxisAngle(Normalized(axis), angle));
              })
      .Describe("A turn of `radians` about `axis`, which need not be of length 1.")
      .Static("Euler(degrees)", &Q::FromEulerAngles)
      .Describe("Degrees about x, y and z (a vector or three numbers), applied z, then x, then y.")
      .Static("Euler(x, y, z)",
              [](Fixed x, Fixed y, Fixed z) {
                // Packs the angles for the function behind the vector form, so both forms agree to
                // the last bit.
                return Q::FromEulerAngles({x, y, z});
              })
      .Method("EulerAngles()", &fixed::ToEulerAngles)
      .Describe("The inverse of `Euler`, each angle from -180 to 180.")
      .Method("Conjugate()", &fixed::Conjugate)
      .Describe("The turn back, for a quaternion of length 1.")
      .Method("Normalized()", [](Q q) { return Normalized(q); })
      .Describe("Of length 1; a zero quaternion gives `Identity`.")
      .Operator("__mul", [](Q a, Q b) { return a * b; })
      .Describe("`a * b` turns by `b`, then by `a`; `q * v` turns a vector.")
      .Operator("__mul", [](Q q, V3 v) { return q * v; })
      .Operator("__eq", [](Q a, Q b) { return a == b; })
      .Operator("__tostring", [](Q q) { return DescribeTuple(q.x, q.y, q.z, q.w); });
}

}  // namespace

void DeclareFixedPointTypes() {
  // Later declarers build on the types of earlier ones: vectors are made of numbers, and
  // quaternions take and turn 3D vectors.
  DeclareNumber();
  DeclareVectors();
  DeclareQuaternion();
}

}  // namespace tamrik
