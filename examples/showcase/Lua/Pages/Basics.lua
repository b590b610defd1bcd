local ui = require("Showcase.Widgets")

local Platform, Vector3 = TamrikFramework.Platform, Engine.Vector3

local function Timers(page, column)
  local timers, seconds = Platform.TimerManager.Instance, 0
  local card = ui.Card(column, "Timers")
  local clock = ui.Label(card, "This page has been open for 0 s.")
  local function Tick()
    seconds = seconds + 1
    clock.text = string.format("This page has been open for %d s.", seconds)
  end
  timers:SetInterval(1000, Tick)
  page:OnClose(function() timers:clearTimer(Tick) end)
end

local function Spinners(page, column)
  local card = ui.Card(column, "A template with a Lua component")
  ui.Label(card, "Each spinner is a copy of a template from the game's downloaded content.")
  local row, spinners = ui.Row(card), {}
  page:Look(Vector3(0, 9, -9), Vector3.zero)
  page:Load({ spinner = { "Templates/Spinner.prefab.json", Engine.SceneObject } }, function(assets)
    local function Add()
      if #spinners == 9 then return end
      local spinner = Engine.Instantiate(assets.spinner, page.world.transform)
      spinner.transform.position = Vector3((#spinners % 3 - 1) * 3, 0, (1 - #spinners // 3) * 3)
      table.insert(spinners, spinner)
    end
    ui.Button(row, "Add", Add)
    ui.Button(row, "Remove", function() Engine.Destroy(table.remove(spinners)) end, ui.colors.control)
    for _ = 1, 6 do Add() end
  end)
end

local function Launch(column)
  local card = ui.Card(column, "From the host")
  ui.Label(card, "Game: " .. Platform.Settings.GameName)
  ui.Note(card, "Content from " .. Platform.Settings.GameResUrl)
end

return {
  title = "Basics",
  summary = "Timers, templates, scripted components and content.",
  Open = function(page)
    local column = page:Split()
    Timers(page, column)
    Spinners(page, column)
    Launch(column)
  end,
}
