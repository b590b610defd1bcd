/*
 * Merges a part's skeleton JSON into a body's and compares the resulting document, or the error,
 * with what is expected. The fixture holds body, part and draw order in one JSON value, which
 * Merged reads afresh at each call, so a test can damage a single place in it and merge again.
 */
#include "runtime/skeletal/composition/body_document.h"

#include <gmock/gmock.h>

#include "tests/support/log_capture.h"

namespace tamrik {
namespace {

using testing::ElementsAre;

class Merging : public testing::Test {
 protected:
  Json Merged() {
    PartFilter filter;
    filter.Set({"hat", "plume"});
    BodyDocument document(ParseJson(R"({"skeleton": {"hash": "current"}})"), inputs["body"]);
    document.Merge(inputs["part"], filter, inputs["order"]);
    return ParseJson(document.Text());
  }

  test::LogCapture log;
  Json inputs = ParseJson(R"({
    "body": {
      "animations": {"walk": {"bones": {"hat_peg": "body's"}, "slots": {}}},
      "skeleton": {"hash": "body"}, "events": {}, "path": [], "ik": [],
      "bones": [{"name": "root"}, {"name": "hat_peg"}, {"name": "head"}],
      "slots": [{"name": "head"}, {"name": "hat_band", "bone": "body's"}],
      "skins": [{"name": "default", "attachments": {"head": {"head": {}}, "hat_band": {"old": {}}}}]},
    "part": {
      "bones": [{"name": "hat_root"}, {"name": "tail"}, {"name": "head", "x": 1}, {"name": "hat_peg", "x": 2}],
      "slots": [{"name": "hat"}, {"name": "hat_band", "bone": "part's"}, {"name": "tail"}],
      "skins": [{"attachments": {
        "hat": {"hat": {"x": 1}},
        "hat_band": {"hat_band": {}},
        "hat_brim": {"hat_red": {}},
        "hat_box": {"hat_box": {"type": "boundingbox"}},
        "plume": {"plume": {"type": "mesh", "uvs": [0, 0], "vertices": [1, 0]}},
        "tail": {"tail": {}},
        "head": {"hat_red": {"type": "mesh", "uvs": [0, 0, 1, 1],
                             "vertices": [3, 9,0,0,1, 1,0,0,1, 0,0,0,1,  1, 3,0,0,1]},
                 "other": {"type": "mesh", "uvs": [0, 0], "vertices": [1, 0,0,0,1]}}}}],
      "animations": {"jump": {}, "walk": {
        "bones": {"hat_peg": "part's", "hat_root": "part's", "tail": "part's"},
        "slots": {"hat": "part's"}, "deform": {"hat": "part's"}}}},
    "order": {"head": 5, "hat": -1.5, "hat_band": 2.9}})");
};

// Bones in the filter replace the body's in place or go to the end, so hat_peg stays second and
// hat_root becomes fourth. For slots and animation entries that both sides have, the body's wins.
// Sorting by draw order puts hat (-1.5) before hat_band (2.9) and head (5). The animation jump is
// dropped because the body has none of that name, and transform is added empty.
TEST_F(Merging, TakesWhatTheFilterNamesAndKeepsSevenSections) {
  // Objects compare member by member, in order.
  EXPECT_EQ(Merged(), ParseJson(R"({
    "skeleton": {"hash": "current"},
    "bones": [{"name": "root"}, {"name": "hat_peg", "x": 2}, {"name": "head"}, {"name": "hat_root"}],
    "slots": [{"name": "hat"}, {"name": "hat_band", "bone": "body's"}, {"name": "head"}],
    "ik": [],
    "transform": [],
    "skins": [{"name": "default", "attachments": {
      "head": {"hat_red": {"type": "mesh", "uvs": [0, 0, 1, 1],
                           "vertices": [3, 9,0,0,1, 1,0,0,1, 3,0,0,1,  1, 1,0,0,1]},
               "other": {"type": "mesh", "uvs": [0, 0], "vertices": [1, 3,0,0,1]}},
      "hat_band": {"old": {}},
      "hat": {"hat": {"x": 1}},
      "plume": {"plume": {"type": "mesh", "uvs": [0, 0], "vertices": [1, 0]}}}}],
    "animations": {"walk": {"bones": {"hat_peg": "body's", "hat_root": "part's"},
                            "slots": {"hat": "part's"}}}})"));
  // Weighted vertices name bones by index, which must be translated from the part's list to the
  // merged one: hat_root goes from 0 to 3, hat_peg from 3 to 1. Index 9 is outside the part's list
  // and 1 is tail, which was not merged; both are logged and keep their number. The plume has as
  // many vertex numbers as uvs, so it is unweighted and its 1 is a coordinate.
  EXPECT_THAT(log.Errors(), ElementsAre("AttName:hat_red, partBoneMap Cannot find boneIdx = 9",
                                        "AttName:hat_red, rawBoneMap Cannot find boneName = tail"));
}

// The vertex list announces two bones, which takes 1 + 2 * 4 = 9 numbers, but holds five. Draw
// orders lose their fraction, so 2.1 collides with the 2.9 of hat_band at position 2.
TEST_F(Merging, FailsOnWhatIsMissingOrMalformed) {
  const struct {
    const char *where, *value, *message;
  } cases[] = {
      {"/body/ik", "null", "body.ik is missing"},
      {"/body/bones", "{}", "body.bones must be a list"},
      {"/body/skins", "[]", "body.skins is empty"},
      {"/body/animations/walk/slots", "null", "body.animations.walk.slots is missing"},
      {"/part/slots", "null", "part.slots is missing"},
      {"/part/skins/0/attachments", "null", "part.skins[0].attachments is missing"},
      {"/part/skins/0/attachments/hat", "3", "attachments.hat must be an object"},
      {"/part/skins/0/attachments/head/other/vertices", "[2, 0,0,0,1]",
       "in the middle of a vertex"},
      {"/part/animations/walk", "null", "part.animations.walk is missing"},
      {"/order/hat", "null", "drawOrder.hat is missing"},
      {"/order/hat", "2.1", "drawOrder.hat repeats the position 2"},
  };
  // Each case starts again from this copy; otherwise the first damage would hide the later ones.
  const Json sound = inputs;
  for (const auto& [where, value, message] : cases) {
    inputs = sound;
    inputs[Json::json_pointer(where)] = ParseJson(value);
    EXPECT_THAT([&] { Merged(); }, testing::ThrowsMessage<Error>(testing::HasSubstr(message)));
  }
}

}  // namespace
}  // namespace tamrik
