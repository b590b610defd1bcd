#pragma once

#include "tests/game/lua_test.h"

namespace tamrik::test {

/// A launched game whose players' template has a `TSLuaBehaviour` running Lua/Probe.lua, which
/// pushes its body, if it has one, by its input. Chunks
/// have, once `start(players, config)` has run:
///   launcher, TS, FP      the launcher and the namespaces
///   sent                  what the engine has raised: {code, bytes, players}
///   checks                the check states reported, in order
///   seen[id], steps[id]   the input that the behaviour of player id last read, and its steps
///   objects[id]           the object of the behaviour of player id
///   log                   the behaviours' synchronised start and end events
///   input                 what the local player's behaviour puts in its input: int 1
///   dress3D, dress2D      give the players' template a body in the 3D world, or a body in the 2D
///                         world that a rope and a friction joint hold, as `start` may be asked to
///   dressRoped            gives it a 3D body that a rope ties to a new static hook
///   window(tick, owner, value)  the bytes of a send window with one input: int 1 = value
///   feed(code, bytes, sender)   hands a message to the launcher
class LockstepGame : public LuaTest {
 protected:
  LockstepGame() {
    Launch("demo", {{"Lua/GameMain.lua", ""}, {"Lua/Probe.lua", probe}});
    Run(prelude);
  }

  template <class Value>
  void Let(const std::string& name, const Value& value) {
    Eval<lua::Table>("_G").Set(name, value);
  }

  static constexpr const char* probe = R"(
    local Probe = {}
    function Probe:OnSyncedStart()
      log[#log + 1] = 'start ' .. self.tsLuaBehaviour.owner.id
      objects[self.tsLuaBehaviour.owner.id] = self.gameObject
    end
    function Probe:OnSyncedStartLocalPlayer() log[#log + 1] = 'local ' .. self.tsLuaBehaviour.owner.id end
    function Probe:OnSyncedInput() FrameSync.TSInput.SetInt(1, input) end
    function Probe:OnSyncedUpdate()
      local id = self.tsLuaBehaviour.owner.id
      seen[id] = FrameSync.TSInput.GetInt(1)
      state.steps[id] = (state.steps[id] or 0) + 1
      local body = self.gameObject:GetComponent(FrameSync.TSRigidBody)
      if body then body:AddForce(FixedPoint.Vector3(seen[id], 0, 0)) end
      local flat = self.gameObject:GetComponent(FrameSync.TSRigidBody2D)
      if flat then flat:AddForce(FixedPoint.Vector2(seen[id], 0)) end
    end
    function Probe:OnGameEnded() log[#log + 1] = 'ended' end
    return Probe)";

  static constexpr const char* prelude = R"(
    TS, FP, rapidjson = FrameSync, FixedPoint, require('rapidjson')
    sent, checks, seen, log, state, input, objects = {}, {}, {}, {}, {steps = {}}, 7, {}
    steps = state.steps
    function window(tick, owner, value)
      return string.pack('<i4 B B B', tick, owner, 0, 0) .. '\1\1\2' .. string.pack('<i4', value)
    end
    function feed(code, bytes, sender) TS.TSLauncher.ReceivedEvent(code, TS.TSByteBuffer(bytes), sender) end
    function raise(code, buffer, reliable, players)
      assert(reliable and buffer.Length == #buffer.buffer)
      sent[#sent + 1] = {code = code, bytes = buffer.buffer, players = players}
    end
    function last(code)
      for i = #sent, 1, -1 do if sent[i].code == code then return sent[i] end end
    end
    function dress3D(template)
      template:AddComponent(TS.TSSphereCollider)
      template:AddComponent(TS.TSRigidBody)
    end
    function dress2D(template)
      template:AddComponent(TS.TSBoxCollider2D).isTrigger = true
      template:AddComponent(TS.TSRigidBody2D)
      local rope = template:AddComponent(TS.TSRopeJoint2D)
      rope.LocalAnchorA, rope.MaxLength = FP.Vector2(0, 3), 3
      local friction = template:AddComponent(TS.TSFrictionJoint2D)
      friction.MaxForce, friction.MaxTorque = 1, 1
    end
    -- Ties the template's body to a hook above the start, on a rope of 2 m.
    function rope(template)
      local hook = Engine.SceneObject('hook')
      hook.transform.position = Engine.Vector3(0, 1, 0)
      hook:AddComponent(TS.TSSphereCollider)
      TS.PhysicsManager.instance:AddBodies(hook)
      local rope = template:AddComponent(TS.TSConstraint)
      rope.kind, rope.body2, rope.distance = TS.TSConstraintKind.PointPointDistance, hook, 2
      rope.behavior = Physics3D.DistanceBehavior.LimitMaximumDistance
    end
    function dressRoped(template)
      dress3D(template)
      rope(template)
    end
    -- `dress` is one of those.
    function start(players, config, upload, dress)
      launcher = Engine.SceneObject('launcher'):AddComponent(TS.TSLauncher)
      launcher:OnInit(config)
      local template = Engine.SceneObject('template')
      if dress then dress(template) end
      template:AddComponent(TS.TSLuaBehaviour).luaScript =
          Engine.AssetReference(TamrikFramework.Platform.Settings.AssetsPackagePath .. 'Lua/Probe.lua')
      local infos = {}
      for id = 1, players do infos[id] = TS.TSEntityInfo(id, 'p' .. id, id == 1) end
      assert(launcher:OnStart(infos, {template}, nil))
      Engine.Destroy(template)
      TS.TSLauncher.TrackState(state)
      TS.TSLauncher.RegisterCommunicatorListener(function() return 40 end, raise,
          function(s) checks[#checks + 1] = s end, upload or function() return '' end)
    end
    function config(sync, rollback, panic)
      local c = TS.LockstepConfig()
      c.syncWindow, c.rollbackWindow, c.panicWindow = sync, rollback, panic or 100
      return c
    end
    -- The other players say they have started.
    function others(players)
      for id = 2, players do feed(196, string.char(id) .. string.pack('<i4', 0) .. ('0'):rep(32), id) end
    end
  )";
};

}  // namespace tamrik::test
