-- What the game keeps besides its bodies. The launcher tracks it, so a rollback takes it back too,
-- and a record's upload carries it to a peer that comes back.
local state = { scores = {} }

function state.Score(player)
  state.scores[player] = (state.scores[player] or 0) + 1
end

-- The plain values, for an upload.
function state.Save() return { scores = state.scores } end

function state.Load(saved)
  for player in pairs(state.scores) do state.scores[player] = nil end
  for player, score in pairs(saved.scores or {}) do state.scores[math.tointeger(tonumber(player))] = score end
end

return state
