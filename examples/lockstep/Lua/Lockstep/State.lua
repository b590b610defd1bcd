-- What the game keeps besides its bodies. The launcher tracks it, so a rollback takes it back too,
-- and a record's upload carries it to a peer that comes back.
-- By player: the ticks spent on the hill, and the ticks in which the owner's input pushed the ball.
local state = { scores = {}, pushes = {} }

local function Count(counts, player) counts[player] = (counts[player] or 0) + 1 end

function state.Score(player) Count(state.scores, player) end
function state.Push(player) Count(state.pushes, player) end

-- The plain values, for an upload, keyed by text: a player without a count would otherwise be a
-- hole in an array, which JSON fills with null.
local function Keyed(counts)
  local keyed = {}
  for player, count in pairs(counts) do keyed[tostring(player)] = count end
  return keyed
end

function state.Save() return { scores = Keyed(state.scores), pushes = Keyed(state.pushes) } end

-- The record gives the players' numbers back as texts.
local function Take(counts, saved)
  for player in pairs(counts) do counts[player] = nil end
  for player, count in pairs(saved or {}) do counts[math.tointeger(tonumber(player))] = count end
end

function state.Load(saved)
  Take(state.scores, saved.scores)
  Take(state.pushes, saved.pushes)
end

return state
