/*
 * Exchanges attachments, skins and whole bodies of skeletons while they are shown, and judges the
 * result by the colours at chosen points. Each stripe of a test texture has its own colour, so a
 * letter tells which region was drawn and where. Other tests make the exchange fail or let two
 * skeletons share an atlas, to show that nothing else changes. The last one loads a skeleton
 * through a template's files.
 */
#include "platform/engine/input.h"
#include "runtime/skeletal/spine_util.h"
#include "tests/runtime/skeletal/figure.h"

namespace tamrik {
namespace {

class Reskinning : public test::FigureTest {
 protected:
  Reskinning() {
    Run(R"(figure, world = WorldFigure()
           skeleton = world.skeleton
           wideHat = Text '{"y": 10, "width": 60, "height": 20}'
           skin = Text '{"skins": [{"name": "any", "attachments": {"body": {"body": {"width": 40, "height": 40}}}}]}')");
  }
};

// Replacing twice shows that place and size do not drift. The points lie just inside and outside
// the old hat: 8 from its middle is coloured, 12 is black.
TEST_F(Reskinning, ARebuiltAttachmentHasThePlaceAndSizeOfTheOld) {
  Run(R"(for _ = 1, 2 do Util.ReplaceAttachment(skeleton, "hat", "crown", Stripes("YM")) end
         Util.ReplaceAttachment(skeleton, "cape", "cape", Stripes("C")))");
  EXPECT_EQ(Seen({{-12, 50}, {-8, 42}, {8, 58}, {12, 50}, {0, 62}}), ".YM..");
  EXPECT_EQ(Seen({{-56, -18}, {-40, 12}, {-40, 22}}), "CC.");

  // Both an unknown slot and a nil skeleton end in a log line and not in an error, hence the count
  // of two.
  Run(R"(Util.ReplaceAttachment(skeleton, "shoe", "shoe", Stripes("C")); Util.ReplaceAttachment(nil, "hat", "hat"))");
  EXPECT_EQ(log.Count("GetAttachmentJsonData is null."), 2);
}

// The point at 25 is reached by a hat 60 wide, which extends 30 to each side, but not by the
// original. With both regions in the atlas, hat is preferred to brim and shows the second stripe;
// without it, brim is used.
TEST_F(Reskinning, AnAttachmentFromFilesLastsUntilASkinIsReplaced) {
  Run(R"(Util.ReplaceAttachment(skeleton, "hat", "brim", Atlas("brim", "hat"), wideHat, Stripes("YM")))");
  EXPECT_EQ(Seen({{25, 50}}), "M");
  Run(R"(Util.ReplaceAttachment(skeleton, "hat", "brim", Atlas("brim"), wideHat, Stripes("Y")))");
  EXPECT_EQ(Seen({{25, 50}}), "Y");

  // The second call finds a skin named party and keeps it, so the body is cyan and not magenta.
  // Changing the skin also brings back the original green hat.
  Run(R"(Util.ReplaceSkin(skeleton, "party", Atlas("body"), skin, Stripes("C"))
         Util.ReplaceSkin(skeleton, "party", Atlas("body"), skin, Stripes("M"))
         assert(Control.SkinName(figure) == "party" and not skeleton.customskin))");
  EXPECT_EQ(Seen({{0, 0}, {0, 50}, {25, 50}}), "CG.");
}

// The mesh has one uv pair, hence one vertex, whose only valid index is 0. With two bones, index 2
// is likewise one too far. An empty skin name, at the end, is passed over without an error.
TEST_F(Reskinning, FaultyFilesAreErrorsThatChangeNothing) {
  Run(R"(local function attach(error, json, atlas)
           fails(error, Util.ReplaceAttachment, skeleton, "hat", "hat", atlas or Atlas("hat"), Text(json), Stripes("Y"))
         end
         local mesh = '{"type": "mesh", "uvs": [0,0], "triangles": [%s], "vertices": [%s]}'
         attach("JSON", '{"y": ')
         attach("no region", "{}", Atlas("cap"))
         attach("two integers", "{}", Text "page.png\nsize: 8")
         attach("names bone 2 of 2", mesh:format("", "1, 2,0,0,1"))
         attach("names vertex 1 of 1", mesh:format("0,0,1", "0,0"))
         attach("instead of 1", mesh:format("", "1, 0,0,0,1, 1, 0,0,0,1"))
         fails("Error reading attachment: body, skin: party", Util.ReplaceSkin, skeleton, "party", Atlas("cap"), skin, Stripes("Y"))
         fails("no skin 'party'", Util.ReplaceSkin, skeleton, "party", Atlas("body"), Text "{}", Stripes("Y"))
         fails("no texture", Util.ReplaceSkin, skeleton, "party", Atlas("body"), skin, nil)
         Util.ReplaceSkin(skeleton, "", Atlas("body"), skin, Stripes("Y")))");
  EXPECT_EQ(Seen({{0, 0}, {0, 50}}), "RG");
}

TEST_F(Reskinning, TheDevelopersComponentAnswersItsKeys) {
  Run(R"(local change = figure:AddComponent(Spine.SpineChange)
         change.atlas, change.json, change.texture = Atlas("hat"), wideHat, Stripes("Y")
         change.skinAtlas, change.skinJson, change.skinTexture = Atlas("body"), skin, Stripes("C"))");
  // The keys work on what the one before left: w shows the original hat again because the new skin
  // drops q's replacement.
  for (const auto& [key, seen] : {std::pair("q", "RY"), {"w", "CG"}, {"e", "RG"}}) {
    engine::Input::FeedKey(key, true);
    EXPECT_EQ(Seen({{0, 0}, {0, 50}}), seen) << key;
  }
}

using Composing = test::FigureTest;

TEST_F(Composing, ABodyTakesTwoPartsKeepsPlayingAndIsReset) {
  for (const char* twin : {"WorldFigure, Util.AddParts2RawBodyEx, Util.ResetRawBody",
                           "InterfaceFigure, Util.UIAddParts2RawBody, Util.UIResetRawBody"}) {
    SCOPED_TRACE(twin);
    Run(fmt::format("make, add, reset = {}", twin));
    // An animation has to be on track 0 before parts are added, since composing without one is an
    // error.
    Run(R"(figure, player = make()
           player.state:SetAnimation(0, "nod", false)
           add(player, body, {flag, cape}, drawOrder))");
    EXPECT_EQ(Seen({{0, 0}, {0, 50}, {40, 0}, {0, -60}, {-40, 0}}), "RGYM.");
    // A single pass of the one-second nod would be over by now and leave the hat at 40. Finding it
    // at 20 shows that the animation repeats after composing, although it was started with false.
    Frames(73);
    EXPECT_EQ(Seen({{20, 50}, {0, -60}, {-36, -60}}), "G.M");

    Run("reset(player, body.resAtlas, body.resSkeletJson, body.resTexture)");
    EXPECT_EQ(Seen({{0, 0}, {0, 50}, {40, 0}, {0, -60}, {-40, 0}}), "RG..B");
    Run("Engine.Destroy(figure)");
  }
  // Each pass replaces the cape's region once, while each default material is created once and
  // then used again.
  EXPECT_EQ(log.Count("Replace region:cape"), 2);
  for (const char* line :
       {"AddPartWithBone - end", "UIAddParts2RawBody - end", "UIResetRawBody - end",
        "Create DefaultSpineMat", "Create DefaultUISpineMat"}) {
    EXPECT_EQ(log.Count(line), 1) << line;
  }

  Run("Engine.SceneObject('exit'):AddComponent(Exit)");
  // Taken before the exit, this pointer keeps the material within reach, so that it can still be
  // asked whether it was destroyed.
  const auto material = SpineUtil::DefaultSpineMat;
  EXPECT_FALSE(Frames(20));
  EXPECT_TRUE(material->IsDestroyed() && !SpineUtil::DefaultUISpineMat);
}

// An empty list of parts amounts to a reset, which is why the log has one ResetRawBody line and a
// single AddPartWithBone. The other skeleton must show neither the new cyan texture nor any loss
// after the collection.
TEST_F(Composing, OthersThatShareTheAtlasStayAsTheyWere) {
  Run(R"(figure, world = WorldFigure()
         other = WorldFigure()
         Control.Play(figure, "idle", true); Control.Play(other, "idle", true)
         Util.AddParts2RawBodyEx(world, body, {cape}, Text(drawOrder))
         Util.AddParts2RawBodyEx(world, Spine.SpineBodyData(body.resAtlas, body.resSkeletJson, Stripes("CCC")), {})
         Engine.Destroy(figure); collectgarbage()
         Control.Skin(other, "night"))");
  EXPECT_EQ(Seen({{0, 0}, {0, 50}, {-40, 0}}), "RBB");
  EXPECT_EQ(log.Count("ResetRawBody - end"), 1);
  EXPECT_EQ(log.Count("AddPartWithBone - end"), 1);
}

// Each call fails at a different stage, and the last because the animation being played is missing
// from the new skeleton. The extra parentheses around gsub drop its second result, which Text
// would otherwise receive.
TEST_F(Composing, AFailureLeavesTheSkeletonAndItsAtlasAsTheyWere) {
  Run(R"(figure, world = WorldFigure()
         local add, json = Util.AddParts2RawBodyEx, body.resSkeletJson
         fails("track 0", add, world, body, {flag}, drawOrder)
         Control.Play(figure, "idle", true)
         local state = world.state
         fails("drawOrder.flag", add, world, body, {flag}, '{"cape": 0, "body": 1, "hat": 2}')
         fails("given twice", add, world, body, {Spine.SpinePartData({"a", "a"})}, drawOrder)
         fails("two regions", add, world, Spine.SpineBodyData(Atlas("hat", "hat"), json, Stripes("CC")), {flag}, drawOrder)
         fails("no region 'cape'", Util.ResetRawBody, world, Atlas("body", "hat"), json, Stripes("CC"))
         fails("no animation 'idle'", Util.ResetRawBody, world, Atlas("cape", "hat", "body", "spare"), Text((json.text:gsub("idle", "rest"))), Stripes("CCCC"))
         assert(world.skeletonDataAsset == asset and world.state == state))");
  EXPECT_EQ(Seen({{0, 0}, {0, 50}, {-40, 0}}), "RGB");
  const auto asset = Eval<std::shared_ptr<skeleton::SkeletonDataAsset>>("asset");
  // Three regions, with body still first, show that nothing from the failed attempts stayed in the
  // shared atlas.
  ASSERT_EQ(asset->atlas->regions.size(), 3);
  EXPECT_EQ(asset->atlas->regions[0].name, "body");
}

using Loading = test::LuaTest;

TEST_F(Loading, ATemplateBringsItsSkeletonAndAFaultyOneFailsToLoad) {
  test::Files content{{"bad.skeleton.json", "{}"}, {"Hero.prefab.json", R"({"components": [
    {"type": "Engine.WorldSkeleton", "skeletonDataAsset": "Art/walker.skeleton.json",
     "startingAnimation": "walk", "sortingOrder": 4}]})"}};
  for (const std::string name : {"walker.skeleton.json", "walker.atlas", "walker.png"}) {
    content["Art/" + name] = ReadFile(test::SourcePath("examples/showcase/Skeletons/" + name));
  }
  Launch("demo", content);
  Run("good, bad = Packlet.LoadAssetAsync('Hero.prefab.json'), "
      "Packlet.LoadAssetAsync('bad.skeleton.json')");
  // The faulty load never gets an asset, so only isDone can be awaited for it. Its error names
  // bad.atlas, the file expected beside the JSON.
  Until("good.asset and bad.isDone");
  Run(R"(local Control, hero = TamrikFramework.Game.SpineManager, Engine.Instantiate(good.asset)
         assert(Control.AnimateName(hero) == "walk" and Control.getOrder(hero) == 4)
         assert(Control.GetSize(hero).y > 3 and bad.error:find("bad.atlas")))");
  TakeErrors();
}

}  // namespace
}  // namespace tamrik
