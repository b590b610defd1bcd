local ui = require("Showcase.Widgets")

local UI, Vector2, colors = TamrikFramework.UI, Engine.Vector2, ui.colors
local Tweens = UI.Tween.TweenType

-- "12,345"
local function Grouped(number)
  local text = tostring(number)
  while true do
    local grouped, count = text:gsub("^(%d+)(%d%d%d)", "%1,%2")
    text = grouped
    if count == 0 then return text end
  end
end

-- A list view over the rectangle `area`, filled by `source`: a table with `count`, `Size(index)`
-- and `Fill(row, index)`, and optionally more of the list's functions. Indices count from 0.
local function List(area, template, settings, source)
  local holder = area.gameObject
  holder:SetActive(false) -- The list view builds its children when it wakes.
  ui.Add(holder, Engine.Image, { color = source.backdrop or colors.backdrop })
  ui.Add(holder, Engine.RectMask)
  ui.Add(holder, Engine.ScrollView)
  local list = ui.Add(holder, UI.ListView, settings)
  function source:GetNumberOfCells() return self.count end
  function source:GetCellViewSize(_, index) return self.Size(index) end
  function source:GetCellView(scroller, index)
    local cell = scroller:GetCellView(template)
    self.Fill(cell.luaTable, index)
    return cell
  end
  ui.Add(holder, UI.LuaListView, { scroller = list }):Initialize(source)
  holder:SetActive(true)
  list:ReloadData() -- now, rather than in the next frame
  return list
end

local function Rows(card, template, readout)
  local area = ui.Size(ui.Node(card, "Rows"), nil, nil)
  local list = List(area, template, {
    spacing = 6, padding = Engine.Padding(0, 0, 4, 4),
    scrollDirection = UI.ListView.ScrollDirectionEnum.Vertical,
  }, {
    count = 100000,
    -- Every third row is taller.
    Size = function(index) return index % 3 == 0 and 72 or 52 end,
    Fill = function(row, index)
      row:Show("Row " .. Grouped(index + 1), index % 3 == 0 and "a taller one" or "")
    end,
    ScrollerScrolled = function(_, scroller)
      readout.text = string.format("Rows %s to %s of 100,000", Grouped(scroller.StartDataIndex + 1),
        Grouped(scroller.EndDataIndex + 1))
    end,
  })
  local buttons = ui.Row(card)
  local function Jump(index)
    list:JumpToDataIndex(index, 0, 0, true, Tweens.easeInOutCubic, 1.2)
  end
  ui.Button(buttons, "To row 50,000", function() Jump(49999) end)
  ui.Button(buttons, "To the top", function() Jump(0) end, colors.control)
  return list
end

local function Picker(card, template)
  local picked = ui.Label(card, "Picked 08:00", 22)
  local frame = ui.Size(ui.Node(card, "Picker"), nil, 300)
  -- The band in the middle, where a snapped item rests.
  local band = ui.Box(frame, colors.accent).rectTransform
  band.anchorMin, band.anchorMax, band.sizeDelta = Vector2(0, 0.5), Vector2(1, 0.5), Vector2(0, 60)
  local area = ui.Node(frame, "Hours")
  local list = List(area, template, {
    loop = true, snapping = true, snapVelocityThreshold = 160,
    snapWatchOffset = 0.5, snapJumpToOffset = 0.5, snapCellCenterOffset = 0.5,
    snapTweenType = Tweens.easeOutBack, snapTweenTime = 0.3,
    padding = Engine.Padding(0, 0, 0, 0),
  }, {
    count = 24,
    backdrop = colors.clear,
    Size = function() return 60 end,
    Fill = function(item, index) item:Show(string.format("%02d", index)) end,
    ScrollerSnapped = function(_, _, _, dataIndex) picked.text = string.format("Picked %02d:00", dataIndex) end,
    ScrollerTweeningChanged = function(_, scroller, tweening)
      if not tweening then
        local index = scroller:GetCellViewIndexAtPosition(scroller.ScrollPosition + scroller.ScrollViewSize / 2)
        picked.text = string.format("Picked %02d:00", index % 24)
      end
    end,
  })
  ui.Note(card, "It loops both ways and snaps an hour to the band.")
  -- The middle of 08 to the middle of the band.
  list:JumpToDataIndex(8, 0.5, 0.5)
  return list
end

return {
  title = "Lists",
  summary = "A recycling list of 100,000 rows and a looping, snapping picker.",
  Open = function(page)
    local row = ui.Group(ui.Node(page.root, "Lists"), Engine.HorizontalLayoutGroup, 20, 20)
    row.childForceExpandHeight = true
    page:Load({
      row = { "Templates/ListRow.prefab.json", Engine.SceneObject },
      item = { "Templates/PickerItem.prefab.json", Engine.SceneObject },
    }, function(templates)
      local left = ui.Size(ui.Card(row, "100,000 rows, of which a screenful exist"), nil, nil)
      local readout = ui.Note(left, "")
      local rows = Rows(left, templates.row, readout)
      local right = ui.Size(ui.Card(row, "A picker"), 260, nil)
      local picker = Picker(right, templates.item)
      -- For a screenshot without touches: both lists on the move.
      if os.getenv("LISTS_DEMO") then
        rows:JumpToDataIndex(49999, 0, 0, true, Tweens.easeInOutCubic, 1.2)
        picker:JumpToDataIndex(17, 0.5, 0.5, true, Tweens.easeOutBack, 0.5, nil, UI.ListView.LoopJumpDirectionEnum.Down)
      end
    end)
  end,
}
