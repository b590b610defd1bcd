#pragma once

#include "tests/game/lua_test.h"

namespace tamrik::test {

/// Runs once with the 2D world and once with the 3D one. Chunks have `launcher`, started, with
/// `config`, and these, which serve both worlds:
///   V(x, y)            a vector of the world
///   make(name, kinds)  an object with those components: "Box", "Ball" and "Body"
///   put(object, x, y)  adds its bodies there
///   pose(object), body(object), collider(object), step(count), near(fixed, number)
class PhysicsGame : public LuaTest, public testing::WithParamInterface<const char*> {
 protected:
  PhysicsGame() { Prepare(); }

  /// Again after a launch, which makes a new Lua state.
  void Prepare() {
    Run(fmt::format("flat = {}", std::string_view(GetParam()) == "2D"));
    Run(R"(
      TS, FP = FrameSync, FixedPoint
      local suffix = flat and '2D' or ''
      Kinds = {Box = TS['TSBoxCollider' .. suffix], Body = TS['TSRigidBody' .. suffix],
               Ball = flat and TS.TSCircleCollider2D or TS.TSSphereCollider,
               Transform = TS['TSTransform' .. suffix]}
      function V(x, y, z) return flat and FP.Vector2(x, y) or FP.Vector3(x, y, z) end
      function make(name, ...)
        local object = Engine.SceneObject(name)
        for _, kind in ipairs{...} do object:AddComponent(Kinds[kind]) end
        return object
      end
      function put(object, x, y)
        launcher:AddBody(object, FP.Vector3(x, y, 0), FP.Quaternion.Identity)
        return object
      end
      function pose(object) return object:GetComponent(Kinds.Transform) end
      function body(object) return object:GetComponent(Kinds.Body) end
      function collider(object) return object:GetComponent(TS.SyncedCollider) end
      function step(count) for _ = 1, count do launcher:OnUpdate() end end
      function near(value, wanted, within)
        if type(value) ~= 'number' then value = value:ToFloat() end
        if math.abs(value - wanted) > (within or 0.05) then error(value .. ' is not ' .. wanted, 2) end
      end
      function ground()
        local object = make('ground', 'Box')
        collider(object).size = V(40, 2, 40)
        return put(object, 0, -1)
      end

      config = TS.LockstepConfig()
      config.physics3DEnabled = not flat
      launcher = TS.TSPhysicsLauncher.Instance
      launcher:OnInit(config)
      launcher:OnStart()
    )");
  }
};

inline const auto bothWorlds = testing::Values("2D", "3D");

}  // namespace tamrik::test
