/*
 * Builds lists in a launched game and compares the cells on screen with positions worked out anew
 * from the source's sizes. The constructor launches the game with two cell prefabs and their
 * scripts, defines the Lua helpers and waits for the prefabs to load. A test then calls `List` and
 * moves time on with `Step`, `Steps` or `Pull`, which run `Check` on the lists they are given.
 * Tests and helpers share the Lua globals, and `Check` returns an empty string when it finds
 * nothing wrong.
 */
#include "tests/runtime/ui/list_fixture.h"

namespace tamrik::test {
namespace {

// `refreshed` is a global that collects the data index of a row whenever it is refreshed. The `or`
// keeps what is already there if the script runs again for another cell.
constexpr const char* rowScript = R"(
  refreshed = refreshed or {}
  return {RefreshCellView = function(self) refreshed[#refreshed + 1] = self.luaBehaviour.dataIndex end})";

// The script path must match the name under which the constructor passes the script to `Launch`.
constexpr const char* row = R"({"name": "Row", "components": [
  {"type": "Engine.RectTransform"}, {"type": "Engine.Image", "color": "#3060c0"},
  {"type": "TamrikFramework.UI.LuaCellView", "luaScript": "Lua/Row.lua", "cellIdentifier": "row"}]})";

// The cell is the inner list's data source; its table says how, through `shelf`.
constexpr const char* shelfScript = R"(
  local shelf = {}
  function shelf:GetNumberOfCells() return 6 end
  function shelf:GetCellViewSize(_, dataIndex) return 40 + 10 * (dataIndex % 3) end
  function shelf:GetCellView(scroller) return scroller:GetCellView(templates.Row) end
  return shelf)";

// `#Inner` points at the child of that name. The inner list stretches with its cell, 20 narrower
// and 10 lower, and without inertia it does not coast after a drag. Its script computes sizes, 40,
// 50, 60 and again, but keeps no `sizes` table. `Check` reads `sizes` from the source, so a test
// must set `{40, 50, 60, 40, 50, 60}` on the Lua table before it checks a shelf.
constexpr const char* shelf = R"({"name": "Shelf", "components": [
  {"type": "Engine.RectTransform"},
  {"type": "TamrikFramework.UI.LuaMasterCellView", "luaScript": "Lua/Shelf.lua",
   "cellIdentifier": "shelf", "scroller": "#Inner"}],
 "children": [{"name": "Inner", "components": [
  {"type": "Engine.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -10]},
  {"type": "Engine.Image", "color": "#404040"}, {"type": "Engine.RectMask"},
  {"type": "TamrikFramework.UI.ScrollViewEx", "inertia": false},
  {"type": "TamrikFramework.UI.ListView", "scrollDirection": "Horizontal", "spacing": 5,
   "padding": {"left": 3, "right": 3, "top": 0, "bottom": 0}}]}]})";

