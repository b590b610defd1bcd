-- A lockstep game of one player: a bot steers a ball through the crates, the engine steps the world
-- in fixed ticks, and the statistics tell how many ticks it has run and undone.
local ui = require("Showcase.Widgets")

local TS, FP, Vector3, colors = FrameSync, FixedPoint, Engine.Vector3, ui.colors

local function N(value) return FP.Number.FromFloat(value) end

local function Body(page, mesh, color, position, collider, size)
  local renderer = page:Shape(mesh, color, position:ToEngine())
  local object = renderer.gameObject
  local shape = object:AddComponent(collider)
  if collider == TS.TSBoxCollider then shape.size = size else shape.radius = size end
  return object
end

-- The bot's script: it changes its mind every few ticks, and its input moves the ball on every peer.
local function Steering()
  local steer = { x = 0, z = 0, left = 0 }
  function steer:OnSyncedInput()
    self.left = self.left - 1
    if self.left <= 0 then self.x, self.z, self.left = math.random(-1, 1), math.random(-1, 1), 15 end
    TS.TSInput.SetInt(1, self.x)
    TS.TSInput.SetInt(2, self.z)
  end
  function steer:OnSyncedUpdate()
    local push = FP.Vector3(TS.TSInput.GetInt(1), 0, TS.TSInput.GetInt(2)) * FP.Number.FromInt(10)
    self.gameObject:GetComponent(TS.TSRigidBody):AddForce(push)
  end
  return steer
end

local function Open(page)
  local column = page:Split()
  page:Look(Vector3(0, 12, -9), Vector3.zero)

  local config = TS.LockstepConfig()
  config.physics3DEnabled, config.syncWindow, config.rollbackWindow = true, 2, 8
  local launcherObject = Engine.SceneObject("Lockstep", page.world.transform)
  local launcher = launcherObject:AddComponent(TS.TSLauncher)
  launcher:OnInit(config)

  local bodies = { Body(page, Engine.Mesh.Box(Vector3(10, 1, 10)), colors.card, FP.Vector3(0, N(-0.5), 0),
    TS.TSBoxCollider, FP.Vector3(10, 1, 10)) }
  for _, side in ipairs { { 0, 5, 10, 0.4 }, { 0, -5, 10, 0.4 }, { 5, 0, 0.4, 10 }, { -5, 0, 0.4, 10 } } do
    bodies[#bodies + 1] = Body(page, Engine.Mesh.Box(Vector3(side[3], 1, side[4])), colors.control,
      FP.Vector3(side[1], N(0.5), side[2]), TS.TSBoxCollider, FP.Vector3(side[3], 1, side[4]))
  end
  for i = 0, 3 do
    local crate = Body(page, Engine.Mesh.Box(Vector3.one), colors.faint, FP.Vector3(i * 2 - 3, N(0.5), 1),
      TS.TSBoxCollider, FP.Vector3(1, 1, 1))
    crate:AddComponent(TS.TSRigidBody)
    bodies[#bodies + 1] = crate
  end
  for _, object in ipairs(bodies) do
    launcher:InitializeSceneObject(object, FP.Vector3.FromEngine(object.transform.position), FP.Quaternion.Identity)
  end

  local ball = Body(page, Engine.Mesh.Sphere(0.5), colors.accent, FP.Vector3(0, N(0.5), -3), TS.TSSphereCollider, N(0.5))
  ball:AddComponent(TS.TSRigidBody)
  ball:AddComponent(TS.TSLuaBehaviour):Initialize(Steering())
  launcher:InitializeSceneObject(ball, FP.Vector3(0, N(0.5), -3), FP.Quaternion.Identity)
  ball:GetComponent(TS.TSLuaBehaviour).ownerIndex = 1
  launcher:OnStart({ TS.TSEntityInfo(1, "you", true) }, nil)

  local card = ui.Card(column, "Lockstep: one player, ticks of 0.02 s")
  local stats = ui.Note(card, "")
  local row = ui.Row(card)
  ui.Button(row, "Pause", function() TS.TSLauncher.PauseSimulation() end)
  ui.Button(row, "Run", function() TS.TSLauncher.RunSimulation() end, colors.control)
  local function Count(key) return TS.TSLauncher.GetCountInfo(key).count end
  page:Update(function()
    stats.text = string.format("tick %d, safe %d\nsimulated %d, missed %d, rolled back %d", TS.TSLauncher.Ticks,
      TS.TSLauncher.LastSafeTick, Count("simulated_frames"), Count("missed_frames"), Count("rollback"))
  end)
  page:OnClose(function() TS.TSLauncher.CleanUp() end)
end

return {
  title = "Lockstep",
  summary = "A synchronised Lua behaviour steers a ball by its input; the rollback engine steps the world.",
  Open = Open,
}
