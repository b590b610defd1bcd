-- The transport: one WebSocket to the relay, which passes each message on to the other players.
--
-- Out, a message is [round][code][bytes]; in, [sender][round][code][bytes]. The round counts the
-- times that all peers have gone back to a common record together: what a peer said before such a
-- return is of no use after it, and what it says after is kept until this peer has returned too.
local options = require("Lockstep.Options")
local P = TamrikFramework.Platform

local relay = { round = 0, handlers = {}, held = {}, connected = false }
-- Codes from this one on are the game's own, about who plays: they belong to no round.
relay.control = 200
local socket

local function Byte(value) return string.char(value) end

function relay.Connect(onConnected)
  socket = P.Sockets.Socket(0, false, options.relay .. "/?player=" .. options.player)
  socket:OnEvent("connect", function()
    relay.connected = true
    if onConnected then onConnected() end
  end)
  socket:OnEvent("connectError", function(e) print("lockstep relay error " .. tostring(e.Msg)) end)
  socket:OnEvent("message", function(e) relay.Arrived(e.Data) end)
  socket:ConnectSocketTask()
end

-- `handler(code, bytes, sender)` gets the messages of that code.
function relay.On(code, handler) relay.handlers[code] = handler end

function relay.Send(code, bytes)
  if relay.connected then socket:Send(Byte(relay.round) .. Byte(code) .. bytes) end
end

function relay.Arrived(data)
  if #data < 3 then return end
  local sender, round, code = data:byte(1, 3)
  local message = { sender = sender, round = round, code = code, bytes = data:sub(4) }
  if code >= relay.control then
    relay.Deliver(message)
  elseif round > relay.round then
    relay.held[#relay.held + 1] = message
  elseif round == relay.round then
    relay.Deliver(message)
  end
end

function relay.Deliver(message)
  local handler = relay.handlers[message.code]
  if handler then handler(message.code, message.bytes, message.sender) end
end

-- Goes on to the next round, and hands on what was kept for it.
function relay.NextRound(round)
  relay.round = round
  local held = relay.held
  relay.held = {}
  for _, message in ipairs(held) do relay.Arrived(Byte(message.sender) .. Byte(message.round) .. Byte(message.code) .. message.bytes) end
end

return relay
