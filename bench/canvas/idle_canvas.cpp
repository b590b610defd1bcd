#include "bench/comparison.h"
#include "tests/game/lua_game.h"

namespace tamrik::bench {
namespace {

/// A scroll view onto a column of rows. A row is five elements: its own image and layout group, and
/// an image, two texts and a button within it.
constexpr const char* buildRows = R"(
  local function add(parent, ...)
    local object, last = Engine.SceneObject("element", parent and parent.transform), nil
    for _, class in ipairs({ ... }) do last = object:AddComponent(class) end
    return last
  end
  local view = add(add(nil, Engine.CanvasScaler, Engine.Canvas), Engine.RectMask, Engine.ScrollView)
  column = add(view, Engine.VerticalLayoutGroup, Engine.ContentSizeFitter)
  column.fitHeight, view.content = true, column.rectTransform
  for _ = 1, elements / 5 do
    local row = add(column, Engine.Image, Engine.HorizontalLayoutGroup)
    add(row, Engine.Image)
    add(row, Engine.Text).text = "name"
    add(row, Engine.Text).text = "score"
    add(row, Engine.Image, Engine.Button)
  end)";

/// Seconds per frame.
double Idle(int elements) {
  constexpr int frames = 20000;
  test::LuaGame game;
  game.Run(fmt::format("elements = {}", elements));
  game.Run(buildRows);
  game.Frames(200);
  const double seconds = Seconds([&] { game.Frames(frames); });
  Check(game.Eval<float>("column.rectTransform.rect.height") > elements / 5 * 24,
        "every row is laid out");
  return seconds / frames;
}

const Comparison idleCanvas(
    "idle-canvas", [] { return Idle(5000); }, [] { return Idle(50); });

}  // namespace
}  // namespace tamrik::bench
