/*
 * Damages a valid document or atlas by replacing a piece of its text, and expects an `Error` whose
 * message names the place. The last two tests add skins to data that has already been read, which
 * changes that data in place. The replacements depend on the exact spelling of `armJson` and
 * `armAtlas`, spaces included: a piece that is not found leaves the text whole, and the expected
 * failure does not come.
 */
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "tests/platform/skeleton/arm.h"

namespace tamrik::skeleton {
namespace {

using testing::ElementsAre;

auto FailsWith(const std::string& text) {
  return testing::ThrowsMessage<Error>(testing::HasSubstr(text));
}

TEST(Reading, AFaultyDocumentIsRefusedWithThePlaceOfTheFault) {
  // A weighted vertex is a bone count and then bone, x, y and weight for each bone, so `1,
  // 2,40,0,1` is one bone, number 2, at (40, 0) with full weight. A count of 2 asks for four
  // numbers more than the list holds.
  const struct {
    const char *from, *to, *message;
  } cases[] = {
      {R"("parent": "upper")", R"("parent": "nobody")", "bones[2].parent names the bone 'nobody'"},
      {R"({"name": "root"})", R"({"name": "root", "parent": "hand"})", "descends from itself"},
      {R"("x": 60)", R"("x": 1e300)", "bones[4].x must be a number"},
      {R"("bone": "hand")", R"("bone": 3)", "slots[0].bone must be a text"},
      {"[1, 1,0,0,1,", "[1, 5,0,0,1,", "names bone 5 of 5"},
      {"[1, 1,0,0,1,", "[1, -1,0,0,1,", "names bone -1 of 5"},
      {"1, 2,40,0,1]", "2, 2,40,0,1]", "cannot give vertex 2 a bone count of 2"},
      {",  1, 2,40,0,1]", "]", "holds 2 vertices instead of 3"},
      {"[0, 1, 2]", "[0, 1, 3]", "names vertex 3 of 3"},
      {"[0, 1, 2]", "[0, 1]", "three vertices for each triangle"},
      {R"("hull": 3)", R"("hull": 4)", "hull counts 4 vertices of 3"},
      {R"("path": "turned")", R"("path": "lost")", "Error reading attachment: flag, skin: default"},
      {R"("events":)",
       R"("ik": [{"name": "k", "bones": ["root", "hand"], "target": "goal"}], "events":)",
       "one and its child"},
      {R"("move": {})", R"("move": {"bones": {"hand": {"rotate": [{"time": 2}, {"time": 1}]}}})",
       "goes back in time"},
      {R"("move": {})",
       R"("move": {"deform": {"default": {"flag": {"flag": [{"offset": 5, "vertices": [1, 1]}]}}}})",
       "moves vertices that the attachment does not have"},
      {R"("move": {})", R"("move": {"drawOrder": [{"offsets": [{"slot": "flag", "offset": 1}]}]})",
       "out of the order"},
      {R"("move": {})", R"("move": {"events": [{"name": "jump"}]})", "names the event 'jump'"},
  };
  const Atlas atlas = ReadAtlas(armAtlas);
  // The deform row starts at number 5 and moves two numbers, while the flag's three vertices have
  // just the numbers 0 to 5.
  for (const auto& [from, to, message] : cases) {
    const Json json = ParseJson(ReplaceAll(armJson, from, to));
    EXPECT_THAT([&] { SkeletonReader(atlas, 1).ReadSkeletonData(json); }, FailsWith(message));
  }
}

TEST(Reading, AFaultyAtlasIsRefused) {
  const struct {
    const char *from, *to, *message;
  } cases[] = {{"size: 100, 50", "", "page 'arm.png' has no size"},
               {"xy: 0, 0", "xy: 0", "region 'plain' needs two integers as its xy"},
               {"orig: 40, 20", "orig: 0, 20", "region 'turned' is empty"},
               {"xy: 50, 10", "xy: 50, 21", "region 'turned' lies outside its page"},
               {"rotate: true", "rotate: 45", "no right angle"}};
  // The turned region takes 30 pixels down the page, so from 21 it would end at 51, one past the
  // height of 50.
  for (const auto& [from, to, message] : cases) {
    const std::string text = ReplaceAll(armAtlas, from, to);
    EXPECT_THAT([&] { ReadAtlas(text); }, FailsWith(message));
  }
  EXPECT_EQ(ReadAtlas(ReplaceAll(armAtlas, "\n", "\r\n")).regions.size(), 2);
}

TEST(Reading, AddedSkinsAreNumberedAndArriveAllOrNone) {
  const Atlas atlas = ReadAtlas(armAtlas);
  const auto data = ReadArm();
  const auto add = [&](const char* json, const char* name) {
    return SkeletonReader(atlas, 1).ReadSkinData(ParseJson(json), *data, name);
  };
  EXPECT_FALSE(add("{}", "red"));
  // The first entry is fine and the second is not. That 'red' is missing from the names below
  // shows that a failure leaves nothing behind.
  EXPECT_THAT([&] { add(R"({"skins": [{}, {"bones": ["tail"]}]})", "red"); },
              FailsWith("Skin bone not found: tail"));
  // Five entries over two calls add three skins. A name that is taken gets a further suffix: blue,
  // blue_1, blue_1_2.
  EXPECT_TRUE(add(R"({"skins": [{}, {}, {}]})", "blue"));
  EXPECT_TRUE(add(R"({"skins": [{}, {}]})", "blue"));

  std::vector<std::string> names;
  for (const auto& skin : data->skins) names.push_back(skin->name);
  EXPECT_THAT(names, ElementsAre("default", "blue", "blue_1", "blue_1_2"));
}

TEST(Reading, ASkinBringsItsBonesAndALinkedMeshDeformsWithItsParent) {
  Arm arm(
      R"({"animations": {"move": {"deform": {"default": {"flag": {"flag": [{"vertices": [1]}]}}}}}})");
  Skeleton& skeleton = *arm.skeleton;
  // The flag hangs on this bone, which now takes part only with a skin that lists it. The data is
  // changed directly, so the skeleton has to rebuild its cache to notice.
  skeleton.data->bones[skeleton.BoneIndex("goal")].needsSkin = true;
  skeleton.UpdateCache();
  EXPECT_EQ(skeleton.DrawnIn(2), nullptr);

  const Json skin = ParseJson(R"({"skins": [{"bones": ["goal"], "attachments": {
    "flag": {"flag": {"type": "LinkedMesh", "parent": "flag", "path": "plain"}}}}]})");
  SkeletonReader(ReadAtlas(armAtlas), 1).ReadSkinData(skin, *skeleton.data, "festive");
  skeleton.SetSkin("festive");
  arm.state.Advance(0);
  EXPECT_THAT(skeleton.DrawnIn(2)->uvs[0], At(0.02, 0.08));
  // The deform is keyed for the default skin's flag, yet the linked mesh follows it: the first x
  // goes from 60 to 61.
  EXPECT_THAT(arm.Vertices("flag")[0], At(61, 0));
}

}  // namespace
}  // namespace tamrik::skeleton
