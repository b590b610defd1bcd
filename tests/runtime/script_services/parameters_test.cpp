/*
 * Loads a prefab whose parameter component has a list for each of 14 kinds of value, and reads
 * them back from Lua by item name. Some content is written inline and some is copied from the
 * showcase example, since skeletons, pictures and sounds must really decode. The objects kit and p
 * are Lua globals, so the later scripts can go on asking the component after parts of the prefab,
 * and at last the prefab itself, have been destroyed.
 */
#include "tests/game/lua_test.h"
#include "tests/support/source_path.h"

namespace tamrik {
namespace {

using ParameterLists = test::LuaTest;

// Every list holds a first item under a name, and some a second one that stays hidden behind it.
constexpr const char* kit = R"({"name": "kit", "children": [{"name": "Hero"}, {"name": "Gone"}],
  "components": [{"type": "TamrikFramework.Game.LuaParameter", "groupName": "Kit",
    "animCurveList": [{"name": "flat", "curve": {"keys": []}},
                      {"name": "rise", "curve": {"keys": [{"time": 0, "value": 0},
                                                          {"time": 1, "value": 2}]}}],
    "gameObjectList": [{"name": "hero", "go": "#Hero"}, {"name": "hero", "go": "#"},
                       {"name": "gone", "go": "#Gone"}],
    "skeletonDataList": [{"name": "walker", "asset": "Art/walker.skeleton.json"}],
    "spriteList": [{"name": "dot", "sprite": "Art/circle.png"}, {"name": "ring"}],
    "texture2DList": [{"name": "dot", "texture": "Art/circle.png"}],
    "audioClipList": [{"name": "blip", "clip": "Art/blip.wav"}],
    "stringList": [{"value": "nameless"}, {"name": "greeting", "value": "你好"},
                   {"name": "greeting", "value": "hi"}],
    "videoClipList": [{"name": "intro", "clip": "intro.mp4"}],
    "textAssetList": [{"name": "notes", "textAsset": "notes.txt"}],
    "materialList": [{"name": "glow", "material": {"color": [1, 0.5, 0, 1]}}],
    "shaderList": [{"name": "glow", "shader": {"lit": true}}],
    "sequenceAssetList": [{"name": "cut", "sequenceAsset": "cut.sequence.json"}],
    "Vector2List": [{"name": "spawn", "vec": [1.5, -2]}],
    "Int2List": [{"name": "speed", "value": 7}]}]})";

TEST_F(ParameterLists, ATemplateFillsAllFourteenKindsAndScriptsFindTheFirstOfEachName) {
  // The keys must match the paths in the template. The video and the text hold plain words,
  // because the test compares their content as it was stored.
  test::Files content{{"kit.prefab.json", kit},
                      {"intro.mp4", "frames"},
                      {"notes.txt", "remember"},
                      {"cut.sequence.json", R"({"tracks": []})"}};
  for (const std::string name : {"Skeletons/walker.skeleton.json", "Skeletons/walker.atlas",
                                 "Skeletons/walker.png", "Art/circle.png", "Sounds/blip.wav"}) {
    // Keeps the bare file name, so that files from several folders land together in "Art":
    // "Sounds/blip.wav" becomes "Art/blip.wav", the path that the template names.
    const auto file = std::filesystem::path(name).filename().string();
    content["Art/" + file] = ReadFile(test::SourcePath("examples/showcase/" + name));
  }
  Launch("demo", content);
  Run("handle = Packlet.LoadAssetAsync('kit.prefab.json')");
  // The script below instantiates the asset, so it has to wait until the loading is over.
  Until("handle.asset");
  // A lookup goes by the item's name, not the object's: "hero" finds the object Hero, but "Hero"
  // finds nothing. The first match wins, yet the lists of names keep repeats and items without a
  // value, such as "ring". A curve without keys counts as absent. Changing spawn does not change
  // the stored vector, so the getter hands out a copy. A nil name finds nothing either, not even
  // the string item that has no name. The setters append: after the second "speed" the list has
  // two items and the lookup still gives 7.
  Run(R"(
    kit = Engine.Instantiate(handle.asset)
    p = kit:GetComponent(TamrikFramework.Game.LuaParameter)
    assert(p.groupName == "Kit")
    assert(p:getCurve("rise"):Evaluate(1) == 2 and p:getCurve("flat") == nil)
    assert(p:getGameObject("hero").name == "Hero" and p:getGameObject("Hero") == nil)
    assert(table.concat(p:getGameObjectNames(), " ") == "hero hero gone")
    assert(p:getSkeletonData("walker").scale > 0)
    assert(p:getSprite("dot").texture.width == p:getTexture2D("dot").width)
    assert(p:getSprite("ring") == nil and table.concat(p:getSpriteNames(), " ") == "dot ring")
    assert(p:getAudioClip("blip").length > 0)
    assert(p:getString("greeting") == "你好")
    assert(p:getVideoClip("intro").bytes == "frames")
    assert(p:getTextAsset("notes").text == "remember")
    assert(p:getMaterial("glow").color.g == 0.5 and p:getShader("glow").lit)
    assert(p:getSequenceAsset("cut").bytes:find("tracks"))
    local spawn = p:getVector2Asset("spawn")
    assert(spawn == Engine.Vector2(1.5, -2) and p:getIntAsset("speed") == 7)
    spawn.x = 9
    assert(p:getVector2Asset("spawn").x == 1.5)
    for _, lookUp in ipairs{"getCurve", "getGameObject", "getSkeletonData", "getSprite",
        "getTexture2D", "getAudioClip", "getString", "getVideoClip", "getTextAsset", "getMaterial",
        "getShader", "getSequenceAsset", "getVector2Asset", "getIntAsset"} do
      assert(p[lookUp](p, "nothing") == nil and p[lookUp](p, nil) == nil, lookUp)
    end

    local Game, speed = TamrikFramework.Game, TamrikFramework.Game.IntItem()
    speed.name, speed.value = "speed", 9
    p:setIntAsset(speed)
    local later = Game.Vector2Item()
    later.name, later.vec = "later", Engine.Vector2(3, 4)
    p:setVector2Asset(later)
    local cut = Game.SequenceAssetItem()
    cut.name = "late cut"
    p:setSequenceAsset(cut)
    assert(p:getIntAsset("speed") == 7 and p:getVector2Asset("later").y == 4 and #p.Int2List == 2)
    fails("IntItem expected", p.setIntAsset, p, nil)

    Engine.Destroy(kit.transform:Find("Gone").gameObject))");
  // The child is gone only after a frame, so the lookup for it waits until then.
  Frames();
  // The item "gone" is still in the list, but a destroyed object must come back as nil, which a
  // script can test for, and not as a dead handle.
  Run(R"(
    assert(p:getGameObject("gone") == nil)
    Engine.Destroy(kit))");
  Frames();
  // The script still holds the component after its object is gone. Calls on it raise no error:
  // lookups find nothing and the lists of names are empty.
  Run(R"(
    assert(p:getString("greeting") == nil and p:getIntAsset("speed") == nil)
    assert(#p:getGameObjectNames() == 0 and #p:getSpriteNames() == 0))");
}

}  // namespace
}  // namespace tamrik
