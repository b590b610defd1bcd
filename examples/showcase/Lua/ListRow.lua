-- The script of Templates/ListRow.prefab.json and Templates/PickerItem.prefab.json, which give it
-- `label` and, for a row, `note`.
local Row = {}

function Row:Show(text, note)
  self.label:GetComponent(Engine.Text).text = text
  if self.note then self.note:GetComponent(Engine.Text).text = note or "" end
end

return Row
