#pragma once

#include "runtime/scripting/component/script_table.h"
#include "runtime/scripting/component/script_wait.h"

namespace tamrik {

/// A value to write into a script's table under a dotted path. `Tag` keeps apart the records of
/// different components, which scripts know under different names.
template <class Value, class Tag>
struct TableEntry {
  std::string name;
  Value value;
};

/// What the Lua-scripted components share: a `Base` component whose events go to a Lua table.
///
/// The `Contract` gives the enumeration `Key`, which has the eight engine events among its values;
/// `keys`, the table's key for each; `selfKey`; and whether the release `clearsArguments`.
template <class Base, class Contract>
class Scripted : public Base, public ScriptTable {
 public:
  using Key = typename Contract::Key;
  using Injection = TableEntry<Ref<engine::SceneObject>, Contract>;
  using Arguments = TableEntry<std::string, Contract>;

  std::optional<std::vector<Injection>> injections;
  std::optional<std::vector<Arguments>> arguments;

  virtual void LoadLuaScript() { RunScript(); }

  /// Adopts `metaTable` if there is no table yet, fills the table, and looks up its functions.
  virtual void Initialize(lua::Table metaTable) {
    if (!LuaTable()) SetLuaTable(std::move(metaTable));
    if (!LuaTable()) return;
    Write(injections);
    Write(arguments);
    WriteSelfKeys(*this, Contract::selfKey);
    FindFunctions(Contract::keys);
    this->WantUpdates(engine::UpdatePhase::Fixed, Handles(Key::FixedUpdate));
    this->WantUpdates(engine::UpdatePhase::Frame, Handles(Key::Update));
    this->WantUpdates(engine::UpdatePhase::Late, Handles(Key::LateUpdate));
  }

  /// Calls "OnDestroy", takes out of the table what was written, and lets go of it.
  virtual void Release() {
    if (!LuaTable()) return;
    Forward(Key::OnDestroy);
    if (!LuaTable()) return;  // The script has released it itself.
    Clear(injections);
    if (Contract::clearsArguments) Clear(arguments);
    ClearSelfKeys(Contract::selfKey);
    DropHandles();
  }

  engine::Routine _WaitForSeconds(float sec, Action func) {
    return _Yield(std::make_shared<engine::WaitForSeconds>(sec), std::move(func));
  }
  engine::Routine _WaitForFixedUpdate(Action func) {
    return _Yield(std::make_shared<engine::WaitForFixedUpdate>(), std::move(func));
  }
  engine::Routine _WaitForEndOfFrame(Action func) {
    return _Yield(std::make_shared<engine::WaitForEndOfFrame>(), std::move(func));
  }
  engine::Routine _Yield(Awaited o, Action func) {
    return StartWait(*this, std::move(o), std::move(func));
  }
  void _StopCoroutine(const engine::Routine& co) { co.Stop(); }

 protected:
  bool Handles(Key key) const { return bool(FunctionOf(key)); }
  const lua::Function& FunctionOf(Key key) const { return FunctionAt(static_cast<size_t>(key)); }

  /// An event without values passes nil in their place.
  void Forward(Key key) const { Forward(key, nullptr); }
  template <class... Args>
  void Forward(Key key, Args&&... args) const {
    CallWithTable(FunctionOf(key), std::forward<Args>(args)...);
  }

  void Awake() override {
    LoadLuaScript();
    Initialize(nullptr);
    Forward(Key::Awake);
  }
  void Start() override { Forward(Key::Start); }
  // The scene calls these only when it cannot call the direct update.
  void FixedUpdate() final { Forward(UpdateKey(engine::UpdatePhase::Fixed)); }
  void Update() final { Forward(UpdateKey(engine::UpdatePhase::Frame)); }
  void LateUpdate() final { Forward(UpdateKey(engine::UpdatePhase::Late)); }
  engine::DirectUpdate DirectUpdateOf(engine::UpdatePhase phase) const final {
    return DirectUpdateWith(FunctionOf(UpdateKey(phase)));
  }
  void OnEnable() override { Forward(Key::OnEnable); }
  void OnDisable() override { Forward(Key::OnDisable); }
  void OnDestroy() override {
    // Also after a failed release: the table holds the component, which would keep the table.
    Guarded([this] { Release(); });
    DropHandles();
  }

 private:
  static Key UpdateKey(engine::UpdatePhase phase) {
    constexpr Key keys[] = {Key::FixedUpdate, Key::Update, Key::LateUpdate};
    return keys[static_cast<size_t>(phase)];
  }

  // Both work on a copy: a metamethod of the table may change the list.
  template <class Entry>
  void Write(std::optional<std::vector<Entry>> entries) const {
    if (!entries) return;
    for (const Entry& entry : *entries) LuaTable().SetPath(entry.name, entry.value);
  }
  template <class Entry>
  void Clear(std::optional<std::vector<Entry>>& entries) {
    const auto cleared = std::exchange(entries, std::nullopt);
    if (!cleared) return;
    for (const Entry& entry : *cleared) LuaTable().SetPath(entry.name, nullptr);
  }
};

}  // namespace tamrik
