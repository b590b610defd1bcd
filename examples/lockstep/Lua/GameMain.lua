-- A lockstep game: each peer steers one ball on a table, and all peers simulate the same table.
-- Run the relay, then one window per player (see docs/lockstep.md):
--   LOCKSTEP_PLAYER=1 tamrik play examples/lockstep
local options = require("Lockstep.Options")
local world = require("Lockstep.World")
local relay = require("Lockstep.Relay")
local state = require("Lockstep.State")
local rejoin = require("Lockstep.Rejoin")
local report = require("Lockstep.Report")
local TS, FP = FrameSync, FixedPoint
local rapidjson = require("rapidjson")

local config = TS.LockstepConfig()
config.physics3DEnabled = not options.flat
config.physics2DEnabled = options.flat
config.gravity2D = FP.Vector2(0, 0)
if options.rollback then
  config.syncWindow, config.rollbackWindow = 2, 10
else
  config.syncWindow, config.rollbackWindow = 6, 0
end
config.panicWindow = options.panic
config.snapshotWindwow = 100
config.showStats = true

local launcher = Engine.SceneObject("Lockstep"):AddComponent(TS.TSLauncher)
launcher:OnInit(config)
world.Build(launcher)
world.PlaceCamera()
TamrikFramework.Platform.NativeBridge.Instance:HideLoadingScene()
local template = world.BallTemplate()
TS.TSLauncher.TrackState(state)

local function Players()
  local infos = {}
  for id = 1, options.players do infos[id] = TS.TSEntityInfo(id, "player " .. id, id == options.player) end
  return infos
end

local function Raise(code, message, _, _)
  local bytes = message.buffer
  if code == 198 then report.Checksum(bytes) end
  relay.Send(code, bytes)
end

-- The upload request for a record that the engine has saved; none without a place to keep them.
local function RecordUpload(tick)
  if not options.records then return "" end
  return rapidjson.encode {
    url = options.records .. "/record",
    method = "POST",
    header = rapidjson.encode { ["Content-Type"] = "application/json" },
    body = { tick = tick, player = options.player, state = state.Save() },
  }
end

local started = false
local function Start()
  started = true
  launcher:OnStart(Players(), { template }, nil)
  Engine.Destroy(template)
  TS.TSLauncher.RegisterCommunicatorListener(function() return 40 end, Raise, report.Check, RecordUpload)
end

for code = 196, 199 do
  relay.On(code, function(_, bytes, sender)
    if code == 199 and #bytes >= 4 then rejoin.Heard(string.unpack("<i4", bytes)) end
    if not started or options.stall then return end
    local ok, failure = pcall(TS.TSLauncher.ReceivedEvent, code, TS.TSByteBuffer(bytes), sender)
    if not ok then print("lockstep refused a message: " .. tostring(failure)) end
  end)
end
rejoin.Prepare(relay, Start)

relay.Connect(function()
  if options.rejoin then return rejoin.Ask() end
  Start()
end)

local frame = Engine.SceneObject("Frame"):AddComponent(TamrikFramework.Game.LuaBehaviour)
frame:Initialize({
  Update = function()
    rejoin.Update()
    report.Update(launcher)
  end,
})
