-- The frame around the pages: tabs down the left side or, in portrait, along the top.
local Page = require("Showcase.Page")
local ui = require("Showcase.Widgets")

local Screen, Vector2, colors = Engine.Screen, Engine.Vector2, ui.colors

local menu = {
  names = {},
  buttons = {}, -- by the page's name
  page = nil,   -- the open one
}
local canvas, isPortrait, openName

local function IsPortrait() return Screen.orientation == Engine.ScreenOrientation.Portrait end

local function ResetCamera()
  local camera = Engine.Camera.main
  camera.transform.position, camera.transform.rotation = Engine.Vector3(0, 0, -10), Engine.Quaternion.identity
  camera.orthographic, camera.fieldOfView, camera.farClipPlane = false, 60, 1000
  camera.backgroundColor = colors.backdrop
  Engine.Gizmos.enabled = false
end

local function OpenPage(name, panel)
  if menu.page then menu.page:Close() end
  ResetCamera()
  openName, menu.page = name, Page.New(panel, isPortrait)
  require("Pages." .. name).Open(menu.page)
end

local function BuildCanvas()
  canvas = Engine.SceneObject("Showcase")
  ui.Add(canvas, Engine.Canvas)
  ui.Add(canvas, Engine.CanvasScaler, { referenceResolution = Vector2(1280, 720), matchWidthOrHeight = 0.5 })
  return ui.Group(canvas, isPortrait and Engine.VerticalLayoutGroup or Engine.HorizontalLayoutGroup, 0)
end

-- Gives the row or column for the tabs.
local function BuildSidebar(frame)
  local sidebar = ui.Fill(frame, colors.panel)
  if isPortrait then ui.Size(sidebar, nil, 132) else ui.Size(sidebar, 212, nil) end
  ui.Place(ui.Label(sidebar, "Tamrik", 32), 0, 1, 30, -18, 170, 48)
  local tabs, view = ui.Scroll(sidebar, isPortrait, 2, 12)
  view.rectTransform.offsetMax = Vector2(0, -68)
  return tabs
end

-- Gives the two labels above the pages, and the area that the pages fill.
local function BuildBody(frame)
  local body = ui.Group(ui.Size(ui.Node(frame, "Body")), Engine.VerticalLayoutGroup, 0)
  local header = ui.Group(ui.Fill(body, colors.backdrop), Engine.HorizontalLayoutGroup, 10)
  header.padding = Engine.Padding(22, 20, 16, 6)
  local titles = ui.Size(ui.Group(ui.Node(header, "Titles"), Engine.VerticalLayoutGroup, 0), nil, 66)
  ui.Button(header, "Rotate", function()
    Screen.orientation = Engine.ScreenOrientation[IsPortrait() and "LandscapeLeft" or "Portrait"]
  end, colors.control)
  ui.Button(header, "Exit", function() ui.Add(Engine.SceneObject("Exit"), Exit) end, colors.control)
  return ui.Label(titles, "", 28), ui.Note(titles, ""), ui.Size(ui.Node(body, "Pages"))
end

local function Build()
  if canvas then
    canvas:SetActive(false)
    Engine.Destroy(canvas)
  end
  isPortrait = IsPortrait()
  local frame = BuildCanvas()
  local tabs = BuildSidebar(frame)
  local title, summary, area = BuildBody(frame)

  local buttons, panels, first = {}, {}, 0
  for index, name in ipairs(menu.names) do
    local button = ui.Button(tabs, require("Pages." .. name).title, nil, Engine.Color())
    button.normalColor, button.pressedColor, button.selectedColor = colors.clear, colors.control, colors.accent
    menu.buttons[name], buttons[index], panels[index] = button, button, ui.Node(area, name).gameObject
    if name == openName then first = index - 1 end
  end

  -- A tab bar takes its buttons when it wakes.
  local holder = Engine.SceneObject("Tabs", canvas.transform)
  holder:SetActive(false)
  ui.Add(holder, TamrikFramework.UI.TableBar, {
    size = #buttons, buttons = buttons, panels = panels, defaultIndex = first,
  }):AddSelectEventListener(function(index)
    local name = menu.names[index + 1]
    title.text, summary.text = require("Pages." .. name).title, require("Pages." .. name).summary
    OpenPage(name, panels[index + 1])
  end)
  holder:SetActive(true)
end

-- Starts at the page named `first`, or else at the top.
function menu.Show(names, first)
  menu.names, openName = names, first
  Build()
  ui.Add(Engine.SceneObject("Orientation"), TamrikFramework.Game.LuaBehaviour):Initialize({
    Update = function()
      if IsPortrait() ~= isPortrait then Build() end
    end,
  })
end

return menu
