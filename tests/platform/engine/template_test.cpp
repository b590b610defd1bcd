/*
 * Imports prefab and asset descriptions from JSON text and checks both a working template and a
 * series of faulty ones. The fixture is itself the asset source handed to Import, and it refuses
 * every load, so the texts must be complete in themselves. References that start with # stay
 * within the template.
 */
#include "platform/engine/assets/import.h"
#include "platform/engine/scene/scene_object.h"
#include "runtime/scripting/kelto_env.h"
#include "tests/game/lua_test.h"

namespace tamrik::engine {
namespace {

// The asset source is a private base: only members, such as ImportText, can pass the fixture on as
// one.
class TemplateTest : public test::LuaTest, AssetSource {
 protected:
  std::shared_ptr<Object> ImportText(const std::string& name, std::string json) {
    // The ending of the name matters: the tests use .prefab.json for object trees and .asset.json
    // for single assets.
    return Import({"Assets/Game/demo/" + name, std::move(json), lua::TypeOf<Object>(), *this});
  }

  // Reached only if a description refers to another asset, which then fails the import.
  std::shared_ptr<Object> Load(const std::string& path, const lua::Type&) override {
    throw Error("no asset {}", path);
  }
};

// The injected "#Arm/Hand" must resolve to the hand inside the copy, not to the one in the
// template. It is found although Arm is inactive, and Arm's state makes the hand inactive in the
// hierarchy while the copy itself is active. The template never becomes active in the scene.
TEST_F(TemplateTest, AnInstanceRefersToItsOwnParts) {
  KeltoEnv::GetLuaEnv()->Globals().Set("template", ImportText("hero.prefab.json", R"({
    "components": [{"type": "TamrikFramework.Game.LuaBehaviour",
                    "injections": [{"name": "hand", "value": "#Arm/Hand"}]}],
    "children": [{"name": "Arm", "active": false, "children": [
      {"name": "Hand", "components": [{"type": "Engine.Transform", "localPosition": [1, 2, 3]}]}]}]
  })"));
  Run(R"(
    local copy = Engine.Instantiate(template)
    local script = {}
    copy:GetComponent(TamrikFramework.Game.LuaBehaviour):Initialize(script)
    assert(script.hand == copy.transform:Find('Arm/Hand').gameObject)
    assert(script.hand.transform.position == Engine.Vector3(1, 2, 3))
    assert(copy.activeInHierarchy and not script.hand.activeInHierarchy)
    assert(not template.activeInHierarchy))");
}

TEST_F(TemplateTest, AFaultyFileIsRefusedWithThePlaceOfTheFault) {
  // Each row holds a file name, its text and a part of the expected message. Among the faults are
  // an unknown key, a missing class, a class that is no component, values of the wrong type or
  // size, and joints with impossible settings. In the last row "#" leads back to the object
  // itself, which carries a rope joint, a kind that a gear cannot couple.
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"a.prefab.json", R"({"childs": []})", "childs"},
      {"a.prefab.json", R"({"components": [{"type": "Nothing"}]})", "there is no class Nothing"},
      {"a.prefab.json", R"({"components": [{"type": "Engine.Vector3"}]})", "Engine.Vector3"},
      {"a.prefab.json", R"({"components": [{"type": "Engine.Camera", "depth": "x"}]})", "depth"},
      {"a.asset.json", R"({"type": "Engine.Camera"})", "not a kind of asset"},
      {"a.asset.json", R"({"type": "TamrikFramework.Platform.GameConfig", "GameType": 1e99})",
       "GameType"},
      {"a.prefab.json", R"({"components": [{"type": "FrameSync.TSPrismaticJoint2D",
                                             "_localXAxisA": [0, 0]}]})",
       "TSPrismaticJoint2D on '': _localXAxisA: an axis cannot be zero"},
      {"a.prefab.json", R"({"components": [{"type": "FrameSync.TSRopeJoint2D"},
                                            {"type": "FrameSync.TSGearJoint2D", "JointA": "#"}]})",
       "TSGearJoint2D on '': JointA: a gear couples revolute and prismatic joints only"},
  };
  for (const auto& [name, json, message] : cases) {
    // The init captures rebind the structured bindings, which not every compiler lets a lambda
    // capture directly. The extra parentheses keep the commas of the capture list from splitting
    // the macro's arguments.
    EXPECT_THAT(([this, &name = name, &json = json] { ImportText(name, json); }),
                testing::ThrowsMessage<Error>(testing::HasSubstr(message)));
  }
}

}  // namespace
}  // namespace tamrik::engine