// The delimiter `lua` is needed because the code itself contains a parenthesis followed by a
// quote. `List` keeps its holder inactive until settings and source are in place, so that the list
// wakes with both. `Check` adds up sizes from the lead padding: sizes of 100, spacing 10 and a
// lead of 5 start cells at 5, 115 and 225. Indices wrap for loops, so with 5 entries cell 7 shows
// data 2. `Span` negates y, which lets both axes grow towards the end. Cells may be off by 0.01,
// the list's position by 1.
constexpr const char* helpers = R"lua(
  UI, V = TamrikFramework.UI, Engine.Vector2
  function add(owner, class, members)
    local component = owner.gameObject:AddComponent(class)
    for name, value in pairs(members or {}) do component[name] = value end
    return component
  end
  canvas = add(Engine.SceneObject("canvas"), Engine.Canvas)
  templates = {}
  for _, name in ipairs{"Row", "Shelf"} do
    local handle = Packlet.LoadAssetAsync(name .. ".prefab.json")
    handle:WhenDone(function() templates[name] = handle.asset end)
  end

  -- A list in a viewport of 300 by 200, or `view`, 50 from the screen's bottom left. `options`
  -- has `sizes`, and may have `horizontal`, `spacing`, `padding` {left, right, top, bottom},
  -- `settings` for the list, `functions` for its data source and a vertical `scrollbar`.
  function List(options)
    local holder = Engine.SceneObject(options.name or "list", canvas.transform)
    holder:SetActive(false)
    local rect = add(holder, Engine.RectTransform)
    rect.anchorMin, rect.anchorMax = V(0, 0), V(0, 0)
    rect.offsetMin, rect.offsetMax = V(50, 50), V(50, 50) + (options.view or V(300, 200))
    add(holder, Engine.Image, {color = Engine.Color("#202020")})
    add(holder, Engine.RectMask)
    local scroll = add(holder, Engine.ScrollView)
    if options.scrollbar then
      scroll.verticalScrollbar = add(Engine.SceneObject("bar", holder.transform), Engine.Scrollbar)
    end
    local list = add(holder, UI.ListView, {
      scrollDirection = options.horizontal and 1 or 0, spacing = options.spacing or 0,
      padding = Engine.Padding(table.unpack(options.padding or {0, 0, 0, 0})),
    })
    for name, value in pairs(options.settings or {}) do list[name] = value end
    local source = {sizes = options.sizes}
    function source:GetNumberOfCells() return #self.sizes end
    function source:GetCellViewSize(_, dataIndex) return self.sizes[dataIndex + 1] end
    function source:GetCellView(scroller) return scroller:GetCellView(templates.Row) end
    for name, f in pairs(options.functions or {}) do source[name] = f end
    add(holder, UI.LuaListView, {scroller = list}):Initialize(source)
    holder:SetActive(true)
    return list, source
  end

  -- From the leading edge of the rectangle's axis: the left, or the top going down.
  local function Span(rect, horizontal)
    local area, at = rect.rect, rect.transform.position
    if horizontal then return at.x + area.x, at.x + area.x + area.width end
    return -(at.y + area.y + area.height), -(at.y + area.y)
  end

  -- The cells must be consecutive, each where the sizes, spacing and padding put it, and together
  -- they must cover the viewport wherever the content reaches.
  function Check(list)
    local horizontal = list.scrollDirection == 1
    local source = list.Delegate.luaTable
    local count, space, pad = #source.sizes, list.spacing, list.padding
    local lead = horizontal and pad.left or pad.top
    local viewStart, viewEnd = Span(list.ScrollView.rectTransform, horizontal)
    local contentStart = Span(list.Container, horizontal)
    -- Beyond an end the view springs back, and the list's position stays at that end.
    local position = math.max(0, math.min(viewStart - contentStart, list.ScrollSize))
    if list.Loop then position = viewStart - contentStart end
    if math.abs(position - list.ScrollPosition) > 1 then
      return string.format("shows %.2f but says %.2f", position, list.ScrollPosition)
    end
    local starts, length = {}, lead
    for c = 0, list.EndCellViewIndex do
      starts[c] = length
      length = length + source.sizes[c % count + 1] + space
    end
    local cells, children = {}, list.Container.transform
    for i = 0, children.childCount - 1 do
      local cell = children:GetChild(i).gameObject:GetComponent(UI.CellView)
      if cell and cell.gameObject.activeSelf then cells[#cells + 1] = cell end
    end
    if #cells == 0 then return "no cells" end
    for i, cell in ipairs(cells) do
      local c = cell.cellIndex
      if c ~= list.StartCellViewIndex + i - 1 or cell.dataIndex ~= c % count then
        return string.format("cell %d of %d is %d (data %d)", i, #cells, c, cell.dataIndex)
      end
      local from, to = Span(cell.gameObject:GetComponent(Engine.RectTransform), horizontal)
      from, to = from - contentStart, to - contentStart
      if math.abs(from - starts[c]) > 0.01 or math.abs(to - from - source.sizes[c % count + 1]) > 0.01 then
        return string.format("cell %d spans %.2f to %.2f, not from %.2f", c, from, to, starts[c])
      end
    end
    local first, last = cells[1], cells[#cells]
    local firstFrom = Span(first.gameObject:GetComponent(Engine.RectTransform), horizontal) - contentStart
    local _, lastTo = Span(last.gameObject:GetComponent(Engine.RectTransform), horizontal)
    lastTo = lastTo - contentStart
    local reach = viewEnd - viewStart
    -- A position may fall in the spacing before a cell; and with a lead padding, a cell must
    -- reach 1.00001 beyond a position to count as reaching it.
    local slack = space + (lead == 0 and 0 or 1.00001) + 0.01
    if firstFrom > math.max(position, lead) + slack then
      return string.format("a gap before cell %d at %.2f, from %.2f", first.cellIndex, firstFrom, position)
    end
    local contentEnd = list.Container.rect[horizontal and "width" or "height"] - (horizontal and pad.right or pad.bottom)
    if lastTo < math.min(position + reach, contentEnd) - 0.01 then
      return string.format("a gap after cell %d at %.2f, to %.2f", last.cellIndex, lastTo, position + reach)
    end
    return ""
  end)lua";

}  // namespace

ListFixture::ListFixture() {
  Launch("lists", {{"Lua/Row.lua", rowScript},
                   {"Row.prefab.json", row},
                   {"Lua/Shelf.lua", shelfScript},
                   {"Shelf.prefab.json", shelf}});
  // The helpers run after the launch, in the Lua state that the launch made. They only start
  // loading the prefabs, so `templates` stays empty for a while.
  Run(helpers);
  // Without this wait a first list could ask for a cell while its template is still nil.
  Until("templates.Row and templates.Shelf");
}

// The names are pasted into a chunk as Lua expressions, so they must be globals; a chunk's locals
// are gone by then. The frame runs first, and the lists are checked in the state it leaves. A
// mismatch does not stop the loop, so the remaining lists are still checked. With an empty vector
// this is a plain frame.
void ListFixture::Step(const std::vector<std::string>& lists, Where where) {
  Frames();
  for (const std::string& list : lists) {
    EXPECT_EQ(Eval<std::string>("Check(" + list + ")", where), "")
        << "at frame " << Eval<int>("Engine.Time.frameCount") << ", list " << list << ", from line "
        << where.line();
  }
}

// Handing `where` on makes a failure name the test's line and not this one.
void ListFixture::Steps(int count, const std::vector<std::string>& lists, Where where) {
  while (count-- > 0) Step(lists, where);
}

// The finger must already be down, from a `Press`. Each move starts from where the finger is, so
// `Pull({0, 20}, 4)` takes it 80 up in all, and it stays down for further pulls until `Release`.
void ListFixture::Pull(Vector2 by, int count, const std::vector<std::string>& lists, Where where) {
  while (count-- > 0) {
    // `MoveTo` takes the place of `Frames` here. A frame added to the loop would hold the finger
    // still between two moves.
    MoveTo(Finger() + by);
    for (const std::string& list : lists) {
      EXPECT_EQ(Eval<std::string>("Check(" + list + ")", where), "") << "list " << list;
    }
  }
}

}  // namespace tamrik::test
