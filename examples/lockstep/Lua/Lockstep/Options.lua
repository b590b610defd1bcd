-- How this peer plays, from the environment: each window or process is one player.
local function Env(name, default)
  local value = os.getenv("LOCKSTEP_" .. name)
  if value == nil or value == "" then return default end
  return value
end

local options = {
  player = math.tointeger(tonumber(Env("PLAYER", "1"))),      -- this peer's id, from 1
  players = math.tointeger(tonumber(Env("PLAYERS", "2"))),    -- how many take part
  relay = Env("RELAY", "ws://127.0.0.1:7450"),                -- the relay's address
  rollback = Env("ENGINE", "rollback") == "rollback",          -- else the plain engine
  flat = Env("WORLD", "3D") == "2D",
  bot = Env("BOT", "0") == "1",                               -- steered by a bot, not the keys
  ticks = math.tointeger(tonumber(Env("TICKS", "0"))),        -- reports "done" at this tick
  records = Env("RECORDS", nil),                              -- where records are kept, if anywhere
  rejoin = Env("REJOIN", "0") == "1",                         -- comes back into a running game
  nudge = math.tointeger(tonumber(Env("NUDGE", "0"))),        -- a tick at which to step out of line
  stall = Env("STALL", "0") == "1",                           -- says nothing, and waits forever
  panic = math.tointeger(tonumber(Env("PANIC", "100"))),      -- stalled updates before it panics
}
options.name = "player " .. options.player
return options
