local ui = require("Showcase.Widgets")

local Sim, Views, Tool = Simulation.GameSimulation, Simulation.PhysicViewManager, Simulation.FixedPointTool
local P, V, random = Physics3D, FixedPoint.Vector3, Simulation.SimRandom.RandomInt
local Vector3, colors = Engine.Vector3, ui.colors

local palette = { colors.accent, colors.green, colors.yellow, colors.red, colors.purple }

-- One body of the online world and the scene object that shows it.
local function AddBody(page, shape, mesh, position, color)
  local body = P.Body(shape, 1)
  body.Position = position
  body.Orientation = FixedPoint.Quaternion.Euler(random(0, 360), random(0, 360), 0)
  Sim.Inst:Add(body)
  Views.BindEntityView(body, page:Shape(mesh, color).transform)
  return body
end

-- Boxes, balls and capsules dropped from a random spot above the middle.
local function Drop(page, count)
  for i = 1, count do
    local position = V(random(-25, 26) / 10, 2 + i * 0.6, random(-15, 16) / 10)
    local kind, color = i % 3, palette[random(1, #palette + 1)]
    if kind == 0 then
      AddBody(page, P.Shape.Box(V(0.7, 0.7, 0.7)), Engine.Mesh.Box(Vector3(0.7, 0.7, 0.7)), position, color)
    elseif kind == 1 then
      AddBody(page, P.Shape.Sphere(0.4), Engine.Mesh.Sphere(0.4), position, color)
    else
      AddBody(page, P.Shape.Capsule(0.25, 0.6), Engine.Mesh.Capsule(0.25, 1.1), position, color)
    end
  end
end

-- A floor with a low rim, so that nothing bounces away.
local function Ground(page)
  local function Slab(size, position, color)
    local slab = P.Body(P.Shape.Box(V(size.x, size.y, size.z)), 1)
    slab.Position, slab.IsStatic = V(position.x, position.y, position.z), true
    Sim.Inst:Add(slab)
    page:Shape(Engine.Mesh.Box(size), color, position).sortingOrder = -1
  end
  Slab(Vector3(9, 1, 6), Vector3(0, -0.5, 0), colors.control)
  for _, x in ipairs({ -4.7, 4.7 }) do Slab(Vector3(0.4, 1.2, 6.8), Vector3(x, 0.6, 0), colors.card) end
  Slab(Vector3(9, 1.2, 0.4), Vector3(0, 0.6, 3.2), colors.card)
  Slab(Vector3(9, 0.5, 0.4), Vector3(0, 0.25, -3.2), colors.card)
end

-- A chain of ball-jointed beads on a hook over the back corner, let go from a slant so that it
-- swings, and swings on: the joints hold with their default settings, and give it no energy.
local function Chain(page, links)
  local top, spacing, slant = Vector3(3, 4.8, 2), 0.3, Vector3(-0.5, -0.866, 0)
  local function Fixed(point) return V(point.x, point.y, point.z) end
  local hook = P.Body(P.Shape.Sphere(0.15), 1)
  hook.Position, hook.IsStatic = Fixed(top), true
  Sim.Inst:Add(hook)
  page:Shape(Engine.Mesh.Sphere(0.15), colors.ink, top)
  local last = hook
  for i = 1, links do
    local bead = P.Body(P.Shape.Sphere(0.12), i == links and 4 or 1)
    bead.Position = Fixed(top + slant * (i * spacing))
    Sim.Inst:Add(bead)
    Sim.Inst:Add(P.PointOnPoint(last, bead, Fixed(top + slant * ((i - 0.5) * spacing))))
    local color = i == links and colors.red or colors.accent
    Views.BindEntityView(bead, page:Shape(Engine.Mesh.Sphere(0.12), color).transform)
    last = bead
  end
end

-- Drags what a finger or the mouse presses, through a grab spring. Without one, `hand` carries a
-- body round in a circle, so that a run without input shows a drag too.
local function Dragging(page, column)
  local card = ui.Card(column, "Drag a body")
  ui.Note(card, "Press a body and pull it. Until then, one is carried round.")
  local spring, finger, depth, carried = Simulation.MotorizedGrabSpring(), nil, 0, nil
  Sim.Inst:Add(spring)
  local marker = page:Shape(Engine.Mesh.Sphere(0.12), colors.ink)
  marker.gameObject:SetActive(false)
  local hand = { on = true, angle = 0 }

  local function OnStage(position)
    local width, height = Engine.Screen.width, Engine.Screen.height
    if page.isPortrait then return position.y < height * 0.48 end
    return position.x > width * 0.44
  end

  local function Grab(touch)
    local ray = Engine.Camera.main:ScreenPointToRay(touch.position)
    local found, hit = Sim.Inst:RayCast(P.Ray(Tool.UV3_To_FixV3(ray.origin), Tool.UV3_To_FixV3(ray.direction)), 100)
    if not found or hit.Body.IsStatic then return end
    spring:Setup(hit.Body, hit.Location)
    finger, depth = touch.fingerId, Tool.FixedToFloat(hit.Distance)
  end

  local function Follow()
    for _, touch in ipairs(Engine.Input.touches) do
      if finger == nil and touch.phase == Engine.TouchPhase.Began and OnStage(touch.position) then
        Grab(touch)
      elseif touch.fingerId == finger then
        if touch.phase == Engine.TouchPhase.Ended or touch.phase == Engine.TouchPhase.Canceled then
          spring:Release()
          finger = nil
        else
          local ray = Engine.Camera.main:ScreenPointToRay(touch.position)
          spring.GoalPosition = Tool.UV3_To_FixV3(ray:GetPoint(depth))
        end
      end
    end
    if finger ~= nil or not hand.on then return end
    if not spring.IsGrabbing then
      carried = carried or Sim.Inst.PhysicsWorld.Bodies[8]
      spring:Setup(carried, carried.Position)
    end
    hand.angle = hand.angle + 0.05
    spring.GoalPosition = V(math.cos(hand.angle) * 2, 2.6, math.sin(hand.angle) * 1.5)
  end

  local row = ui.Row(card)
  ui.Button(row, "Let go or carry", function()
    hand.on = not hand.on
    if not hand.on and finger == nil then spring:Release() end
  end, colors.control)
  return Follow, function()
    marker.gameObject:SetActive(spring.IsGrabbing)
    if spring.IsGrabbing then marker.transform.position = Tool.FixV3_To_UV3(spring.GoalPosition) end
  end
end

-- A 2D world behind the table, its bodies held by joints: a chain on hinges, a windmill that a
-- hinge's motor turns, a pendulum on a rope, and two wheels that a gear turns together.
local function Joints2D(page, column)
  local TS, V2 = FrameSync, FixedPoint.Vector2
  local config = TS.LockstepConfig()
  config.physics3DEnabled = false
  local launcher = TS.TSPhysicsLauncher.Instance
  launcher:OnInit(config)
  launcher:OnStart()

  -- Bodies pass through each other: only the joints hold them.
  local function Body(x, y, width, height, color, moves)
    local size = Vector3(width, height, 0.1)
    local object = page:Shape(Engine.Mesh.Box(size), color, Vector3(x, y, 3.6)).gameObject
    local collider = object:AddComponent(TS.TSBoxCollider2D)
    collider.size, collider.isTrigger = V2(width, height), true
    if moves then object:AddComponent(TS.TSRigidBody2D) end
    launcher:AddBody(object, FixedPoint.Vector3(x, y, 0), FixedPoint.Quaternion.Identity)
    return object, collider
  end
  local function Joint(object, kind, settings)
    local joint = object:AddComponent(FrameSync["TS" .. kind .. "Joint2D"])
    for name, value in pairs(settings) do joint[name] = value end
    joint:Connect()
    return joint
  end

  local _, held = Body(-3.6, 5.2, 0.3, 0.3, colors.ink)
  local links = {}
  for i = 1, 6 do
    local link, collider = Body(-3.6 + 0.45 * (i - 0.5), 5.2, 0.45, 0.12, palette[i % #palette + 1], true)
    links[i] = Joint(link, "Revolute", { BodyA = held, LocalAnchorB = V2(-0.225, 0) })
    held = collider
  end

  local _, hub = Body(-0.6, 3.4, 0.2, 0.2, colors.ink)
  local mill = Body(-0.6, 3.4, 2.4, 0.16, colors.accent, true)
  Joint(mill, "Revolute", { BodyA = hub, _enableMotor = true, _motorSpeed = 1.2, _maxMotorTorque = 200 })

  local bob = Body(2.6, 4.2, 0.3, 0.3, colors.yellow, true)
  Joint(bob, "Rope", { LocalAnchorA = V2(1.4, 5.4), MaxLength = 1.8 })

  local drive = Body(2.3, 1.6, 0.8, 0.8, colors.green, true)
  local driven = Body(3.6, 1.6, 0.4, 0.4, colors.purple, true)
  local hinge = Joint(drive, "Revolute", { _enableMotor = true, _motorSpeed = -1, _maxMotorTorque = 100 })
  Joint(driven, "Gear", { JointA = hinge, JointB = Joint(driven, "Revolute", {}), _ratio = 0.5 })

  local card = ui.Card(column, "2D joints")
  ui.Note(card, "Hinges, a motor, a rope and a gear hold the bodies behind the table.")
  ui.Button(ui.Row(card), "Break the chain", function() links[3].Breakpoint = 0 end, colors.control)

  local step, waited = launcher.LockedTimeStep:ToFloat(), 0
  return function(seconds)
    waited = waited + seconds
    while waited >= step do
      waited = waited - step
      launcher:OnUpdate()
    end
  end
end

local function Open(page)
  local column = page:Split()
  page:Look(Vector3(0, 6, -11), Vector3(0, 1.2, 0))

  Sim.NewSimulation()
  Simulation.SimRandom.Reset()
  Views.ClearView()
  Views.IsOnline = true
  Ground(page)
  Drop(page, 24)
  Chain(page, 9)

  local card = ui.Card(column, "Fixed-point bodies, shown smoothly")
  ui.Note(card, "The world steps every 0.05 s; the views glide between its steps.")
  local status = ui.Label(card, "")
  local follow, showGoal = Dragging(page, column)

  local clone
  local world = ui.Row(ui.Card(column, "The world as a whole"))
  ui.Button(world, "Drop more", function() Drop(page, 6) end)
  ui.Button(world, "Keep", function() clone = Sim.Inst.PhysicsWorld:Clone() end, colors.control)
  ui.Button(world, "Go back", function()
    if not clone then return end
    Sim.Inst.PhysicsWorld:Restore(clone)
    -- Bodies dropped since have left the world; their views go with them.
    for id, body in pairs(Views.EntityList) do
      if body.Space == nil then Views.RemoveEntityView(body) end
    end
  end, colors.control)

  local step2D = Joints2D(page, column)

  local step, waited = Tool.FixedToFloat(Sim.Inst.UpdateStepTime), 0
  page:Update(function(seconds)
    step2D(seconds)
    waited = waited + seconds
    while waited >= step do
      waited = waited - step
      follow()
      Views.UpdateViewBefore()
      Sim.Inst:Update()
      Views.UpdateViewAfter()
    end
    Views.Update()
    showGoal()
    status.text = string.format("Tick %d, state hash %d", Sim.Inst.CurrentTick, Views.GetAllHash())
  end)
  page:OnClose(function() Views.ClearView() end)
end

return {
  title = "Physics",
  summary = "A deterministic 3D world, a hanging chain, smoothed views, a grab spring and 2D joints.",
  Open = Open,
}
