/*
 * Gives the map tests a small Lua vocabulary: `put` adds a body at ground level, `walk` moves the
 * camera and updates the map, and `heard` compares the noted events with a text such as "+2 -1"
 * and then clears them.
 */
#pragma once

#include "tests/game/lua_test.h"

namespace tamrik::test {

/// A camera that looks straight down from a height of 60, and a launcher whose events are noted.
class MapGame : public LuaTest {
 protected:
  // `note` also keeps `shown` by id and fails if a body is loaded or unloaded twice running, so
  // every test checks that too.
  MapGame() {
    Run(R"lua(
      Map, V, noTurn = TamrikFramework.QuadTreeMap, Engine.Vector3, Engine.Quaternion.identity
      map, config, camera = Map.QTMLauncher.Instance, Map.QTMConfig(), Engine.Camera.main
      camera.transform.eulerAngles = V(90, 0, 0)

      function over(x, z) camera.transform.position = V(x, 60, z) end
      function walk(x, z) over(x, z); map:OnUpdate() end
      function put(id, x, z) map:CreateBody(id, V(x, 0, z), noTurn, V.one, V.one) end
      over(0, 0)

      events, shown = {}, {}
      local function note(sign, isShown)
        return function(record)
          assert((shown[record.rid] or false) ~= isShown, "twice running: " .. sign .. record.rid)
          shown[record.rid] = isShown
          events[#events + 1] = sign .. record.rid
        end
      end
      map:AddEventListener(note("+", true), note("-", false))
      function heard(expected)
        assert(table.concat(events, " ") == expected, "heard: " .. table.concat(events, " "))
        events = {}
      end
    )lua");
  }
};

}  // namespace tamrik::test
