/*
 * Runs a component's script, keeps the table it returns and caches the functions found in it. The
 * table must be set before `FindFunctions`, which has to run again after a change of table,
 * because calls use the cached functions and do not look them up. Script errors gain the script's
 * path on their way out.
 */
#include "runtime/scripting/component/script_table.h"

#include "platform/base/scope_exit.h"
#include "platform/engine/assets/text_asset.h"
#include "platform/packlet/packlet.h"
#include "runtime/scripting/kelto_env.h"

namespace tamrik {

void ScriptTable::RunScript() {
  if (luaScript.path.empty()) return;
  const auto load =
      packlet::Packlet::LoadAssetAsync(luaScript.path, lua::TypeOf<engine::TextAsset>());
  // Runs on every way out from here, a throwing script included, so the load is held while the
  // script's bytes are in use.
  const ScopeExit release = [&] { packlet::Packlet::Release(load); };
  const auto script = std::dynamic_pointer_cast<engine::TextAsset>(load->Asset());
  lua::State* state = KeltoEnv::GetLuaEnv();
  if (!script || !state) return;
  try {
    SetLuaTable(lua::Table(state->Run(script->Bytes(), "")));
  } catch (const lua::ScriptError& failure) {
    throw Located(failure);
  }
}

void ScriptTable::SetLuaTable(lua::Table table) {
  _luaTable = std::move(table);
  engine::Component::DirectUpdatesChanged();
}

void ScriptTable::WriteSelfKeys(engine::Component& self, const char* selfKey) const {
  _luaTable.Set("gameObject", self.Owner());
  _luaTable.Set("transform", self.GetTransform());
  _luaTable.Set(selfKey, self);
}

void ScriptTable::ClearSelfKeys(const char* selfKey) const {
  for (const char* key : {"gameObject", "transform", selfKey}) _luaTable.Set(key, nullptr);
}

void ScriptTable::FindFunctions(std::span<const char* const> keys) {
  std::vector<Found> functions;
  for (size_t key = 0; key < keys.size(); ++key) {
    if (lua::Function function = _luaTable.GetFunction(keys[key]))
      functions.push_back({function, key});
  }
  // The old functions go only once the new set is complete. This also resets `_firstCount`, on
  // which the loop below relies: of five functions found, three go into the array and two into the
  // vector.
  DropFunctions();
  for (Found& found : functions) {
    if (_firstCount < inlineFunctions) {
      _firstFunctions[_firstCount++] = std::move(found);
    } else {
      _moreFunctions.push_back(std::move(found));
    }
  }
}

void ScriptTable::DropFunctions() {
  for (Found& found : std::span(_firstFunctions).first(_firstCount)) SafeRelease(found.function);
  _firstCount = 0;
  _moreFunctions.clear();
  engine::Component::DirectUpdatesChanged();
}

void ScriptTable::DropHandles() {
  DropFunctions();
  SafeRelease(_luaTable);
}

// `this` travels as a bare pointer for `LocateFailure`, so the update must not be used once this
// object is gone.
engine::DirectUpdate ScriptTable::DirectUpdateWith(const lua::Function& function) const {
  return {function.WithTable(_luaTable), &LocateFailure, this};
}

// Rethrows the current exception to learn its type, so it must be called while one is being
// handled; a bare `throw` without one ends the program. Exceptions other than `ScriptError` pass
// through unchanged.
void ScriptTable::LocateFailure(const void* owner) {
  try {
    throw;
  } catch (const lua::ScriptError& failure) {
    throw static_cast<const ScriptTable*>(owner)->Located(failure);
  }
}

lua::ScriptError ScriptTable::Located(const lua::ScriptError& failure) const {
  if (luaScript.path.empty()) return failure;
  return {fmt::format("{} (in the script {})", failure.what(), luaScript.path), failure.Trace()};
}

}  // namespace tamrik
