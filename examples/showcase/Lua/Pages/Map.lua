local ui = require("Showcase.Widgets")

local Map, Vector3, colors = TamrikFramework.QuadTreeMap, Engine.Vector3, ui.colors
local recordCount, mapSize = 40000, 1000

-- The launcher is one for the process and keeps its listeners, so they are added once and hand the
-- events to the page that is open.
local listening = { create = nil, destroy = nil }
local function Listen(map)
  if listening.added then return end
  listening.added = true
  map:AddEventListener(function(record) if listening.create then listening.create(record) end end,
    function(record) if listening.destroy then listening.destroy(record) end end)
end

local function Records(map)
  math.randomseed(7)
  local palette, turn = { colors.green, colors.yellow, colors.purple, colors.red, colors.accent },
      Engine.Quaternion.identity
  local looks = {}
  for id = 1, recordCount do
    local size = Vector3(1 + 2 * math.random(), 0.5 + 3 * math.random(), 1 + 2 * math.random())
    local at = Vector3((math.random() - 0.5) * (mapSize - 8), size.y / 2, (math.random() - 0.5) * (mapSize - 8))
    map:CreateBody(id, at, turn, Vector3.one, size)
    looks[id] = palette[id % #palette + 1]
  end
  return looks
end

return {
  title = "Map",
  summary = "A map of 40,000 objects, of which only those around the camera are in the scene.",
  Open = function(page)
    local column = page:Split()
    local map, camera = Map.QTMLauncher.Instance, Engine.Camera.main
    local config = Map.QTMConfig()
    config.bounds = Engine.Bounds(Vector3.zero, Vector3(mapSize, 10, mapSize))
    config.moveLimitH, config.moveLimitV = Engine.Vector2(-500, 500), Engine.Vector2(-500, 500)
    config.zoomMinDistance, config.zoomMaxDistance = 15, 90
    config.zoomMinAngle, config.zoomMaxAngle = 60, 90

    local card = ui.Card(column, "Streamed around the camera")
    local counts = ui.Label(card, "")
    ui.Note(card, "Drag one finger to pan and pinch two to zoom. Objects are made as their part of "
      .. "the map comes into view and destroyed as it leaves.")
    local row, flying = ui.Row(card), true
    ui.Button(row, "Fly", function() flying = not flying end)
    ui.Button(row, "Nodes", function() Engine.Gizmos.enabled = not Engine.Gizmos.enabled end, colors.control)
    ui.Button(row, "Reset", function()
      map:OnReset()
      Records(map)
      map:OnStart()
    end, colors.control)

    local objects, inScene, created, destroyed = {}, 0, 0, 0
    local looks
    Listen(map)
    listening.create = function(record)
      local shape = page:Shape(Engine.Mesh.Box(record.size), looks[record.rid], record.pos)
      objects[record.rid] = shape.gameObject
      inScene, created = inScene + 1, created + 1
    end
    listening.destroy = function(record)
      Engine.Destroy(objects[record.rid])
      objects[record.rid] = nil
      inScene, destroyed = inScene - 1, destroyed + 1
    end

    camera.transform.position = Vector3(0, 80, 0)
    camera.transform.eulerAngles = Vector3(80, 0, 0)
    map:OnInit(config, camera)
    looks = Records(map)
    map:OnStart()
    Engine.Gizmos.enabled = true

    local rig, clock = camera:GetComponent(Map.QTMCamera), 0
    page:Update(function(seconds)
      if flying then
        -- Steers the target, as a finger would, round a wide loop.
        clock = clock + seconds
        local target = rig.cameraPositionTemp
        rig.cameraPositionTemp = Vector3(300 * math.sin(clock * 0.1), target.y, 300 * math.sin(clock * 0.2))
      end
      map:OnUpdate()
      counts.text = string.format("%d records, %d objects in the scene\n%d made and %d destroyed so far",
        recordCount, inScene, created, destroyed)
    end)
    page:OnClose(function()
      listening.create, listening.destroy = nil, nil
      map:OnReset()
      Engine.Destroy(rig)
    end)
  end,
}
