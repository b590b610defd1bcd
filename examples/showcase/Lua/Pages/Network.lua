local ui = require("Showcase.Widgets")

local Platform, Vector2, colors = TamrikFramework.Platform, Engine.Vector2, ui.colors
local Settings = Platform.Settings

-- A request to the server that this game came from. Its answer comes in a later frame.
local function Request(column)
  local card = ui.Card(column, "HTTP: a request to the content server")
  local row = ui.Row(card)
  local answer
  local function Fetch()
    answer.text = "Asking…"
    Platform.HttpManager.Instance:Post(Settings.GameResCatalogUrl, "GET", nil, "", function(body)
      pcall(function()
        answer.text = body and string.format("The catalog: %d bytes of JSON", #body) or "No answer"
      end)
    end)
  end
  ui.Button(row, "Fetch", Fetch)
  answer = ui.Note(row, "")
  Fetch()
end

-- A file download that reports once a frame, into a new file each time.
local function Download(page, column)
  local card = ui.Card(column, "Download: reported each frame, resumable")
  local bar = ui.Size(ui.Box(card, colors.backdrop), nil, 14)
  local filled = ui.Box(bar, colors.green).rectTransform
  local row = ui.Row(card)
  local status, download, paths = nil, nil, {}
  local function Start()
    paths[#paths + 1] = os.tmpname()
    download = Platform.HttpManager.Instance:DownLoadFile(Settings.GameResCatalogUrl, paths[#paths],
      function(state, progress, error)
        pcall(function()
          filled.anchorMax = Vector2(progress, 1)
          status.text = state == 0 and string.format("%d%%", progress * 100)
            or state == 1 and string.format("Done: %d bytes", download.TotalLength)
            or "Failed: " .. error
        end)
      end) or download
  end
  ui.Button(row, "Download again", Start)
  status = ui.Note(row, "")
  page:OnClose(function()
    if download then download:Close() end
    for _, path in ipairs(paths) do os.remove(path) end
  end)
  Start()
end

-- Two KCP transports on loopback, the second echoing what the first's socket sends it.
local function Kcp(page, column)
  local card = ui.Card(column, "KCP: reliable messages over UDP")
  local write = ui.Log(card, 3)
  local function FreePort()
    return tonumber(Platform.HttpManager.FindNextAvailableUDPPort(0):match(":(%d+)$"))
  end
  local near, far = FreePort(), FreePort()

  local config = Platform.Sockets.Config()
  config.url, config.enableUdp, config.port, config.conv = "127.0.0.1:" .. near, true, far, 7
  local echo = Platform.KcpSocket(config)
  echo.onMessage = function(e) echo:Send(e.Data) end
  echo:Connect()

  local socket, count, inOrder = Platform.Sockets.Socket(0, true, "127.0.0.1:" .. far, 7, near), 0, true
  socket:OnEvent("connect", function()
    write("Connected; no packet is needed for that")
    for i = 1, 100 do socket:Send(tostring(i)) end
  end)
  socket:OnEvent("message", function(e)
    count = count + 1
    inOrder = inOrder and e.Data == tostring(count)
    if count == 100 then write("100 of 100 echoes came back, %s", inOrder and "in order" or "out of order") end
  end)
  socket:OnEvent("connectError", function(e) write("Error: %s", e.Msg) end)
  socket:ConnectSocketTask()
  page:OnClose(function()
    socket:DestroySocketTask()
    echo:Close()
  end)
end

-- Nobody listens on this port, so the connection fails: an error and then a close.
local function WebSocket(page, column)
  local card = ui.Card(column, "WebSocket: a refused connection")
  local write = ui.Log(card, 2)
  local transport = Platform.CommSocket("ws://127.0.0.1:9/")
  transport.onError = function(e) write("Error: %s", e.Msg) end
  transport.onClose = function() write("Closed") end
  transport:Connect()
  page:OnClose(function() transport:Close() end)
end

return {
  title = "Network",
  summary = "HTTP, downloads, KCP and WebSocket.",
  Open = function(page)
    local column = page:Column()
    Request(column)
    Download(page, column)
    Kcp(page, column)
    WebSocket(page, column)
  end,
}
