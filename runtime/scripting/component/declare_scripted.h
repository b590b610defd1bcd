/*
 * Gives Lua-driven components the same script-facing members from one template. `DeclareScripted`
 * first registers the component's two record types, then the component with its common fields,
 * table property, life-cycle methods and waits, and returns that declaration so that the caller
 * can chain members of its own. `T` must offer every name used here, itself or by inheritance; a
 * missing one fails to compile where the template is used.
 */
#pragma once

#include "platform/lua/declare.h"
#include "runtime/scripting/component/scripted.h"

namespace tamrik {

// Serves both record types because it asks of `Entry` only a `name`, a `value` and construction
// without arguments; the value's type follows from the field. The declaration's type depends on
// `Entry`, so `.template` is needed for the compiler to read `Constructor<>` as a template.
template <class Entry>
void DeclareTableEntry(std::string name) {
  lua::Declare<Entry>(std::move(name))
      .template Constructor<>()
      .Field("name", &Entry::name)
      .Describe(
          "A path in the script's table, its parts separated by \".\"; the tables on the way must "
          "be there.")
      .Field("value", &Entry::value);
}

/// Declares a `Scripted` component, with its two kinds of record, in a namespace.
template <class T, class... Bases>
lua::Declaration<T> DeclareScripted(const std::string& space, const std::string& name) {
  // With the space "TamrikFramework.Game" the records become "TamrikFramework.Game.Injection" and
  // "TamrikFramework.Game.Arguments". The component's own name plays no part, so two components
  // declared in one space would ask for the same two names.
  DeclareTableEntry<typename T::Injection>(space + ".Injection");
  DeclareTableEntry<typename T::Arguments>(space + ".Arguments");
  return lua::Declare<T, Bases...>(space + "." + name)
      .Field("luaScript", &T::luaScript)
      .Describe(
          "A script that returns the component's table; it must be loaded already when the "
          "component wakes.")
      .Field("injections", &T::injections)
      .Describe(
          "Scene objects written into the table under their paths when it is initialised, and "
          "taken out again when the component is destroyed.")
      .Field("arguments", &T::arguments)
      .Describe("Texts written into the table under their paths when it is initialised.")
      .Property("luaTable", &T::LuaTable, &T::SetLuaTable)
      .Describe(
          "The table whose functions hear the events; nil until a script or `Initialize` gives "
          "one.")
      .Method("LoadLuaScript", &T::LoadLuaScript)
      .Describe(
          "Runs `luaScript` and keeps the table it returns; the component does this itself when it "
          "wakes.")
      .Method("Initialize(metaTable)", &T::Initialize)
      .Describe(
          "Adopts `metaTable` if the component has no table yet, writes the injections, the "
          "arguments, `gameObject`, `transform` and the component itself into it, and looks up its "
          "functions: one added to the table later is not called until this runs again. A "
          "component added from a script has no table until this, and so misses its `Awake` and "
          "first `OnEnable`.")
      .Method("Release", &T::Release)
      .Describe(
          "Calls `OnDestroy`, takes the injections, `gameObject`, `transform` and the component "
          "itself out of the table (a `LuaBehaviour` its arguments too), and lets go of it; "
          "destruction does this itself.")
      .Method("_WaitForSeconds(sec, func)", &T::_WaitForSeconds)
      .Describe(
          "Calls `func()` after `sec` seconds of game time, and gives the routine that waits; it "
          "ends with the object.")
      .Method("_WaitForFixedUpdate(func)", &T::_WaitForFixedUpdate)
      .Describe("Calls `func()` after the next fixed step.")
      .Method("_WaitForEndOfFrame(func)", &T::_WaitForEndOfFrame)
      .Describe("Calls `func()` once this frame is drawn.")
      .Method("_Yield(o, func)", &T::_Yield)
      .Describe(
          "Waits for `o` (a routine, an operation, or a `Waitable` such as "
          "`Engine.WaitForSeconds`; nil waits one frame), then calls `func()`.")
      .Method("_StopCoroutine(co)", &T::_StopCoroutine)
      .Describe(
          "Stops a routine that one of the `_Wait…` or `_Yield` calls gave; `func` is then not "
          "called.");
}

}  // namespace tamrik
