local ui = require("Showcase.Widgets")

local UI, Vector2, Vector3, colors = TamrikFramework.UI, Engine.Vector2, Engine.Vector3, ui.colors

local function EmojiLabel(parent, text)
  local resolver = ui.Add(ui.Label(parent, "", 22), UI.EmojiTextResolver, { SpriteAsset = ui.art.emoji })
  resolver.text = text
  return resolver
end

local function EmojiField(parent, text)
  local box = ui.Size(ui.Box(parent, colors.backdrop), nil, 48)
  box.gameObject.name = "Message"
  box.gameObject:SetActive(false) -- The field looks for its texts when it wakes.
  local area = ui.Inset(ui.Node(box, "Text Area"), 14, 0)
  ui.Add(area, Engine.RectMask)
  ui.Label(area, "", 22).gameObject.name = "VisibleText"
  local field = ui.Add(box, UI.EmojiInputField, {
    textComponent = ui.Label(area, "", 22),
    placeholder = ui.Note(area, "Type here; try [star] or [heart]"),
  })
  local resolver = ui.Add(box, UI.EmojiInputFieldResolver, { SpriteAsset = ui.art.emoji })
  box.gameObject:SetActive(true)
  resolver.text = text
  return field
end

local function Chat(column)
  local card = ui.Card(column, "Text and emoji")
  EmojiLabel(card, "你好，世界！欢迎来玩 😀")
  local reply = EmojiLabel(card, "Emoji come from sprites 😎 ⭐ 🌙")
  local row = ui.Row(card)
  local field = EmojiField(row, "Good game [heart] 再来一局")
  local function Send() reply.text, field.text = field.text, "" end
  field.onSubmit:Add(Send)
  ui.Button(row, "Send", Send)
end

local function Shelf(column)
  local card = ui.Card(column, "A scroll view within a scroll view")
  local row, view = ui.Scroll(card, true, 10)
  ui.Size(view, nil, 96)
  for index, sprite in ipairs(ui.art.emoji.sprites) do
    if index > 8 then break end
    local tile = ui.Size(ui.Box(row, colors.control), 96, 96)
    ui.Place(ui.Add(ui.Node(tile, "Icon"), Engine.Image, { sprite = sprite }), 0.5, 0.5, 0, 0, 64, 64)
  end
end

local function Garden(page)
  for x = -3, 3 do
    for z = -3, 3 do
      local color = Engine.Color((x + z) % 2 == 0 and "#39415a" or "#30374c")
      page:Shape(Engine.Mesh.Box(Vector3(1, 0.3, 1)), color, Vector3(x, -0.15, z)).sortingOrder = -1
    end
  end
  page:Shape(Engine.Mesh.Box(), colors.green, Vector3(-2, 0.5, 2))
  page:Shape(Engine.Mesh.Box(Vector3(1, 2, 1)), colors.purple, Vector3(2, 1, 2))
  page:Shape(Engine.Mesh.Sphere(), colors.red, Vector3(2, 0.5, -2))
  page:Look(Vector3(6.5, 7, -9.5), Vector3(0, -0.6, 0))
  local player = page:Shape(Engine.Mesh.Capsule(0.45, 1.6), colors.yellow, Vector3(0, 0.8, 0))
  player.gameObject.name = "Player"
  return player.transform
end

local function Joystick(page, column, stage)
  local player, push = Garden(page), Vector2.zero
  local base = ui.Place(ui.Disc(stage, Engine.Color("#ffffff1c")), 1, 0, -30, 30, 150, 150)
  local knob = ui.Place(ui.Disc(base, colors.accent), 0.5, 0.5, 0, 0, 72, 72)
  knob.gameObject.name = "Knob"
  local joystick = ui.Add(knob, JoyStickTouch)
  local card = ui.Card(column, "Joystick")
  ui.Label(card, "Drag the knob, or use the arrow keys.")
  local readout = ui.Note(card, "At rest")

  joystick:SetTouchMove(function(x, y)
    push, readout.text = Vector2(x, y) / (joystick.radius * 1000), string.format("x %d, y %d", x, y)
  end)
  joystick:SetTouchEnd(function() push, readout.text = Vector2.zero, "At rest" end)

  local field = page.root:GetComponentInChildren(UI.EmojiInputField)
  local heading = Engine.Quaternion.Euler(0, Engine.Camera.main.transform.eulerAngles.y, 0)
  page:Update(function(seconds)
    local keys = Vector2(Engine.Input.GetAxis("Horizontal"), Engine.Input.GetAxis("Vertical"))
    local wish = field.isFocused and push or push + keys
    local to = player.position + heading * Vector3(wish.x, 0, wish.y) * (4 * seconds)
    player.position = Vector3(math.max(-3, math.min(3, to.x)), to.y, math.max(-3, math.min(3, to.z)))
  end)
end

return {
  title = "Interface",
  summary = "Tabs, text, emoji, scroll views and a joystick.",
  Open = function(page)
    local column, stage = page:Split()
    Chat(column)
    Shelf(column)
    Joystick(page, column, stage)
  end,
}
