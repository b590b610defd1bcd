/*
 * Drives a tab bar by taps and by enabling it, and compares which panels show and which indices
 * its listeners heard. `state()` joins both into one string with zero-based indices. `heard` grows
 * through a whole test, so each expectation includes the earlier events.
 */
#include "tests/game/screen_test.h"

namespace tamrik {
namespace {

/// Three tabs, 100 wide each, that have yet to wake.
class TableBar : public test::ScreenTest {
 protected:
  TableBar() {
    // The holder stays inactive until a test activates it, so the bar wakes only after its fields
    // and listeners are set, and a test can still change them first.
    Run(R"(
      local holder, buttons, panels = Engine.SceneObject(), {}, {}
      holder:SetActive(false)
      for i = 1, 3 do
        buttons[i] = add(add(node(canvas, i * 100 - 100, 0, 100, 50), Engine.Image), Engine.Button)
        panels[i] = Engine.SceneObject()
      end
      bar = add(holder, TamrikFramework.UI.TableBar, { size = 3, defaultIndex = 1, buttons = buttons, panels = panels })
      heard = ""
      function listen(index) heard = heard .. index end
      bar:AddSelectEventListener(listen)
      bar:AddSelectEventListener(nil)
      function state()
        local shown = ""
        for i, panel in ipairs(panels) do shown = shown .. (panel.activeSelf and i - 1 or "") end
        return "shown " .. shown .. ", heard " .. heard
      end)");
  }

  std::string State() { return Eval<std::string>("state()"); }
};

TEST_F(TableBar, PressesAndEnablingSelectTabsAndTellEveryListener) {
  Run("bar.gameObject:SetActive(true)");
  EXPECT_EQ(State(), "shown 1, heard 1");
  Tap({250, 25});
  EXPECT_EQ(State(), "shown 2, heard 12");
  // The same function added again is heard twice, and pressing the tab already shown still
  // reports, so "12" becomes "1222".
  Run("bar:AddSelectEventListener(listen)");
  Tap({250, 25});
  EXPECT_EQ(State(), "shown 2, heard 1222");

  // This tap is outside the buttons, which reach only to y = 50, and must leave the last pressed
  // button selected.
  Tap({250, 200});
  Run("assert(Engine.EventSystem.selected == bar.buttons[3].gameObject)");
  Run("bar.enabled = false; bar.enabled = true");
  EXPECT_EQ(State(), "shown 1, heard 122211");
  // The buttons outlive the bar, so a press on one must no longer reach it.
  Run("Engine.Destroy(bar)");
  Tap({50, 25});
  EXPECT_EQ(State(), "shown 1, heard 122211");
}

TEST_F(TableBar, AMissingEntryIsLoggedAndSelectsNothing) {
  // With three panels, a size of 4 leaves index 3 without one.
  Run("bar.size, bar.defaultIndex = 4, -1; bar.gameObject:SetActive(true)");
  EXPECT_THAT(TakeErrors(), testing::AllOf(testing::HasSubstr("no panel at index 3"),
                                           testing::HasSubstr("no panel at index -1")));
  EXPECT_EQ(State(), "shown , heard ");
}

}  // namespace
}  // namespace tamrik
