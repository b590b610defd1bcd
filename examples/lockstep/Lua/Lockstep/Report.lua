-- Lines on the log that tell how the game goes, for whoever watches it: a person or a test.
local options = require("Lockstep.Options")
local state = require("Lockstep.State")
local TS = FrameSync

local report = { done = false, balls = {} }

-- A checksum message: the player (1 byte), the tick (4, little-endian) and 32 hexadecimal digits.
function report.Checksum(bytes)
  local _, tick = string.unpack("<B i4", bytes)
  print(string.format("lockstep checksum %d %s", tick, bytes:sub(6, 37)))
end

function report.FastStep()
  if report.fast then return end
  report.fast = true
  print("lockstep fast-forward from " .. FrameSync.TSLauncher.Ticks)
end

-- Where a player's ball is, how often its owner pushed it, and its owner's score, in the tick that
-- the summary tells of. A rollback simulates that tick again and says so again; by the summary the
-- last word is final.
function report.Ball(player, across, along, height)
  report.balls[player] = {
    tostring(across), tostring(along), tostring(height), state.pushes[player] or 0, state.scores[player] or 0,
  }
end

function report.Check(checkState) print("lockstep check " .. checkState) end

function report.Update(launcher)
  local stats = launcher.gameObject:GetComponent(TS.StatsOverlay)
  report.text = stats and stats.text or ""
  if report.done or options.ticks <= 0 or TS.TSLauncher.LastSafeTick < options.ticks then return end
  report.done = true
  -- A ball that did not take part in the tick is missing from the list, and scores nothing.
  local scores = {}
  for id = 1, options.players do
    local ball = report.balls[id]
    if ball then print(string.format("lockstep ball %d %s %s %s pushed %d", id, table.unpack(ball, 1, 4))) end
    scores[#scores + 1] = tostring(ball and ball[5] or 0)
  end
  print(string.format("lockstep done %d rollbacks %d scores %s", TS.TSLauncher.LastSafeTick,
    TS.TSLauncher.GetCountInfo("rollback").count, table.concat(scores, ",")))
end

return report
