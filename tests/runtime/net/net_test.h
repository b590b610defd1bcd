#pragma once

#include "tests/game/lua_test.h"

namespace tamrik::test {

/// Chunks find the platform's namespace in `P`.
class NetTest : public LuaTest {
 protected:
  NetTest() {
    Run(R"(
      P = TamrikFramework.Platform

      -- Keeps a socket's events in `events` as "tag:message", or "tag:bytes" if they have any.
      function record(socket)
        events = {}
        socket:OnEvent('*', function(e) events[#events + 1] = e.Tag .. ':' .. (e.Data or e.Msg) end)
        return socket
      end)");
  }

  /// Gives a global to the chunks.
  template <class Value>
  void Let(const std::string& name, const Value& value) {
    Eval<lua::Table>("_G").Set(name, value);
  }

  /// Waits until that many events have been recorded, and takes all there are.
  std::vector<std::string> TakeEvents(int count, Where where = Where::current()) {
    Until(fmt::format("#events >= {}", count), where);
    auto events = Eval<std::vector<std::string>>("events");
    Run("events = {}");
    return events;
  }
};

}  // namespace tamrik::test
