local ui = require("Showcase.Widgets")

local P, API = TamrikFramework.Platform, Yasio.API
local NI = API.YASIO_NI
local K = NI.YEnums

-- Each kind: how the channel socket names it, and the server that answers it.
local kinds = {
  { name = "TCP", socketType = 3, server = K.YCK_TCP_SERVER },
  { name = "UDP", socketType = 1, server = K.YCK_UDP_SERVER },
  { name = "KCP", socketType = 2, server = K.YCK_KCP_SERVER },
}

-- The socket keeps the first handler of a tag for good, so the one it keeps calls the open page's.
local hear = function() end
local function Heard(e) hear(e) end

-- A server on loopback, made straight on the native functions: it answers each packet with the
-- same header and its body in capitals. Its channel 1 opens once channel 0 is listening, and then
-- calls `ready`.
local function Server(port, kind, write, ready)
  local server
  server = NI.yasio_create_service(2, function(event, status, channel, transport, data)
    if event == K.YEK_CONNECT_RESPONSE and channel == 1 then
      ready()
    elseif event == K.YEK_CONNECT_RESPONSE then
      write(status == 0 and "server: a client is here" or "server: cannot listen, ec:%d", status)
    elseif event == K.YEK_PACKET then
      local view = API.NativeDataView(NI.yasio_unwrap_ptr(data, 0), NI.yasio_unwrap_len(data, 0))
      local packet = P.YasioUtils.Decode(view)
      NI.yasio_write(server, transport, packet:sub(1, 10) .. packet:sub(11):upper())
    end
  end)
  for channel = 0, 1 do
    NI.yasio_set_option(server, K.YOPT_C_REMOTE_ENDPOINT, channel .. ";127.0.0.1;" .. port)
  end
  NI.yasio_set_option(server, K.YOPT_C_KCP_CONV, "0;7")
  NI.yasio_set_option(server, K.YOPT_C_MOD_FLAGS, "0;" .. K.YCF_REUSEADDR .. ";0")
  NI.yasio_open(server, 0, kind.server)
  NI.yasio_open(server, 1, K.YCK_UDP_CLIENT)
  return server
end

return {
  title = "Channels",
  summary = "Messages with a command number over TCP, UDP or KCP channels.",
  Open = function(page)
    local column = page:Column()
    local socket = P.YasioSocket.Instance
    local port = tonumber(P.HttpManager.FindNextAvailableUDPPort(47000):match(":(%d+)$"))
    local write = ui.Log(ui.Card(column, "What the socket hears"), 9)
    local server, count, current = nil, 0, nil

    socket:OnEvent("*", Heard)
    hear = function(e)
      if e.Tag == "connect" and count == 0 then
        count = 1
        socket:Send(1, "hello over " .. current.name)
      end
      if e.Tag == "message" then
        write("%s: command %d, %q", e.Tag, e.cmd, e.Data)
      else
        write("%s: %s", e.Tag, e.Msg)
      end
    end
    socket:SetConv(7)
    socket:CreateNetworkService()

    local function Use(kind)
      socket:Disconnect()
      if server then NI.yasio_destroy_service(server) end
      current = kind
      server = Server(port, kind, write, function()
        write("connecting over %s to port %d", kind.name, port)
        socket:Connect("127.0.0.1", port, kind.socketType)
      end)
    end

    local row = ui.Row(ui.Card(column, "Connect to a server of the page's own"))
    for _, kind in ipairs(kinds) do ui.Button(row, kind.name, function() Use(kind) end) end
    ui.Button(row, "Disconnect", function() socket:Disconnect() end, ui.colors.control)

    row = ui.Row(ui.Card(column, "Send"))
    ui.Button(row, "Hello", function()
      count = count + 1
      socket:Send(count, "hello " .. count)
    end)
    ui.Button(row, "Compress", function()
      P.YasioUtils.FLAG = P.YasioUtils.FLAG == 2 and 1 or 2
      write("bodies are %s", P.YasioUtils.FLAG == 2 and "compressed" or "plain")
    end, ui.colors.control)

    page:Update(function()
      if server then NI.yasio_dispatch(server, 128) end
    end)
    page:OnClose(function()
      hear = function() end
      socket:DestoryNetworkService()
      if server then NI.yasio_destroy_service(server) end
      P.YasioUtils.FLAG = 1
    end)

    -- Starts talking at once, so that the page shows an exchange when it opens.
    Use(kinds[1])
  end,
}
