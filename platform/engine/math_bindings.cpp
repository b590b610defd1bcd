/*
 * Declares the engine's math types to Lua, each as one chain of calls in which a description
 * belongs to the member before it. `DeclareMathTypes` runs the three groups: vectors, the
 * quaternion, then colours, rectangles, boxes and rays. The vectors share a template that declares
 * what is the same for any number of components. Most operations go straight to glm or the base
 * math helpers; the small functions here adapt argument order, units and defaults.
 */
#include "platform/engine/math_bindings.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/base/bounds.h"
#include "platform/base/json.h"
#include "platform/base/math.h"
#include "platform/base/text.h"
#include "platform/lua/declare.h"

namespace tamrik::engine {
namespace {

using lua::DeclareValue;

// The part common to two, three and four components. It returns the unfinished declaration, so
// that the caller can add the constructor and the remaining fields, which depend on the size.
template <class V>
lua::Declaration<V> DeclareVector(const char* name) {
  // `__mul` is declared for both orders because Lua uses the same metamethod for `v * 2` and `2 *
  // v`. `__eq` compares components exactly, so results of rounding may differ where they look
  // alike. `Lerp` from x = 2 to x = 6 at t = 0.25 gives 3, and at t = 1.5 gives 6.
  return DeclareValue<V>(name)
      .Field("x", &V::x)
      .Field("y", &V::y)
      .Property("magnitude", [](V v) { return glm::length(v); })
      .Describe("The length.")
      .Property("sqrMagnitude", [](V v) { return glm::dot(v, v); })
      .Describe("The length squared, cheaper to compare.")
      .Property("normalized", &Normalized<V>)
      .Describe("Of length 1 in the same direction; the zero vector for one shorter than 1e-5.")
      .StaticProperty("zero", [] { return V(0); })
      .StaticProperty("one", [] { return V(1); })
      .Static("Dot(a, b)", [](V a, V b) { return glm::dot(a, b); })
      .Static("Distance(a, b)", [](V a, V b) { return glm::distance(a, b); })
      .Static("Lerp(a, b, t)",
              [](V a, V b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); })
      .Describe("From `a` at t = 0 to `b` at t = 1; `t` is clamped to that range.")
      .Operator("__add", [](V a, V b) { return a + b; })
      .Operator("__sub", [](V a, V b) { return a - b; })
      .Operator("__mul", [](V v, float factor) { return v * factor; })
      .Operator("__mul", [](float factor, V v) { return v * factor; })
      .Operator("__div", [](V v, float divisor) { return v / divisor; })
      .Operator("__unm", [](V v) { return -v; })
      .Operator("__eq", [](V a, V b) { return a == b; })
      .Operator("__tostring",
                [](V v) {
                  std::string text;
                  // Each number brings what precedes it: "(1", then ", 2", then ", 3". The closing
                  // bracket follows the loop.
                  for (int i = 0; i < V::length(); ++i)
                    text += fmt::format("{}{}", i ? ", " : "(", v[i]);
                  return text + ")";
                })
      .Describe("As \"(1, 2, 3)\".");
}

void DeclareVectors() {
  DeclareVector<Vector2>("Engine.Vector2").Constructor<float, float>("(x, y)").Defaults(0, 0);

  // The cross product of (1, 0, 0) and (0, 1, 0) comes out as (0, 0, 1), which is `forward`.
  // Changing the sign of one of these axes would break that relation.
  DeclareVector<Vector3>("Engine.Vector3")
      .Constructor<float, float, float>("(x, y, z)")
      .Defaults(0, 0, 0)
      .Field("z", &Vector3::z)
      .StaticProperty("right", [] { return Vector3(1, 0, 0); })
      .StaticProperty("up", [] { return Vector3(0, 1, 0); })
      .StaticProperty("forward", [] { return Vector3(0, 0, 1); })
      .Describe("+z, away from the default camera: space is left-handed, y up.")
      .Static("Cross(a, b)", [](Vector3 a, Vector3 b) { return glm::cross(a, b); })
      .Describe("Perpendicular to both: Cross(right, up) is forward.");

  // `w` counts like any other component in the shared operations: the magnitude of (1, 1, 1, 1) is
  // 2.
  DeclareVector<Vector4>("Engine.Vector4")
      .Constructor<float, float, float, float>("(x, y, z, w)")
      .Defaults(0, 0, 0, 0)
      .Field("z", &Vector4::z)
      .Field("w", &Vector4::w);
}

void DeclareQuaternion() {
  using Q = Quaternion;
  // A factory, because scripts give `w` last while the C++ constructor is called with it first.
  // The defaults make the identity. Components are not scaled to length 1, and `Inverse` only
  // negates x, y and z, hence its condition. `__eq` compares components, so `q` and its negation
  // are unequal although they turn a vector the same way.
  DeclareValue<Q>("Engine.Quaternion")
      .Factory("(x, y, z, w)", [](float x, float y, float z, float w) { return Q(w, x, y, z); })
      .Defaults(0, 0, 0, 1)
      .Describe("The components themselves; `Euler` and `AngleAxis` make rotations from angles.")
      .Field("x", &Q::x)
      .Field("y", &Q::y)
      .Field("z", &Q::z)
      .Field("w", &Q::w)
      .Property("eulerAngles", &ToEulerAngles)
      .Describe("Degrees about x, y and z, applied z, then x, then y.")
      .StaticProperty("identity", [] { return noRotation; })
      .Static("Euler(degrees)", &FromEulerAngles)
      .Describe("Degrees about x, y and z (a vector or three numbers), applied z, then x, then y.")
      .Static("Euler(x, y, z)",
              [](float x, float y, float z) {
                // Goes through the same function as the vector form, so both apply the angles in
                // the same order.
                return FromEulerAngles({x, y, z});
              })
      .Static("AngleAxis(degrees, axis)",
              [](float degrees, Vector3 axis) {
                // glm wants radians and an axis of length 1. A turn of 90 degrees about (0, 1, 0)
                // takes (0, 0, 1) to (1, 0, 0).
                return glm::angleAxis(glm::radians(degrees), Normalized(axis));
              })
      .Describe("A turn of `degrees` about `axis`, which need not be of length 1.")
      .Static("LookRotation(forward, up)",
              [](Vector3 forward, std::optional<Vector3> up) {
                return LookRotation(forward, up.value_or(Vector3(0, 1, 0)));
              })
      .Describe(
          "Turns z toward `forward`, and y as near `up` (by default the world's up) as it can.")
      .Static("Inverse(rotation)", [](Q q) { return glm::conjugate(q); })
      .Describe("The turn back, for a rotation of length 1.")
      .Static("Slerp(a, b, t)",
              [](Q a, Q b, float t) { return glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f)); })
      .Describe(
          "Along the shortest arc, from `a` at t = 0 to `b` at t = 1; `t` is clamped to that "
          "range.")
      .Operator("__mul", [](Q a, Q b) { return a * b; })
      .Describe("`a * b` turns by `b`, then by `a`; `q * v` turns a vector.")
      .Operator("__mul", [](Q q, Vector3 v) { return q * v; })
      .Operator("__eq", [](Q a, Q b) { return a == b; })
      .Operator("__tostring",
                [](Q q) { return fmt::format("({}, {}, {}, {})", q.x, q.y, q.z, q.w); });
}

