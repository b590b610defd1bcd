local ui = require("Showcase.Widgets")

local Control, Util = TamrikFramework.Game.SpineManager, Spine.SpineUtil
local Text, Texture, Vector3, colors = Engine.TextAsset, Engine.Texture2D, Engine.Vector3, ui.colors

local files = {
  walker = { "Skeletons/walker.skeleton.json", Engine.SkeletonDataAsset },
  topHat = { "Skeletons/top_hat.png", Texture },
  strawHat = { "Skeletons/straw_hat.png", Texture },
  bodyAtlas = { "Skeletons/walker.atlas", Text },
  bodyTexture = { "Skeletons/walker.png", Texture },
  scarfJson = { "Skeletons/scarf.skeleton.json", Text },
  scarfAtlas = { "Skeletons/scarf.atlas", Text },
  scarfTexture = { "Skeletons/scarf.png", Texture },
  drawOrder = { "Skeletons/draw_order.json", Text },
}

local function Animations(column, walker)
  local card = ui.Card(column, "Animations, with their events")
  local row, log, flipped = ui.Row(card), ui.Log(card, 2), false
  ui.Button(row, "Walk", function() Control.Play(walker, "walk", true) end)
  ui.Button(row, "Wave", function() Control.Play(walker, "wave", true) end)
  ui.Button(row, "Turn", function()
    flipped = not flipped
    Control.FlipX(walker, flipped)
  end, colors.control)
  Control.Play(walker, "walk", true)
  Control.RegisterAnimationCallback(walker,
    function(_, name) log("%s: complete", name) end,
    function(_, name, text) log("%s: %s", name, text) end)
end

-- Gives the function that changes the hat.
local function Hats(column, figure, hats)
  local worn = 0
  local function Change()
    worn = (worn + 1) % (#hats + 1)
    if worn == 0 then return figure.skeleton:RemoveCustomSkin() end
    Util.ReplaceAttachment(figure.skeleton, "hat", "hat", hats[worn])
  end
  ui.Button(ui.Row(ui.Card(column, "An attachment from a new picture")), "Change the hat", Change)
  return Change
end

local function Composed(column, assets)
  local card = ui.Card(column, "On the canvas, composed with a part")
  local row = ui.Row(card)
  local place = ui.Size(ui.Node(row, "Place"), 130, 150)
  local figure = ui.Add(ui.Place(ui.Node(place, "Figure"), 0.6, 0, 0, 0, 0, 0), Engine.InterfaceSkeleton, {
    skeletonDataAsset = assets.walker,
  })
  figure.transform.localScale = Vector3.one * 0.42
  Control.UIPlay(figure.gameObject, "walk", true)

  local body = Spine.SpineBodyData(assets.bodyAtlas, Text(assets.walker.json), assets.bodyTexture)
  local scarf = Spine.SpinePartData({ "scarf" }, assets.scarfAtlas, assets.scarfJson, assets.scarfTexture)
  local function Dress() Util.UIAddParts2RawBody(figure, body, { scarf }, assets.drawOrder) end
  ui.Button(row, "Scarf", Dress)
  ui.Button(row, "Reset", function()
    Util.UIResetRawBody(figure, body.resAtlas, body.resSkeletJson, body.resTexture)
  end, colors.control)
  Dress()
end

return {
  title = "Skeletons",
  summary = "Skeletal animation, re-skinning and composition.",
  Open = function(page)
    local column = page:Split()
    page:Shape(Engine.Mesh.Box(Vector3(4, 0.1, 1.5)), colors.control, Vector3(0, -0.05, 0)).sortingOrder = -1
    page:Look(Vector3(0, 2.6, -5), Vector3(0, 1.8, 0))
    page:Load(files, function(assets)
      local walker = Engine.SceneObject("Walker", page.world.transform)
      local figure = ui.Add(walker, Engine.WorldSkeleton, { skeletonDataAsset = assets.walker })
      Animations(column, walker)
      local changeHat = Hats(column, figure, { assets.topHat, assets.strawHat })
      Composed(column, assets)

      ui.Add(walker, Engine.BoneUtility)
      local ball = page:Shape(Engine.Mesh.Sphere(0.16), colors.yellow, Vector3(0.16, 0, 0))
      ball.sortingOrder = 1
      Control.Attach(walker, "near_hand", ball.gameObject)

      local timers = TamrikFramework.Platform.TimerManager.Instance
      timers:SetInterval(3000, changeHat)
      page:OnClose(function() timers:clearTimer(changeHat) end)
    end)
  end,
}
