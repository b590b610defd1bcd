-- The showcase's look. A parent is any scene object or component of the interface.
local Color, Vector2 = Engine.Color, Engine.Vector2

local ui = {
  art = nil, -- `rounded`, `circle` and `emoji`, once they have loaded
  colors = {
    backdrop = Color("#12141c"), panel = Color("#1a1d28"), card = Color("#232735"),
    control = Color("#333949"), accent = Color("#4078f5"), ink = Color("#edf0f7"),
    faint = Color("#99a3ba"), green = Color("#41b883"), yellow = Color("#f5c344"),
    red = Color("#ef5266"), purple = Color("#9b72f2"), clear = Color("#00000000"),
  },
}
local colors = ui.colors

-- Adds a component to the object, or to the component's object, and sets its members.
function ui.Add(owner, class, members)
  local component = owner.gameObject:AddComponent(class)
  for name, value in pairs(members or {}) do component[name] = value end
  return component
end

-- An empty rectangle that fills its parent, unless a row or column places it.
function ui.Node(parent, name)
  local rect = ui.Add(Engine.SceneObject(name, parent.transform), Engine.RectTransform)
  rect:Stretch()
  return rect
end

local function RectOf(element) return element:GetComponent(Engine.RectTransform) end

-- Pins an element to a point of its parent, given as shares of it, moved by (x, y).
function ui.Place(element, anchorX, anchorY, x, y, width, height)
  local rect, anchor = RectOf(element), Vector2(anchorX, anchorY)
  rect.anchorMin, rect.anchorMax, rect.pivot = anchor, anchor, anchor
  rect.sizeDelta, rect.anchoredPosition = Vector2(width, height), Vector2(x, y)
  return element
end

-- Keeps a margin between an element and the edges of its parent.
function ui.Inset(element, x, y)
  local rect = RectOf(element)
  rect.offsetMin, rect.offsetMax = Vector2(x, y), Vector2(-x, -y)
  return element
end

-- Fixes an element's size within a row or column. A nil size takes a share of the room left over.
function ui.Size(element, width, height)
  ui.Add(element, Engine.LayoutElement, {
    minWidth = width or 0, preferredWidth = width or 0, flexibleWidth = width and 0 or 1,
    minHeight = height or 0, preferredHeight = height or 0, flexibleHeight = height and 0 or 1,
  })
  return element
end

function ui.Fill(parent, color)
  return ui.Add(ui.Node(parent, "Fill"), Engine.Image, { color = color })
end

-- With round corners.
function ui.Box(parent, color)
  return ui.Add(ui.Node(parent, "Box"), Engine.Image, { color = color, sprite = ui.art.rounded })
end

function ui.Disc(parent, color)
  return ui.Add(ui.Node(parent, "Disc"), Engine.Image, { color = color, sprite = ui.art.circle })
end

function ui.Label(parent, text, fontSize, color)
  return ui.Add(ui.Node(parent, "Label"), Engine.Text, {
    text = text, fontSize = fontSize or 20, color = color or colors.ink,
    alignment = Engine.Alignment.MiddleLeft,
  })
end

function ui.Note(parent, text) return ui.Label(parent, text, 17, colors.faint) end

-- Lines up the element's children. `class` is one of the two layout groups.
function ui.Group(element, class, spacing, padding)
  padding = padding or 0
  return ui.Add(element, class, {
    spacing = spacing, padding = Engine.Padding(padding, padding, padding, padding),
    childForceExpandWidth = class == Engine.VerticalLayoutGroup, childForceExpandHeight = false,
    childAlignment = Engine.Alignment[class == Engine.VerticalLayoutGroup and "UpperLeft" or "MiddleLeft"],
  })
end

function ui.Row(parent) return ui.Group(ui.Node(parent, "Row"), Engine.HorizontalLayoutGroup, 10) end

function ui.Column(parent) return ui.Group(ui.Node(parent, "Column"), Engine.VerticalLayoutGroup, 10) end

-- A titled column.
function ui.Card(parent, title)
  local card = ui.Group(ui.Box(parent, colors.card), Engine.VerticalLayoutGroup, 10, 16)
  ui.Label(card, title, 17, colors.faint)
  return card
end

-- Its object is named after its text. Also gives its label.
function ui.Button(parent, text, onClick, color)
  local box = ui.Box(parent, color or colors.accent)
  box.gameObject.name = text
  ui.Group(box, Engine.HorizontalLayoutGroup, 0).padding = Engine.Padding(18, 18, 9, 9)
  local label = ui.Label(box, text, 19)
  label.wordWrap = false
  local button = ui.Add(box, Engine.Button)
  button.onClick:Add(onClick)
  return button, label
end

-- A view that scrolls one way. Gives the row or column that moves, and the view.
function ui.Scroll(parent, horizontal, spacing, padding)
  local view = ui.Fill(parent, colors.clear)
  ui.Add(view, Engine.RectMask)
  local content = ui.Node(view, "Content")
  content.pivot = Vector2(0, 1)
  content:Stretch(Vector2(0, horizontal and 0 or 1), Vector2(horizontal and 0 or 1, 1))
  ui.Add(content, Engine.ContentSizeFitter, { fitWidth = horizontal, fitHeight = not horizontal })
  local class = horizontal and Engine.HorizontalLayoutGroup or Engine.VerticalLayoutGroup
  return ui.Group(content, class, spacing, padding), ui.Add(view, TamrikFramework.UI.ScrollViewEx, {
    content = content, horizontal = horizontal, vertical = not horizontal,
  })
end

-- Shows the last few lines written. Gives the function that writes one, as `string.format` does.
function ui.Log(parent, lineCount)
  local label, lines = ui.Note(parent, ""), {}
  label.wordWrap, label.richText, label.alignment = false, false, Engine.Alignment.UpperLeft
  ui.Add(ui.Size(label, nil, lineCount * 22.2), Engine.RectMask)
  return function(format, ...)
    lines[#lines + 1] = string.format(format, ...)
    if #lines > lineCount then table.remove(lines, 1) end
    -- An answer may arrive after its page has closed.
    pcall(function() label.text = table.concat(lines, "\n") end)
  end
end

return ui
