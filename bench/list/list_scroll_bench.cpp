#include <cmath>

#include "bench/comparison.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphics/image.h"
#include "platform/canvas/graphics/rect_mask.h"
#include "platform/engine/scene/scene_object.h"
#include "runtime/ui/list/list_view.h"
#include "tests/game/lua_game.h"

namespace tamrik::bench {
namespace {

using engine::SceneObject;

/// Rows of two heights, each a copy of one template.
class Rows final : public engine::Component, public IListViewDelegate {
 public:
  int32_t GetNumberOfCells(ListView&) override { return count; }
  float GetCellViewSize(ListView&, int32_t dataIndex) override {
    return dataIndex % 3 == 0 ? 72 : 52;
  }
  std::shared_ptr<CellView> GetCellView(ListView& scroller, int32_t, int32_t) override {
    return scroller.GetCellView(*prefab);
  }

  int32_t count = 0;
  std::shared_ptr<SceneObject> prefab;
};

/// A list of that many rows in a viewport of 400 by 600 that scrolls back and forth over 5,000
/// units in the middle of its content, 37 units a frame. Seconds per frame.
double Scroll(int rowCount) {
  constexpr int frames = 20000;
  test::LuaGame game(800, 800);
  const auto root = SceneObject::Create("canvas");
  root->AddComponent<canvas::Canvas>();
  const auto holder = SceneObject::Create("list", &root->GetTransform());
  holder->SetActive(false);
  canvas::RectTransform& area = canvas::RectTransform::Of(*holder);
  area.SetSizeDelta({400, 600});
  holder->AddComponent<canvas::Image>();
  holder->AddComponent<canvas::RectMask>();
  holder->AddComponent<canvas::ScrollView>();
  const auto list = holder->AddComponent<ListView>();
  list->padding = canvas::Padding{};
  list->spacing = 4;
  int made = 0;
  list->cellViewInstantiated = [&made](ListView*, CellView*) { ++made; };
  const auto rows = holder->AddComponent<Rows>();
  rows->count = rowCount;
  rows->prefab = SceneObject::CreateDetached("row");
  canvas::RectTransform::Of(*rows->prefab);
  rows->prefab->AddComponent<canvas::Image>();
  rows->prefab->AddComponent<CellView>()->cellIdentifier = "row";
  holder->SetActive(true);
  list->SetDelegate(rows);
  game.Frames(2);

  const float middle = rowCount > 200 ? list->ScrollSize() / 2 : 0;
  const auto place = [&](int frame) {
    const float way = std::fmod(frame * 37.0f, 10000.0f);
    list->SetScrollPosition(middle + (way < 5000 ? way : 10000 - way));
  };
  // The first screenful: the cells for every position within one screen's length, as the number
  // of rows in view changes with their heights.
  constexpr int warmUp = 600 / 37 + 1;
  for (int frame = 0; frame <= warmUp; ++frame) {
    place(frame);
    game.Frames();
  }
  const int screenful = made;
  const double seconds = Seconds([&] {
    for (int frame = warmUp + 1; frame <= warmUp + frames; ++frame) {
      place(frame);
      game.Frames();
    }
  });
  Check(made == screenful && screenful > 10, "no cell is made after the first screenful");
  Check(list->StartCellViewIndex() > 0 && list->NumberOfCells() == rowCount, "the list scrolled");
  return seconds / frames;
}

const Comparison listScroll(
    "list-scroll", [] { return Scroll(100'000); }, [] { return Scroll(100); }, 7);

}  // namespace
}  // namespace tamrik::bench