/// "#rrggbb" or "#rrggbbaa".
Color ColorFromHex(std::string_view text) {
  uint32_t bits = 0;
  const char* end = text.data() + text.size();
  // The length is checked before the first character is read, so an empty text is refused without
  // being indexed. Parsing must reach the end: "#12g456" stops at the "g" and is refused. Eight
  // digits just fit in 32 bits, so the number can't overflow.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#' ||
      std::from_chars(text.data() + 1, end, bits, 16).ptr != end) {
    throw Error("'{}' is not a colour like #rrggbb or #rrggbbaa", text);
  }
  // Without an alpha pair the colour is opaque: "#336699" becomes 0x336699ff, which puts the
  // channels in the same places for both lengths.
  if (text.size() == 7) bits = bits << 8 | 0xff;
  // Shifts the channel down to the lowest byte, then masks it. For 0x336699ff the bytes 51, 102,
  // 153 and 255 give 0.2, 0.4, 0.6 and 1.
  const auto channel = [&](int shift) { return static_cast<float>(bits >> shift & 0xff) / 255; };
  return {channel(24), channel(16), channel(8), channel(0)};
}

void DeclareRecords() {
  // A colour can come from four numbers, from a hex text, or from a template, where `Parsed` sees
  // the JSON first. Both text forms end in `ColorFromHex`, so they accept the same spellings and
  // fail with the same error.
  DeclareValue<Color>("Engine.Color")
      .Constructor<float, float, float, float>("(r, g, b, a)")
      .Defaults(1, 1, 1, 1)
      .Describe("Channels from 0 to 1; opaque white by default.")
      .Factory("(hex)", &ColorFromHex)
      .Describe("\"#rrggbb\" or \"#rrggbbaa\"; templates may write a colour as such a text too.")
      .Parsed([](Color& color, const Json& json, lua::Loader& loader) {
        if (json.is_string()) color = ColorFromHex(loader.ReadText(json));
        // False means that the JSON was not a text and that the colour is untouched.
        return json.is_string();
      })
      .Field("r", &Color::r)
      .Field("g", &Color::g)
      .Field("b", &Color::b)
      .Field("a", &Color::a)
      .Operator("__eq", [](Color a, Color b) { return a == b; });

  // With half-open edges, rectangles side by side never share a point: of (0, 0, 10, 10) and (10,
  // 0, 10, 10), only the second contains (10, 5).
  DeclareValue<Rect>("Engine.Rect")
      .Constructor<float, float, float, float>("(x, y, width, height)")
      .Defaults(0, 0, 0, 0)
      .Describe("(x, y) is the bottom left corner.")
      .Field("x", &Rect::x)
      .Field("y", &Rect::y)
      .Field("width", &Rect::width)
      .Field("height", &Rect::height)
      .Method("Contains(point)", &Rect::Contains)
      .Describe("Its left and bottom edges count, its right and top ones don't.")
      .Operator("__eq", [](Rect a, Rect b) { return a == b; });

  // Only the center and size are fields; the rest is worked out from them. A box at the origin of
  // size (2, 4, 6) has extents (1, 2, 3) and reaches from (-1, -2, -3) to (1, 2, 3). Unlike
  // `Rect`, touching counts here.
  DeclareValue<Bounds>("Engine.Bounds")
      .Constructor<Vector3, Vector3>("(center, size)")
      .Describe("An axis-aligned box; `extents` is half its size.")
      .Field("center", &Bounds::center)
      .Field("size", &Bounds::size)
      .Property("extents", &Bounds::Extents)
      .Property("min", &Bounds::Min)
      .Property("max", &Bounds::Max)
      .Method("Intersects(other)", &Bounds::Intersects)
      .Describe("True if the boxes overlap or touch.")
      .Operator("__eq", [](Bounds a, Bounds b) { return a == b; });

  DeclareValue<Ray>("Engine.Ray")
      .Factory("(origin, direction)",
               [](Vector3 origin, Vector3 direction) {
                 // Length 1 makes the argument of `GetPoint` a true distance: from the origin
                 // along (0, 0, 5), `GetPoint(3)` is (0, 0, 3), not (0, 0, 15).
                 return Ray{origin, Normalized(direction)};
               })
      .Describe("The direction is scaled to length 1.")
      .Field("origin", &Ray::origin)
      .Field("direction", &Ray::direction)
      .Method("GetPoint(distance)",
              [](Ray ray, float distance) { return ray.origin + ray.direction * distance; })
      .Describe("The point that far along the ray.");
}

}  // namespace

void DeclareMathTypes() {
  DeclareVectors();
  DeclareQuaternion();
  DeclareRecords();
}

}  // namespace tamrik::engine
