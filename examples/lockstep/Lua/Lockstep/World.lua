-- The table, its walls, the crates on it and the template of a player's ball, in 2D or 3D.
local options = require("Lockstep.Options")
local TS, FP = FrameSync, FixedPoint

local world = { flat = options.flat }
local flat = options.flat
local suffix = flat and "2D" or ""
world.Transform = TS["TSTransform" .. suffix]
world.Body = TS["TSRigidBody" .. suffix]
local Box = TS["TSBoxCollider" .. suffix]
local Ball = flat and TS.TSCircleCollider2D or TS.TSSphereCollider

world.colors = {
  Engine.Color("#4078f5"), Engine.Color("#ef5266"), Engine.Color("#41b883"), Engine.Color("#f5c344"),
}

local function N(value) return FP.Number.FromFloat(value) end

-- In the plane of play: x across, and y up in 2D or z away in 3D.
function world.V(x, y)
  if flat then return FP.Vector2(N(x), N(y)) end
  return FP.Vector3(N(x), N(0), N(y))
end

local function Place(object, x, y, height)
  local position = flat and FP.Vector3(N(x), N(y), N(0)) or FP.Vector3(N(x), N(height or 0), N(y))
  object.transform.position = position:ToEngine()
  return position
end

local function Shown(object, mesh, color)
  local renderer = object:AddComponent(Engine.MeshRenderer)
  renderer.mesh, renderer.color = mesh, color
end

-- A static box: `w` across and `h` along the plane of play, and in 3D `tall` high from `base` up.
local function Solid(name, x, y, w, h, color, tall, base)
  local object = Engine.SceneObject(name)
  local box = object:AddComponent(Box)
  box.size = flat and FP.Vector2(N(w), N(h)) or FP.Vector3(N(w), N(tall), N(h))
  Shown(object, Engine.Mesh.Box(flat and Engine.Vector3(w, h, 1) or Engine.Vector3(w, tall, h)), color)
  local position = Place(object, x, y, flat and 0 or base + tall / 2)
  return object, position
end

-- Made in the same order on every peer, so that the bodies have the same ids everywhere.
function world.Build(launcher, crates)
  local wall = Engine.Color("#333949")
  local parts = {}
  -- The floor's top is at height 0, where a ball rests on its bottom; the walls stand two above
  -- it, four times a ball's radius, so that a ball pressed into a corner cannot roll over them.
  if not flat then
    parts[#parts + 1] = { Solid("floor", 0, 0, 16, 16, Engine.Color("#232735"), 1, -1) }
  end
  for _, side in ipairs { { 0, 8, 16, 0.5 }, { 0, -8, 16, 0.5 }, { 8, 0, 0.5, 16 }, { -8, 0, 0.5, 16 } } do
    parts[#parts + 1] = { Solid("wall", side[1], side[2], side[3], side[4], wall, 3, -1) }
  end
  for i = 1, crates or 6 do
    local object, position =
      Solid("crate", (i % 3 - 1) * 3, (i // 3 - 1) * 3 + 1, 1, 1, Engine.Color("#99a3ba"), 1, 0)
    object:AddComponent(world.Body).mass = N(2)
    parts[#parts + 1] = { object, position }
  end
  -- The hill is only shown: it has no body.
  local hill = Engine.SceneObject("hill")
  Shown(hill, Engine.Mesh.Box(flat and Engine.Vector3(4, 4, 0.1) or Engine.Vector3(4, 0.05, 4)), Engine.Color("#9b72f2"))
  hill.transform.position = flat and Engine.Vector3(0, 0, 0.5) or Engine.Vector3(0, 0.01, 0)
  for _, part in ipairs(parts) do
    launcher:InitializeSceneObject(part[1], part[2], FP.Quaternion.Identity)
  end
end

-- Looks down on the table.
function world.PlaceCamera()
  local camera = Engine.Camera.main
  camera.backgroundColor = Engine.Color("#12141c")
  if flat then
    camera.transform.position = Engine.Vector3(0, 0, -22)
    camera.transform.rotation = Engine.Quaternion.identity
  else
    camera.transform.position = Engine.Vector3(0, 15, -11)
    camera.transform.rotation = Engine.Quaternion.Euler(54, 0, 0)
  end
end

-- Each player gets a copy; its behaviour's owner tells where it starts.
function world.BallTemplate()
  local template = Engine.SceneObject("ball")
  template:AddComponent(world.Transform)
  local ball = template:AddComponent(Ball)
  ball.radius = N(0.5)
  local body = template:AddComponent(world.Body)
  body.mass = N(1)
  Shown(template, Engine.Mesh.Sphere(0.5), Engine.Color("#edf0f7"))
  local behaviour = template:AddComponent(TS.TSLuaBehaviour)
  local folder = TamrikFramework.Platform.Settings.AssetsPackagePath
  behaviour.luaScript = Engine.AssetReference(folder .. "Lua/Ball.lua")
  Place(template, 0, -20)
  return template
end

return world
