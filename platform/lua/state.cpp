#include "platform/lua/state.h"

#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

#include "platform/base/log.h"
#include "platform/lua/binding/classes.h"

namespace tamrik::lua {
namespace {

int Print(lua_State* state) {
  std::string line;
  for (int i = 1, count = lua_gettop(state); i <= count; ++i) {
    size_t length = 0;
    const char* text = luaL_tolstring(state, i, &length);
    line.append(i > 1 ? "\t" : "").append(text, length);
    lua_pop(state, 1);
  }
  Log(LogLevel::Info, line);
  return 0;
}

// Reached only when memory runs out outside a protected call.
int Panic(lua_State* state) {
  const char* message = lua_tostring(state, -1);
  throw Error("{}", message ? message : "unknown Lua error");
}

void PushChunk(lua_State* state, std::string_view chunk, const std::string& name) {
  constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
  if (chunk.starts_with(byteOrderMark)) chunk.remove_prefix(byteOrderMark.size());
  if (luaL_loadbuffer(state, chunk.data(), chunk.size(), name.c_str()) != LUA_OK) {
    size_t length = 0;
    const char* message = lua_tolstring(state, -1, &length);
    throw ScriptError({message, length}, "");
  }
}

void PushSearchers(lua_State* state) {
  luaL_getsubtable(state, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
  lua_getfield(state, -1, LUA_LOADLIBNAME);
  lua_getfield(state, -1, "searchers");
}

// Keeps the first searcher, which finds the built-in modules.
void RemoveFileSearchers(lua_State* state) {
  PushSearchers(state);
  for (auto position = lua_rawlen(state, -1); position > 1; --position) {
    lua_pushnil(state);
    lua_rawseti(state, -2, position);
  }
}

}  // namespace

State::State() : _link(std::make_shared<Link>()) {
  lua_State* state = _link->main = luaL_newstate();
  if (!state) throw std::bad_alloc();
  lua_setallocf(state, &Blocks::Allocate, &_link->blocks);
  *static_cast<Link**>(lua_getextraspace(state)) = _link.get();
  lua_atpanic(state, Panic);
  // Most of what scripts make dies young (events, the tables of a frame), so the collector works
  // by generations: a minor collection leaves alone the classes and modules that live on.
  lua_gc(state, LUA_GCGEN, 0, 0);
  Call::Prepare(state);

  const Call call(*_link, 0);
  luaL_openlibs(state);
  lua_register(state, "print", Print);
  RemoveFileSearchers(state);
  PublishClasses(state);
}

State::~State() {
  if (_link->calls == 0) {
    _link->Close();
    return;
  }
  // The state holds its own link until then: closing it frees this function and its capture.
  _link->closeWhenIdle = true;
  lua_checkstack(_link->main, LUA_MINSTACK);
  Stack(_link->main).PushFunction([link = _link](Stack) { return 0; });
  luaL_ref(_link->main, LUA_REGISTRYINDEX);
}

void State::Close() {
  if (_link->calls > 0) throw Error("the Lua state cannot be closed while a script is running");
  _link->Close();
}

void State::Retire() { _link->usable = false; }

void State::AddLoader(Loader loader) {
  const Call call(*_link, 4);
  PushSearchers(_link->main);
  call.GetStack().PushFunction([loader = std::move(loader)](Stack stack) {
    std::string name(stack.GetText(1));
    const std::optional<std::string> chunk = loader(name);
    if (!chunk) {
      stack.PushText(fmt::format("no script asset '{}'", name));
      return 1;
    }
    PushChunk(stack.Raw(), *chunk, "@" + name);
    stack.PushText(name);
    return 2;
  });
  lua_rawseti(_link->main, -2, lua_rawlen(_link->main, -2) + 1);
}

void State::AddModule(const char* name, ModuleOpener open) {
  const Call call(*_link, 2);
  luaL_getsubtable(_link->main, LUA_REGISTRYINDEX, LUA_PRELOAD_TABLE);
  lua_pushcfunction(_link->main, open);
  lua_setfield(_link->main, -2, name);
}

Value State::Run(std::string_view chunk, const std::string& name) {
  Call call(*_link, 1);
  PushChunk(_link->main, chunk, name);
  // The chunk may have this `State` destroyed; only the call is used from here on.
  return call.GetStack().GetValue(call.Run(0, 1));
}

Table State::Globals() {
  const Call call(*_link, 1);
  lua_pushglobaltable(_link->main);
  return Table(call.GetStack().GetValue(-1));
}

Table State::NewTable() {
  const Call call(*_link, 1);
  lua_newtable(_link->main);
  return Table(call.GetStack().GetValue(-1));
}

void State::Tick() { _link->ReleaseDropped(); }

void State::CollectGarbage() {
  if (!_link->usable) return;
  const Call call(*_link, 0);
  lua_gc(_link->main, LUA_GCCOLLECT);
}

int64_t State::BytesInUse() const {
  if (!_link->main) return 0;
  return int64_t{lua_gc(_link->main, LUA_GCCOUNT)} * 1024 + lua_gc(_link->main, LUA_GCCOUNTB);
}

}  // namespace tamrik::lua
