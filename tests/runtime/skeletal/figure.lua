-- A small figure in flat colours, and what the tests dress it with.
Control, Util, Text = TamrikFramework.Game.SpineManager, Spine.SpineUtil, Engine.TextAsset

local camera = Engine.Camera.main
camera.orthographic, camera.orthographicSize, camera.backgroundColor = true, 1, Engine.Color("#000000")
camera.transform.position = Engine.Vector3(0, 0, -10)

local colors = { R = "#ff0000", G = "#00ff00", B = "#0000ff", Y = "#ffff00", M = "#ff00ff", C = "#00ffff" }

-- A square of 8 pixels for each letter, from left to right.
function Stripes(letters)
  local texture = Engine.Texture2D(8 * #letters, 8)
  for x = 0, texture.width - 1 do
    local color = Engine.Color(colors[letters:sub(x // 8 + 1, x // 8 + 1)])
    for y = 0, 7 do texture:SetPixel(x, y, color) end
  end
  return texture
end

-- A region for each of such squares.
function Atlas(...)
  local text = ("\npage.png\nsize: %d, 8\n"):format(8 * select("#", ...))
  for i, name in ipairs({ ... }) do text = text .. ("%s\nxy: %d, 0\nsize: 8, 8\n"):format(name, 8 * i - 8) end
  return Text(text)
end

-- A red body around (0, 0), a green hat around (0, 50), and a blue cape, which is a weighted mesh,
-- around (-40, 0). In a second, "nod" takes the head 40 to the right. The skin "night" has a blue hat.
body = Spine.SpineBodyData(Atlas("body", "hat", "cape"), Text [[{
  "skeleton": {}, "ik": [],
  "bones": [{"name": "root"}, {"name": "head", "parent": "root", "y": 40}],
  "slots": [{"name": "cape", "bone": "root", "attachment": "cape"},
            {"name": "body", "bone": "root", "attachment": "body"},
            {"name": "hat", "bone": "head", "attachment": "hat"}],
  "skins": [
    {"name": "default", "attachments": {
      "body": {"body": {"width": 40, "height": 40}},
      "hat": {"hat": {"y": 10, "width": 20, "height": 20}},
      "cape": {"cape": {"type": "mesh", "uvs": [0,1, 1,1, 0.5,0], "triangles": [0,1,2],
                        "vertices": [1, 0,-60,-20,1,  1, 0,-20,-20,1,  1, 0,-40,20,1]}}}},
    {"name": "night", "attachments": {"hat": {"hat": {"path": "cape", "y": 10, "width": 20, "height": 20}}}}],
  "events": {"bob": {"string": "down"}},
  "animations": {
    "idle": {"bones": {}},
    "nod": {"bones": {"head": {"translate": [{}, {"time": 1, "x": 40}]}},
            "events": [{"time": 0.5, "name": "bob"}]}}
}]], Stripes("RGB"))

asset = Engine.SkeletonDataAsset(body.resSkeletJson.text, body.resAtlas.text, { body.resTexture })

local function Figure(class, parent)
  local object = Engine.SceneObject("figure", parent)
  local component = object:AddComponent(class)
  component.skeletonDataAsset = asset
  return object, component
end

function WorldFigure() return Figure(Engine.WorldSkeleton) end

function InterfaceFigure()
  return Figure(Engine.InterfaceSkeleton, Engine.SceneObject("canvas"):AddComponent(Engine.Canvas).transform)
end

-- A yellow flag around (40, 0).
flag = Spine.SpinePartData({ "flag" }, Atlas("flag", "body"), Text [[{
  "bones": [{"name": "root"}, {"name": "flag_pole", "parent": "root", "x": 40}],
  "slots": [{"name": "flag", "bone": "flag_pole", "attachment": "flag"}],
  "skins": [{"name": "default", "attachments": {"flag": {"flag": {"width": 20, "height": 20}}}}],
  "animations": {"idle": {}, "nod": {}}
}]], Stripes("YC"))

-- A magenta cape around (0, -50), in the place of the body's, on a bone that "nod" takes to the left.
cape = Spine.SpinePartData({ "cape" }, Atlas("cape"), Text [[{
  "bones": [{"name": "root"}, {"name": "cape_hem", "parent": "root", "y": -50}],
  "slots": [],
  "skins": [{"name": "default", "attachments": {"cape": {"cape": {
    "type": "mesh", "uvs": [0,1, 1,1, 0.5,0], "triangles": [0,1,2],
    "vertices": [1, 1,-20,-20,1,  1, 1,20,-20,1,  2, 1,0,20,0.5, 0,0,-30,0.5]}}}}],
  "animations": {"idle": {}, "nod": {"bones": {"cape_hem": {"translate": [{}, {"time": 1, "x": -80}]}}}}
}]], Stripes("M"))

drawOrder = [[{"cape": 0, "body": 1, "hat": 2, "flag": 3}]]
