/*
 * Writes a small structure as JSON and reads it back through one shared list of fields. ListFields
 * names each member once, and Serializer and Deserializer both work from it, so the written order
 * and the accepted names cannot drift apart. The tests cover the exact text, incomplete or
 * reordered input, and the path reported for a value that does not fit.
 */
#include <gmock/gmock.h>

#include "platform/base/error.h"
#include "platform/fixed/state/value_fields.h"

namespace tamrik::fixed {
namespace {

enum class Gear { Low, High };

struct Wheel {
  int id = 0;
  Vector2 hub{};
  bool operator==(const Wheel&) const = default;
};

struct Cart {
  std::optional<std::string> name;
  Fixed load;
  Gear gear = Gear::Low;
  std::vector<uint8_t> bells;
  std::vector<Wheel> wheels;
  bool operator==(const Cart&) const = default;
};

void ListFields(StateFields& fields, Cart& cart) {
  fields("name", cart.name);
  fields("load", cart.load);
  // The enum travels as its number, and the two bounds are what reading checks it against: 2 is
  // refused.
  fields.Ranged("gear", cart.gear, Gear::Low, Gear::High);
  // No member stands behind this value. It is written out, and on reading its type is still
  // checked although nothing is stored.
  fields.Derived("moving", false);
  fields("bells", cart.bells);
  // The vector becomes an object keyed by the wheel's id. The first function makes the key, the
  // second creates a wheel from a key on reading, and the third lists what is nested under it; the
  // id itself appears only as the key.
  fields.Map(
      "wheels", cart.wheels, [](Wheel& wheel) { return std::to_string(wheel.id); },
      [](std::string_view name) { return Wheel{std::stoi(std::string(name))}; },
      [&](Wheel& wheel) { fields("hub", wheel.hub); });
}

const Cart cart{
    "a \"cart\"\\\n", Fixed::Smallest(), Gear::High, {1, 255}, {{7, {0.5_fx, -1.5_fx}}}};

TEST(StateFields, OneListWritesRawValuesInOrderAndReadsThemBack) {
  const std::string text = Serializer(cart);
  // Fixed numbers appear as raw integers, so nothing is lost to decimal rounding: 0.5 is
  // 2147483648 and -1.5 is -6442450944.
  EXPECT_EQ(text, R"({"name":"a \"cart\"\\\u000a","load":-9223372036854775808,"gear":1,)"
                  R"("moving":false,"bells":[1,255],)"
                  R"("wheels":{"7":{"hub":{"x":2147483648,"y":-6442450944}}}})");
  Cart read;
  Deserializer(read, text);
  EXPECT_EQ(read, cart);
}

TEST(StateFields, MembersMayBeAbsentUnknownOrOutOfOrder) {
  // Starting from a filled cart shows which members survive: load, gear and wheels are absent from
  // the text and keep their values, while null clears the name and an empty array empties the
  // bells. The load inside the unknown "horse" must not reach the cart's own.
  Cart read = cart;
  Deserializer(read, R"( { "bells": [], "horse": {"load": 1}, "name": null } )");
  EXPECT_EQ(read, (Cart{std::nullopt, cart.load, cart.gear, {}, cart.wheels}));
}

TEST(StateFields, AValueThatDoesNotFitFailsAndIsNamed) {
  // The reported path joins member names, array positions counted from 0 and map keys, so /bells/1
  // is the second bell and /wheels/2 the wheel with key 2. The 100,000 nested arrays must end in
  // an ordinary error rather than exhaust the stack, and 9223372036854775808 is one more than a
  // signed 64-bit integer holds.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"load":1)", "malformed JSON"},
      {std::string(100000, '[') + std::string(100000, ']'), "at /: expected an object"},
      {R"({"load":0.5})", "at /load: expected an integer"},
      {R"({"load":9223372036854775808})", "at /load: expected an integer"},
      {R"({"gear":2})", "at /gear: 2 is out of the range 0 to 1"},
      {R"({"moving":0})", "at /moving: expected true or false"},
      {R"({"bells":[1,256]})", "at /bells/1: 256 is out of the range"},
      {R"({"bells":3})", "at /bells: expected an array"},
      {R"({"wheels":{"1":{},"2":{"hub":{"y":"up"}}}})", "at /wheels/2/hub/y: expected an integer"},
  };
  for (const auto& [text, message] : cases) {
    Cart read;
    EXPECT_THAT(([&read, &text = text] { Deserializer(read, text); }),
                testing::ThrowsMessage<Error>(testing::HasSubstr(message)));
  }
}

}  // namespace
}  // namespace tamrik::fixed
