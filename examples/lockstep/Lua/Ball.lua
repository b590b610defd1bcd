-- A player's ball. Its owner steers it; every peer moves it by the owner's input, and it scores
-- for each tick that it spends on the hill in the middle.
local TS, FP = FrameSync, FixedPoint
local world = require("Lockstep.World")
local controls = require("Lockstep.Controls")
local state = require("Lockstep.State")
local options = require("Lockstep.Options")
local report = require("Lockstep.Report")

local Ball = {}
local push = FP.Number.FromInt(12)
local hill = FP.Number.FromInt(4) -- the square of its radius
local corners = { { -5, -5 }, { 5, 5 }, { -5, 5 }, { 5, -5 } }

function Ball:OnSyncedStart()
  local id = self.tsLuaBehaviour.owner.id
  self.body = self.gameObject:GetComponent(world.Body)
  self.pose = self.gameObject:GetComponent(world.Transform)
  local corner = corners[(id - 1) % #corners + 1]
  self.pose.position = world.V(corner[1], corner[2]) + (world.flat and FP.Vector2.Zero or FP.Vector3(0, 0.5, 0))
  self.gameObject:GetComponent(Engine.MeshRenderer).color = world.colors[(id - 1) % 4 + 1]
end

function Ball:OnSyncedInput()
  local x, y = controls.Direction(self.tsLuaBehaviour.owner.id)
  TS.TSInput.SetInt(1, x)
  TS.TSInput.SetInt(2, y)
end

function Ball:OnSyncedUpdate()
  local x, y = TS.TSInput.GetInt(1), TS.TSInput.GetInt(2)
  local owner = self.tsLuaBehaviour.owner
  if TS.TSLauncher.IsFastStep then report.FastStep() end
  -- Out of line on purpose: a step toward the middle that no input asked for, on this peer alone.
  -- Not a push, which a wall or a crate in its way could take up without a trace.
  if options.nudge > 0 and owner.id == options.player and TS.TSLauncher.Ticks == options.nudge then
    local at = self.pose.position
    local across, along = at.x, world.flat and at.y or at.z
    local inward = function(value) return value > FP.Number.Zero and -0.5 or 0.5 end
    self.pose.position = at + world.V(inward(across), inward(along))
  end
  if x ~= 0 or y ~= 0 then
    local v = world.V(x, y)
    self.body:AddForce(v * push)
    state.Push(owner.id)
  end
  local position = self.pose.position
  local across = position.x
  local along = world.flat and position.y or position.z
  if across * across + along * along < hill then state.Score(self.tsLuaBehaviour.owner.id) end
  if TS.TSLauncher.Ticks == options.ticks then
    report.Ball(owner.id, across, along, world.flat and 0 or position.y)
  end
end

return Ball
