-- A 2D fixed-point world stepped by the physics launcher: balls fall through a field of pegs, and
-- each peg lights up when a ball strikes it. The contacts reach a `FrameSync.TSLuaBehaviour` on the
-- peg as `OnSyncedCollisionEnter` and `OnSyncedCollisionExit`.
local ui = require("Showcase.Widgets")

local TS, FP, Vector3, colors = FrameSync, FixedPoint, Engine.Vector3, ui.colors
local launcher = TS.TSPhysicsLauncher.Instance

local function At(x, y) return FP.Vector3(FP.Number.FromFloat(x), FP.Number.FromFloat(y), 0) end

-- A scene object with a mesh and a 2D collider, whose body the launcher adds at (x, y).
local function Body(page, mesh, color, collider, x, y)
  local renderer = page:Shape(mesh, color, Vector3(x, y, 0))
  local shape = renderer.gameObject:AddComponent(collider)
  return renderer, shape
end

-- A peg's script: it counts the balls that strike it, and glows while one touches it.
local function Peg(renderer, hits)
  local peg = { touching = 0 }
  function peg:OnSyncedCollisionEnter(collision)
    if collision.gameObject.name ~= "Ball" then return end
    self.touching, hits.count = self.touching + 1, hits.count + 1
    renderer.color = colors.yellow
  end
  function peg:OnSyncedCollisionExit(collision)
    if collision.gameObject.name ~= "Ball" then return end
    self.touching = math.max(self.touching - 1, 0)
    if self.touching == 0 then renderer.color = colors.accent end
  end
  return peg
end

local function Open(page)
  local column = page:Split()
  page:Look(Vector3(0, 3, -12), Vector3(0, 3, 0))

  local config = TS.LockstepConfig()
  config.physics3DEnabled, config.physics2DEnabled = false, true
  launcher:OnInit(config)
  launcher:OnStart()

  local hits = { count = 0 }
  for row = 0, 3 do
    for i = 0, 4 - row % 2 do
      local x, y = (i - 2 + (row % 2) * 0.5) * 1.4, 5 - row * 1.3
      local renderer, circle = Body(page, Engine.Mesh.Sphere(0.2), colors.accent, TS.TSCircleCollider2D, x, y)
      circle.radius = FP.Number.FromFloat(0.2)
      renderer.gameObject:AddComponent(TS.TSLuaBehaviour):Initialize(Peg(renderer, hits))
      launcher:AddBody(renderer.gameObject, At(x, y), FP.Quaternion.Identity)
    end
  end
  local _, floor = Body(page, Engine.Mesh.Box(Vector3(8, 0.3, 0.5)), colors.card, TS.TSBoxCollider2D, 0, -0.5)
  floor.size = FP.Vector2(8, FP.Number.FromFloat(0.3))
  launcher:AddBody(floor.gameObject, At(0, -0.5), FP.Quaternion.Identity)

  local balls = {}
  local function Drop()
    local x = (#balls % 7 - 3) * 0.37
    local renderer, circle = Body(page, Engine.Mesh.Sphere(0.15), colors.green, TS.TSCircleCollider2D, x, 7)
    renderer.gameObject.name, circle.radius = "Ball", FP.Number.FromFloat(0.15)
    circle.restitution = FP.Number.FromFloat(0.5)
    renderer.gameObject:AddComponent(TS.TSRigidBody2D)
    launcher:AddBody(renderer.gameObject, At(x, 7), FP.Quaternion.Identity)
    balls[#balls + 1] = renderer.gameObject
  end

  local card = ui.Card(column, "2D contacts through the physics launcher")
  ui.Note(card, "A peg glows while a ball touches it; its script hears OnSyncedCollisionEnter and Exit.")
  local status = ui.Label(card, "")
  ui.Button(ui.Row(card), "Drop a ball", Drop)

  local step, waited, frames = launcher.LockedTimeStep:ToFloat(), 0, 0
  page:Update(function(seconds)
    frames = frames + 1
    if frames % 20 == 1 and #balls < 14 then Drop() end
    waited = waited + seconds
    while waited >= step do
      waited = waited - step
      launcher:OnUpdate()
    end
    status.text = string.format("Tick %d, strikes on the pegs: %d", launcher.Tick, hits.count)
  end)
  page:OnClose(function() launcher:OnReset() end)
end

return {
  title = "Contacts",
  summary = "A 2D fixed-point world whose pegs hear each strike.",
  Open = Open,
}
