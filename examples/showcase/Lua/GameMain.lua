-- The showcase: a menu with a page for each thing that Tamrik does.
local assets = require("Showcase.Assets")
local menu = require("Showcase.Menu")
local ui = require("Showcase.Widgets")

-- Each is a file in Pages/.
local pages = {
  "Interface",
  "Lists",
  "Basics",
  "Pictures",
  "Sound",
  "Skeletons",
  "Physics",
  "Contacts",
  "Map",
  "Network",
  "Channels",
  "Lockstep",
}

assets.Load({
  rounded = { "Art/Rounded.asset.json", Engine.Sprite },
  circle = { "Art/circle.png", Engine.Sprite },
  emoji = { "Art/Emoji.asset.json", Engine.SpriteAsset },
}, function(art)
  ui.art = art
  menu.Show(pages, os.getenv("SHOWCASE_PAGE"))
  TamrikFramework.Platform.NativeBridge.Instance:HideLoadingScene()
end)
