-- Coming back into a running game. The peer that returns says so; the first player still there
-- names the tick of a record still to be saved; every peer, the returning one included, fetches
-- that record from where the peers upload them, goes back to it with the others, and plays on.
local options = require("Lockstep.Options")
local state = require("Lockstep.State")
local TS = FrameSync
local rapidjson = require("rapidjson")
local P = TamrikFramework.Platform

local BACK, GO_BACK = 200, 201
local rejoin = { newest = 0 }
local relay, start, pending, asking, started
local framesToPoll = 0

-- The newest tick that another peer has sent inputs for.
function rejoin.Heard(tick) rejoin.newest = math.max(rejoin.newest, tick) end

function rejoin.Ask()
  asking = true
  relay.Send(BACK, "")
end

local function Name(id) return "player " .. id end

-- The first player that is still there answers.
local function OnBack(_, _, sender)
  local players = TS.TSLauncher.Players
  if pending or not players or players[1].byteId ~= options.player then return end
  local config = TS.TSLauncher.Config
  local window = config.snapshotWindwow
  local reference = (TS.TSLauncher.LastSafeTick // window + 2) * window
  local tick = reference + config.syncWindow + config.rollbackWindow
  local message = string.pack("<i4 B B", tick, relay.round + 1, sender)
  relay.Send(GO_BACK, message)
  rejoin.GoBack(message)
end

function rejoin.GoBack(message)
  local tick, round, returning = string.unpack("<i4 B B", message)
  if returning ~= options.player then TS.TSLauncher.RepeatPlayer(returning, Name(returning)) end
  pending = { tick = tick, round = round }
  print(string.format("lockstep going back to %d for player %d", tick, returning))
end

function rejoin.Prepare(theRelay, startGame)
  relay, start = theRelay, startGame
  relay.On(BACK, OnBack)
  relay.On(GO_BACK, function(_, message) rejoin.GoBack(message) end)
end

local function Arrived(text)
  if not text or not pending then return end
  local record = rapidjson.decode(text)
  -- Loaded before the start, the record also gives the returning peer's engine its mode.
  TS.TSLauncher.LoadSnapshot(rapidjson.encode(record.snapshot), false)
  if asking and not started then
    started = true
    start()
  end
  TS.TSLauncher.RollbackTick(pending.tick)
  state.Load(record.state)
  rejoin.newest = 0
  relay.NextRound(pending.round)
  print(string.format("lockstep rolled back to %d", pending.tick))
  pending = nil
end

function rejoin.Update()
  if asking and started and rejoin.newest > 0 then
    TS.TSLauncher.FastForward(rejoin.newest)
  end
  if not pending or not options.records then return end
  -- The returning peer goes last, once the others have gone back and play on without it, and so
  -- has to catch up with them.
  if asking and not started then
    if #relay.held == 0 then return end
    if not rejoin.waited then rejoin.waited, framesToPoll = true, 30 end
  end
  framesToPoll = framesToPoll - 1
  if framesToPoll > 0 then return end
  framesToPoll = 10
  local asked = rapidjson.encode { ["X-Tick"] = tostring(pending.tick) }
  P.HttpManager.Instance:Post(options.records .. "/record", "GET", asked, "", Arrived)
end

return rejoin
