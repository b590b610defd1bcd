-- Lines on the log that tell how the game goes, for whoever watches it: a person or a test.
local options = require("Lockstep.Options")
local state = require("Lockstep.State")
local TS = FrameSync

local report = { done = false }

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

function report.Check(checkState) print("lockstep check " .. checkState) end

function report.Update(launcher)
  local stats = launcher.gameObject:GetComponent(TS.StatsOverlay)
  report.text = stats and stats.text or ""
  if report.done or options.ticks <= 0 or TS.TSLauncher.LastSafeTick < options.ticks then return end
  report.done = true
  local scores = {}
  for id = 1, options.players do scores[#scores + 1] = tostring(state.scores[id] or 0) end
  print(string.format("lockstep done %d rollbacks %d scores %s", TS.TSLauncher.LastSafeTick,
    TS.TSLauncher.GetCountInfo("rollback").count, table.concat(scores, ",")))
end

return report
