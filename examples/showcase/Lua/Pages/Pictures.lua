local ui = require("Showcase.Widgets")

local Runner, Vector3, colors = TamrikFramework.Platform.CoroutineRunner, Engine.Vector3, ui.colors

local function Still(page)
  page:Shape(Engine.Mesh.Box(Vector3(6, 0.3, 6)), colors.control, Vector3(0, -0.15, 0)).sortingOrder = -1
  page:Shape(Engine.Mesh.Sphere(0.9), colors.red, Vector3(1.4, 0.9, -0.5))
  local box = page:Shape(Engine.Mesh.Box(Vector3.one * 1.6), colors.accent, Vector3(-1.2, 0.8, 0.5))
  page:Update(function() box.transform.eulerAngles = Vector3(0, Engine.Time.time * 40, 0) end)
  page:Look(Vector3(4, 6, -10), Vector3(0, 0.5, 0))
end

local function Captures(page, column)
  local card = ui.Card(column, "Captures")
  local row = ui.Row(card)
  local picture = ui.Add(ui.Size(ui.Node(card, "Capture"), nil, 230), Engine.Image, { preserveAspect = true })
  local function Show(texture) picture.sprite = Engine.Sprite(texture) end

  local camera = ui.Add(Engine.SceneObject("Snapshots", page.world.transform), Engine.Camera, {
    enabled = false, backgroundColor = colors.backdrop,
  })
  camera.transform.position = Vector3(-3, 3, -4)
  camera.transform:LookAt(Vector3(0, 0.5, 0))
  local function FromCamera() Show(Runner.CaptureScreenByCamera(camera, Engine.Rect(0, 0, 400, 230), "")) end

  ui.Button(row, "A second camera", FromCamera)
  ui.Button(row, "The screen", function()
    page.runner:CaptureScreenByRect(Engine.Rect(0, 0, Engine.Screen.width, Engine.Screen.height), "", Show)
  end)
  FromCamera()
end

local function Effect(page, column)
  local sepia = Engine.Material(Engine.Shader.Find("Unlit"))
  sepia.color = Engine.Color("#ffc080")
  local effect = ui.Add(Engine.Camera.main, TamrikFramework.Game.LuaBehaviour, { enabled = false })
  effect:Initialize({
    OnRenderImage = function(_, source, destination) Engine.Graphics.Blit(source, destination, sepia) end,
  })
  page:OnClose(function() Engine.Destroy(effect) end)
  local card = ui.Card(column, "An image effect on the main camera")
  ui.Button(ui.Row(card), "Warm tint", function() effect.enabled = not effect.enabled end)
end

return {
  title = "Pictures",
  summary = "Captures of a camera or the screen, and image effects.",
  Open = function(page)
    local column = page:Split()
    Still(page)
    Captures(page, column)
    Effect(page, column)
  end,
}
