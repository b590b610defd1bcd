-- The local player's steering: the arrow keys or WASD, or a bot that changes its mind often.
local options = require("Lockstep.Options")

local controls = {}
local bot = { x = 0, y = 0, left = 0 }

local function Sign(value)
  if value > 0.5 then return 1 elseif value < -0.5 then return -1 end
  return 0
end

-- Not synchronised: an input is whatever the player does, and the peers exchange it.
function controls.Direction()
  if not options.bot then
    return Sign(Engine.Input.GetAxis("Horizontal")), Sign(Engine.Input.GetAxis("Vertical"))
  end
  bot.left = bot.left - 1
  if bot.left <= 0 then
    bot.x, bot.y, bot.left = math.random(-1, 1), math.random(-1, 1), math.random(2, 12)
  end
  return bot.x, bot.y
end

return controls
