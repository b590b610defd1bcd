/*
 * Keeps one panel showing and its button highlighted. Awake hides the panels and connects each
 * button to Select, which swaps the panels and then tells the listeners; LateUpdate selects the
 * current button again each frame.
 */
#include "runtime/ui/table_bar.h"

#include <utility>

#include "platform/base/error.h"
#include "platform/engine/scene/scene_object.h"

namespace tamrik {
namespace {

template <class T>
std::shared_ptr<T> Entry(const std::vector<Ref<T>>& list, int index, const char* what) {
  // An index out of range and an entry whose object is gone end in the same error.
  const auto entry = index >= 0 && index < std::ssize(list) ? list[index].Lock() : nullptr;
  if (!entry) throw Error("the tab bar has no {} at index {}", what, index);
  return entry;
}

}  // namespace

void TableBar::Awake() {
  selected = defaultIndex;
  for (int index = 0; index < size; ++index) {
    Entry(panels, index, "panel")->SetActive(false);
    Entry(buttons, index, "button")->onClick.Add([bar = Ref(this), index] {
      if (bar) bar->Select(index);
    });
  }
}

void TableBar::LateUpdate() { Entry(buttons, selected, "button")->Select(); }

void TableBar::Select(int index) {
  // Hidden first, so that choosing the current tab again leaves its panel showing.
  Entry(panels, selected, "panel")->SetActive(false);
  Entry(panels, index, "panel")->SetActive(true);
  selected = index;
  selectedEvent(index);
}

}  // namespace tamrik
