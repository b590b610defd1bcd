/*
 * Tests the Lua module "pb", which loads protobuf descriptor sets and converts between Lua tables
 * and wire bytes. Message types are written here as descriptor text, turned into a serialised set
 * by Define and handed to Lua as a global string. The checks themselves are Lua chunks, where a
 * failed assert raises an error. All chunks of one test share one State, so globals such as pb and
 * fails carry over from the constructor.
 */
#include <gmock/gmock.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/text_format.h>

#include "platform/lua/convert.h"
#include "platform/lua/modules/modules.h"
#include "platform/lua/state.h"

namespace tamrik::lua {
namespace {

// The set is awkward on purpose of coverage: hero.proto comes before the item.proto it depends on,
// and timestamp.proto is not in the set at all. Hero is proto3, while Item, with no syntax given,
// is proto2 and so can have a required field and a default value of 1.
constexpr const char* gameTypes = R"(
file { name: "hero.proto" package: "game" syntax: "proto3"
       dependency: ["item.proto", "google/protobuf/timestamp.proto"]
  enum_type { name: "Side" value { name: "RED" number: 0 } value { name: "BLUE" number: 1 } }
  message_type { name: "Hero"
    field { name: "id" number: 1 type: TYPE_INT32 }
    field { name: "name" number: 2 type: TYPE_STRING }
    field { name: "path" number: 3 type: TYPE_SINT64 label: LABEL_REPEATED }
    field { name: "side" number: 4 type_name: "Side" }
    field { name: "bag" number: 5 type_name: "BagEntry" label: LABEL_REPEATED }
    field { name: "friend" number: 6 type_name: "Hero" }
    field { name: "gold" number: 7 type: TYPE_UINT64 }
    field { name: "speed" number: 8 type: TYPE_FLOAT oneof_index: 0 }
    field { name: "resting" number: 9 type: TYPE_BOOL oneof_index: 0 }
    field { name: "face" number: 10 type: TYPE_BYTES }
    field { name: "born" number: 11 type_name: ".google.protobuf.Timestamp" }
    oneof_decl { name: "state" }
    nested_type { name: "BagEntry" options { map_entry: true }
      field { name: "key" number: 1 type: TYPE_STRING }
      field { name: "value" number: 2 type_name: "Item" } } } }
file { name: "item.proto" package: "game"
  message_type { name: "Item"
    field { name: "kind" number: 1 type: TYPE_UINT32 label: LABEL_REQUIRED }
    field { name: "count" number: 2 type: TYPE_INT32 default_value: "1" } } })";

class ProtobufModule : public testing::Test {
 protected:
  ProtobufModule() {
    // The module has to be registered before the chunk below can require it, and gameTypes defined
    // before that chunk loads it.
    state.AddModule("pb", OpenProtobufModule);
    Define("gameTypes", gameTypes);
    // The helper fails calls a function in protected mode and wants an error that contains the
    // given words. The final true makes find search for plain text, so dots and quotes in a
    // message need no escaping.
    Run(R"(pb = require "pb"
           assert(pb.load(gameTypes))
           function fails(problem, ...)
             local succeeded, message = pcall(...)
             assert(not succeeded and message:find(problem, 1, true), message)
           end)");
  }

  // ASSERT_TRUE needs a function that returns void and leaves only Define, not the test that
  // called it.
  void Define(const char* global, const char* descriptorText) {
    google::protobuf::FileDescriptorSet set;
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(descriptorText, &set));
    // The serialised set may contain zero bytes, which a Lua string can hold.
    state.Globals().Set(global, set.SerializeAsString());
  }

  // The leading "=" makes Lua show the chunk's name in error messages as it stands.
  void Run(std::string_view chunk) { state.Run(chunk, "=test"); }

  State state;
};

