/*
 * Plays, pauses, recolours, flips and reorders skeletons through the Lua table Control, then
 * checks the pixels, the listeners' record or the log. Seen runs a frame of its own before it
 * reads the screen, which counts towards the animation's time. The tests cover skeletons in the
 * world and on a canvas, whose functions differ in how they treat failures and colours.
 */
#include "tests/runtime/skeletal/figure.h"

namespace tamrik {
namespace {

using Control = test::FigureTest;

// An unknown animation is passed over here: dance leaves both the name and unique_id empty, and
// the id appears with the first animation that does play.
TEST_F(Control, AWorldSkeletonPlaysAndTellsItsListeners) {
  Run(R"(figure, world = WorldFigure()
         heard = {}
         local function note(object, ...) assert(object == figure); heard[#heard + 1] = table.concat({...}, " ") end
         Control.RegisterAnimationCallback(figure, note, note)
         Control.Play(figure, "dance", false)
         assert(world.unique_id == "" and Control.AnimateName(figure) == "")
         assert((Control.GetSize(figure) - Engine.Vector2(0.8, 0.8)).magnitude < 1e-5))");
  EXPECT_EQ(Seen({{0, 0}, {0, 50}, {-40, 0}, {40, 50}}), "RGB.");

  Run(R"(Control.Play(figure, "nod", false); Control.Speed(figure, 0.5)
         assert(#world.unique_id == 36 and world.unique_id:find("^[0-9a-f-]+$"))
         assert(Control.AnimateName(figure) == "nod" and Control.getAnimationTime(figure, "nod") == 2))");
  // At half speed the one-second nod takes two. The hat stands near 20 when paused, and the
  // hundred frames that follow must not move it.
  Frames(51);
  Run("Control.Pause(figure)");
  Frames(100);
  EXPECT_EQ(Seen({{0, 50}, {20, 50}, {40, 50}}), ".G.");
  Run("Control.Continue(figure); Control.FlipX(figure, true)");
  Frames(30);
  EXPECT_EQ(Seen({{-40, 50}, {40, 0}}), "GB");
  EXPECT_EQ(Eval<std::string>("table.concat(heard, ', ')"), "nod down, nod 0");

  // Alpha keeps the tint set before it. Cyan turns the red body black, while blue passes at half
  // strength and, being neither dark nor full, reads as a question mark.
  Run(R"(Control.Color(figure, Engine.Color("#00ffff")); Control.Alpha(figure, 0.5)
         assert(Control.GetSpineColor(figure) == Engine.Color(0, 1, 1, 0.5)))");
  EXPECT_EQ(Seen({{0, 0}, {40, 0}}), ".?");
}

// Unlike Play, UIPlay raises for an unknown animation. UIAlpha replaces the whole colour and not
// just its alpha: the black set before it would otherwise hide the red and blue seen below.
TEST_F(Control, AnInterfaceSkeletonDoesTheSameOnACanvas) {
  Run(R"(figure, graphic = InterfaceFigure()
         ends = 0
         Control.UIRegisterAnimationCallback(figure, function() ends = ends + 1 end)
         fails("no animation", Control.UIPlay, figure, "dance", true)
         Control.UIPlay(figure, "nod", false); Control.UISpeed(figure, 2)
         assert(Control.getAnimationTime(figure, "nod") == 0.5)
         assert(Control.UISkin(figure, "night") == "night")
         graphic.color = Engine.Color("#000000"); Control.UIAlpha(figure, 1))");
  Frames(40);
  EXPECT_EQ(Seen({{0, 0}, {0, 50}, {40, 50}}), "R.B");
  Run("assert(ends == 1); Control.UIReset(figure); assert(not graphic.state:GetCurrent(0))");
}

// Unregistering a skeleton that has no listeners must leave the others' alone. For one, the first
// registration goes with both its functions, so neither a nor A is heard, but b is.
TEST_F(Control, UnregisteringTakesBackOnlyThatSkeletonsFirstListener) {
  Run(R"(one, other, heard = WorldFigure(), WorldFigure(), ""
         local function hear(letter) return function() heard = heard .. letter end end
         Control.RegisterAnimationCallbackV2(other, hear("o"))
         Control.RegisterAnimationCallbackV2(one, hear("a"), hear("A"))
         Control.RegisterAnimationCallbackV2(one, hear("b"))
         Control.UnRegisterAnimationCallback((WorldFigure()))
         Control.Play(one, "nod", false); Control.Play(other, "nod", false)
         Control.UnRegisterAnimationCallback(one))");
  Frames(55);
  EXPECT_EQ(Eval<std::string>("heard"), "bo");
}

// The listener runs while its skeleton is being updated. Collecting garbage there frees at once
// whatever only the old skin held, so the rest of the update must not depend on it.
TEST_F(Control, AListenerMayChangeTheSkinAndDestroyTheSkeleton) {
  Run(R"(figure = WorldFigure()
         Control.Play(figure, "nod", true)
         Control.RegisterAnimationCallback(figure, nil, function()
           Control.Skin(figure, "night"); collectgarbage()
           copy = Engine.Instantiate(figure); Engine.Destroy(figure)
         end))");
  Frames(30);
  EXPECT_EQ(Seen({{0, 50}, {20, 50}}), "B.");
  Run(R"(assert(Control.SkinName(copy) == "night" and Control.SkinName(figure) == ""))");
}

// The badge is attached before the skeleton data is exchanged, and must still follow the head bone
// afterwards, through the nod and the flip.
TEST_F(Control, AttachedObjectsFollowTheirBoneAndSortAgainstTheSkeleton) {
  Run(R"(figure = WorldFigure()
         figure:AddComponent(Engine.BoneUtility)
         badge = Engine.SceneObject("badge"):AddComponent(Engine.SpriteRenderer)
         badge.sprite, badge.transform.position = Engine.Sprite(Stripes("Y")), Engine.Vector3(0, 0.1, 0)
         Control.Attach(figure, "tail", badge.gameObject); assert(not badge.transform.parent)
         Control.Attach(figure, "head", badge.gameObject)
         Control.setSkeletonData(figure, Engine.SkeletonDataAsset(asset.json, body.resAtlas.text, {body.resTexture}))
         Control.Play(figure, "nod", false); Control.Order(figure, -3)
         assert(Control.getOrder(figure) == -3))");
  EXPECT_TRUE(log.Has("Attach tail is Error!"));
  Frames(55);
  EXPECT_EQ(Seen({{40, 50}, {47, 50}}), "YG");
  Run("Control.FlipY(figure, true)");
  EXPECT_EQ(Seen({{40, -50}}), "Y");
  // At order -3 the skeleton lies behind the badge. A later sorting layer outweighs the order, so
  // the hat now covers it.
  Run("Engine.Graphics.sortingLayers = {'Default', 'Front'}; Control.Layer(figure, 'Front')");
  EXPECT_EQ(Seen({{40, -50}}), "G");
}

TEST_F(Control, FailuresAreLoggedRaisedOrPassedOver) {
  Run("figure, bare, gone = WorldFigure(), Engine.SceneObject('bare'), WorldFigure(); "
      "Engine.Destroy(gone)");
  // Lets the destruction take effect, so that gone is really destroyed in the rows below.
  Frames();
  const std::pair<const char*, std::string> logged[] = {
      {"Control.Skin(figure, 'day')", "Skin [day] Not Exsit"},
      {"assert(Control.UISkin(bare, 'day') == 'day')", "Skin [day] Not Exsit"},
      {"Control.Speed(figure, 0 / 0)", "Change Spine Speed is Error"},
      {"assert(Control.getAnimationTime(figure, 'dance') == 0)", "Change Spine Speed is Error"},
      {"Control.Pause(bare)", "Spine Pause Error!"},
      {"Control.UIReset(bare)", "Spine Pause Error!"},
      {"Control.Continue(bare)", "Spine Continue Error!"},
      {"Control.Play(bare, 'nod', true)", "spine:bare hasn't nod animation"},
      {"Control.setSkeletonData(nil, asset)", "destroyed"}};
  for (const auto& [chunk, line] : logged) {
    log.Clear();
    Run(chunk);
    EXPECT_TRUE(log.Has(line)) << chunk;
  }

  log.Clear();
  // An object without a skeleton raises, while a destroyed one or nil is passed over without a
  // line in the log. The queries then answer with defaults, such as -1 for the order and white for
  // the colour.
  Run(R"(for name, argument in pairs({Alpha = 1, UIAlpha = 1, FlipX = true, Order = 1, Layer = "top"}) do
           fails("'bare' has no", Control[name], bare, argument)
           Control[name](gone, argument); Control[name](nil, argument)
         end
         assert(not pcall(Control.UnRegisterAnimationCallback) and not pcall(Control.ChangeMask, gone, 1))
         Control.Reset(bare); Control.setUISkeletonData(gone, asset); Control.RegisterAnimationCallbackV2(bare)
         assert(Control.getOrder(gone) == -1 and Control.UISkin(gone, "day") == "")
         assert(Control.GetSpineColor(gone) == Engine.Color("#ffffff") and Control.GetSize(bare).x == 0))");
  EXPECT_THAT(log.Lines(), testing::IsEmpty());
}

}  // namespace
}  // namespace tamrik
