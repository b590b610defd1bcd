#pragma once

#include <array>

#include "platform/base/enum_names.h"
#include "runtime/ui/list/list_view.h"
#include "runtime/ui/list/lua_cell_view.h"

namespace tamrik {

/// A count or a size from a list adapter's script: a whole number. A text that reads as one is
/// refused, as is 2.5.
struct WholeNumber {
  int64_t value = 0;
};

namespace lua {
template <>
struct Convert<WholeNumber> {
  static std::string Name() { return "integer"; }
  static bool Is(Stack stack, int index) { return stack.IsInteger(index); }
  static WholeNumber Get(Stack stack, int index) {
    if (!stack.IsInteger(index)) stack.Expected(index, "integer");
    return {stack.GetInteger(index, INT64_MIN, INT64_MAX)};
  }
  static void Push(Stack stack, WholeNumber number) { stack.PushInteger(number.value); }
};
}  // namespace lua

/// The functions that a list adapter looks up in its table, in the order of its handles.
struct ListAdapterContract {
  enum Key {
    GetNumberOfCells,
    GetCellViewSize,
    GetCellView,
    CellViewVisibilityChanged,
    CellViewWillRecycle,
    ScrollerScrolled,
    ScrollerSnapped,
    ScrollerScrollingChanged,
    ScrollerTweeningChanged,
    CellViewInstantiated,
    CellViewReused,
    Count
  };
  static constexpr auto keys = NamesOf<Key>(
      "GetNumberOfCells", "GetCellViewSize", "GetCellView", "CellViewVisibilityChanged",
      "CellViewWillRecycle", "ScrollerScrolled", "ScrollerSnapped", "ScrollerScrollingChanged",
      "ScrollerTweeningChanged", "CellViewInstantiated", "CellViewReused");
};

/// A Lua-scripted component, `Base`, that is the data source and the event sink of the list view
/// `scroller`. It takes the list over when it initialises: the list reloads in its next frame, and
/// each of its eight callbacks is replaced by one that calls the table's function of that name.
/// Every call goes to Lua at once, inside the list's own work, and its errors reach the list.
template <class Base>
class ListAdapter : public Base, public IListViewDelegate {
  using Key = ListAdapterContract::Key;

 public:
  Ref<ListView> scroller;

  void Initialize(lua::Table metaTable) override {
    Base::Initialize(std::move(metaTable));
    const lua::Table& table = RequireTable();
    const auto list = scroller.Lock();
    table.Set("scroller", list);
    for (size_t key = 0; key < _functions.size(); ++key) {
      _functions[key] = table.GetFunction(ListAdapterContract::keys[key]);
    }
    if (list) Install(*list);
  }

  /// The list keeps this as its source: it then has no cells, and its events go nowhere.
  void Release() override {
    for (lua::Function& function : _functions) function = nullptr;
    Base::Release();
  }

  int32_t GetNumberOfCells(ListView& list) override {
    const lua::Function& function = _functions[Key::GetNumberOfCells];
    if (!function) return 0;
    // The low 32 bits, as a count has always been read.
    return static_cast<int32_t>(
        function.template Invoke<WholeNumber>(this->LuaTable(), list).value);
  }

  float GetCellViewSize(ListView& list, int32_t dataIndex) override {
    const lua::Function& function = _functions[Key::GetCellViewSize];
    if (!function) return 0;
    // Whole units: a size such as 2.5 is refused.
    return static_cast<float>(
        function.template Invoke<WholeNumber>(this->LuaTable(), list, dataIndex).value);
  }

  std::shared_ptr<CellView> GetCellView(ListView& list, int32_t dataIndex,
                                        int32_t cellIndex) override {
    const lua::Function& function = _functions[Key::GetCellView];
    if (!function) return nullptr;
    return function.template Invoke<std::shared_ptr<LuaCellView>>(this->LuaTable(), list, dataIndex,
                                                                  cellIndex);
  }

  // The list's eight callbacks, as this installs them: each calls the table's function of its
  // name, when there is one.
  void CellViewVisibilityChanged(CellView* cellView) {
    ForwardEvent(Key::CellViewVisibilityChanged, cellView);
  }
  void CellViewWillRecycle(CellView* cellView) { ForwardEvent(Key::CellViewWillRecycle, cellView); }
  void ScrollerScrolled(ListView* list, Vector2 val, float scrollPosition) {
    ForwardEvent(Key::ScrollerScrolled, list, val, scrollPosition);
  }
  void ScrollerSnapped(ListView* list, int32_t cellIndex, int32_t dataIndex, CellView* cellView) {
    ForwardEvent(Key::ScrollerSnapped, list, cellIndex, dataIndex, cellView);
  }
  void ScrollerScrollingChanged(ListView* list, bool scrolling) {
    ForwardEvent(Key::ScrollerScrollingChanged, list, scrolling);
  }
  void ScrollerTweeningChanged(ListView* list, bool tweening) {
    ForwardEvent(Key::ScrollerTweeningChanged, list, tweening);
  }
  void CellViewInstantiated(ListView* list, CellView* cellView) {
    ForwardEvent(Key::CellViewInstantiated, list, cellView);
  }
  void CellViewReused(ListView* list, CellView* cellView) {
    ForwardEvent(Key::CellViewReused, list, cellView);
  }

 protected:
  using Base::RequireTable;

 private:
  /// Calls the table's function of that key, when it has one.
  template <class... Args>
  void ForwardEvent(Key key, Args... args) const {
    this->CallWithTable(_functions[key], args...);
  }

  template <class... Args>
  static auto To(Ref<ListAdapter> self, Key key) {
    return [self, key](Args... args) {
      if (self) self->ForwardEvent(key, args...);
    };
  }

  void Install(ListView& list) {
    list._delegate = std::dynamic_pointer_cast<IListViewDelegate>(Shared(*this));
    list._reloadData = true;
    const Ref<ListAdapter> self(this);
    list.cellViewVisibilityChanged = To<CellView*>(self, Key::CellViewVisibilityChanged);
    list.cellViewWillRecycle = To<CellView*>(self, Key::CellViewWillRecycle);
    list.scrollerScrolled = To<ListView*, Vector2, float>(self, Key::ScrollerScrolled);
    list.scrollerSnapped = To<ListView*, int32_t, int32_t, CellView*>(self, Key::ScrollerSnapped);
    list.scrollerScrollingChanged = To<ListView*, bool>(self, Key::ScrollerScrollingChanged);
    list.scrollerTweeningChanged = To<ListView*, bool>(self, Key::ScrollerTweeningChanged);
    list.cellViewInstantiated = To<ListView*, CellView*>(self, Key::CellViewInstantiated);
    list.cellViewReused = To<ListView*, CellView*>(self, Key::CellViewReused);
  }

  std::array<lua::Function, ListAdapterContract::Count> _functions;
};

}  // namespace tamrik
