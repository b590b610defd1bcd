-- What a page's `Open(page)` is given. All that hangs below `page.root`, in the interface, and below
-- `page.world`, in the scene, is destroyed when the page closes.
local assets = require("Showcase.Assets")
local ui = require("Showcase.Widgets")

local Vector2, Vector3 = Engine.Vector2, Engine.Vector3

local Page = {}
Page.__index = Page

function Page.New(panel, isPortrait)
  local world = Engine.SceneObject("World")
  return setmetatable({
    root = ui.Node(panel, "Page"),
    world = world,
    runner = ui.Add(world, TamrikFramework.Platform.CoroutineRunner),
    isPortrait = isPortrait,
    isOpen = true,
    loading = 0,
    closers = {},
  }, Page)
end

-- A scrolling column that fills the page.
function Page:Column() return (ui.Scroll(self.root, false, 14, 20)) end

-- A scrolling column, and beside it a stage: an empty rectangle through which the world is seen.
function Page:Split()
  local side, stage = ui.Fill(self.root, ui.colors.backdrop).rectTransform, ui.Node(self.root, "Stage")
  if self.isPortrait then
    side:Stretch(Vector2(0, 0.48), Vector2(1, 1))
    stage:Stretch(Vector2(0, 0), Vector2(1, 0.48))
  else
    side:Stretch(Vector2(0, 0), Vector2(0.44, 1))
    stage:Stretch(Vector2(0.44, 0), Vector2(1, 1))
  end
  self.stage = stage
  return ui.Scroll(side, false, 14, 20), stage
end

-- Has the main camera look from `from` towards `at`, which lands in the middle of the stage.
function Page:Look(from, at)
  local camera = Engine.Camera.main
  -- A long lens from further back frames the same, and does not distort a stage that is off centre.
  camera.fieldOfView = 14
  from = at + (from - at) * (self.isPortrait and 8 or 4.7)
  camera.transform.position = from
  camera.transform:LookAt(at)
  Engine.Canvas.ForceUpdateCanvases()
  local middle = (self.stage or self.root).transform.position
  local there = camera:ScreenToWorldPoint(Vector3(middle.x, middle.y, (at - from).magnitude))
  camera.transform.position = from + (at - there)
end

-- A coloured mesh in the world. Gives its renderer.
function Page:Shape(mesh, color, position)
  local object = Engine.SceneObject("Shape", self.world.transform)
  object.transform.position = position or Vector3.zero
  return ui.Add(object, Engine.MeshRenderer, { mesh = mesh, color = color })
end

-- Calls `update(seconds)` in every frame.
function Page:Update(update)
  ui.Add(self.world, TamrikFramework.Game.LuaBehaviour):Initialize({
    Update = function() update(Engine.Time.deltaTime) end,
  })
end

-- Loads `{ key = { path, class }, … }`, then calls `done(assetsByKey)` if the page is still open.
function Page:Load(wanted, done)
  self.loading = self.loading + 1
  assets.Load(wanted, function(loaded, handles)
    self.loading = self.loading - 1
    local function Release()
      for _, handle in ipairs(handles) do Packlet.Release(handle) end
    end
    if not self.isOpen then return Release() end
    self:OnClose(Release)
    done(loaded)
  end)
end

-- For what does not end with the page's objects: timers, sockets, music.
function Page:OnClose(close) table.insert(self.closers, 1, close) end

function Page:Close()
  self.isOpen = false
  for _, object in ipairs({ self.root.gameObject, self.world }) do
    object:SetActive(false)
    Engine.Destroy(object)
  end
  for _, close in ipairs(self.closers) do close() end
end

return Page
