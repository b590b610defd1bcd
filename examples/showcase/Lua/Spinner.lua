-- The script of Templates/Spinner.prefab.json, which gives it `speed` and `moon`.
local Spinner = {}

function Spinner:Update()
  local turn = tonumber(self.speed) * Engine.Time.deltaTime
  self.transform:LookAt(self.transform.position + Engine.Quaternion.Euler(0, turn, 0) * self.transform.forward)
  self.moon.transform.localPosition = Engine.Vector3(1.1, 0.4 * math.sin(Engine.Time.time * 3), 0)
end

return Spinner