TEST_F(ProtobufModule, WritesAndReadsTheWireFormat) {
  // Encoding is compared byte for byte, so the order of map entries matters: a comes before b,
  // although a Lua table has no order of its own. The enum goes in by name and comes out as the
  // number 1, and gold = -1 survives the trip through an unsigned 64-bit field. Decoding skips an
  // unknown field at the end and accepts the type name with a leading dot. In the friend, plain
  // fields that were not sent read as their defaults, but an unset message or oneof member reads
  // as nil.
  Run(R"(
    local bytes = "\x08\x96\x01" .. "\x12\x03中" .. "\x1a\x02\x01\x02" .. "\x20\x01"
               .. "\x2a\x07\x0a\x01a\x12\x02\x08\x07" .. "\x2a\x07\x0a\x01b\x12\x02\x08\x09"
               .. "\x32\x02\x48\x00" .. "\x38" .. ("\xff"):rep(9) .. "\x01" .. "\x45\0\0\xc0\x3f"
               .. "\x52\x02\0\xff" .. "\x5a\x02\x08\x05"
    assert(bytes == pb.encode("game.Hero", {
      id = 150, name = "中", path = {-1, 1}, side = "BLUE", bag = {b = {kind = 9}, a = {kind = 7}},
      friend = {resting = false}, gold = -1, speed = 1.5, face = "\0\xff", born = {seconds = 5}}))

    local hero = pb.decode(".game.Hero", bytes .. "\xf8\x01\x01")  -- With a field of a later day.
    assert(hero.id == 150 and hero.name == "中" and hero.path[1] == -1 and hero.path[2] == 1)
    assert(hero.side == 1 and hero.bag.b.kind == 9 and hero.gold == -1 and hero.speed == 1.5)
    assert(hero.face == "\0\xff" and hero.born.seconds == 5 and hero.bag.a.count == 1)

    local friend = hero.friend
    assert(friend.id == 0 and friend.name == "" and #friend.path == 0 and next(friend.bag) == nil)
    assert(friend.resting == false and friend.speed == nil and friend.friend == nil)
  )");
}

TEST_F(ProtobufModule, NamesWhatItCannotEncodeAndGivesNilForWhatItCannotDecode) {
  // Faulty tables and unknown type names raise an error, while faulty bytes give nil and a
  // message, so callers can handle bad data without a protected call. Each key of the first table
  // is a piece of the message expected for its value. The number 1 << 31 is one more than the
  // largest int32, and the loop table checks that a message containing itself ends in an error and
  // not in endless recursion.
  Run(R"(
    local loop = {}
    loop.friend = loop
    for problem, hero in pairs {
      ["game.Hero.id: integer expected"] = {friend = {id = 1.5}},
      ["game.Hero.id: 2147483648 is not between"] = {id = 1 << 31},
      ["game.Hero.path: table expected"] = {path = 1},
      ["not UTF-8"] = {name = "\xff"},
      ["GREEN is not a game.Side"] = {side = "GREEN"},
      ["has no field 'nmae'"] = {nmae = "x"},
      ["game.Hero.state is given more than one"] = {speed = 1, resting = true},
      ["kind"] = {bag = {a = {}}},
      ["holds itself"] = loop,
    } do fails(problem, pb.encode, "game.Hero", hero) end
    fails("table expected", pb.encode, "game.Hero")
    fails("no message type 'Hero'", pb.decode, "Hero", "")

    for _, bytes in ipairs {"\x08", "\x12\x05a", "\x12\x01\xff", "\x2a\x02\x12\x00"} do
      local hero, problem = pb.decode("game.Hero", bytes)
      assert(hero == nil and problem:find("game.Hero"))
    end
  )");
}

TEST_F(ProtobufModule, LoadsASetWholeOrNotAtAll) {
  // The first file is valid by itself and the second depends on a file that does not exist. Type A
  // must therefore stay unknown after the failed load.
  Define("broken", R"(file { name: "a.proto" message_type { name: "A" } }
                      file { name: "b.proto" dependency: "absent.proto" })");
  // This file depends on hero.proto from the set that the constructor loaded, so a later set can
  // build on an earlier one.
  Define("later", R"(file { name: "team.proto" dependency: "hero.proto" message_type {
                       name: "Team" field { name: "lead" number: 1 type_name: "game.Hero" } } })");
  // Loading gameTypes a second time must succeed and leave Team, which refers to game.Hero,
  // usable.
  Run(R"(
    fails("not a descriptor set", pb.load, "syntax = 'proto3';")
    fails("absent.proto", pb.load, broken)
    fails("no message type", pb.encode, "A", {})
    assert(pb.load(later) and pb.load(gameTypes))
    assert(pb.encode("Team", {lead = {id = 1}}) == "\x0a\x02\x08\x01")
  )");
}

}  // namespace
}  // namespace tamrik::lua
