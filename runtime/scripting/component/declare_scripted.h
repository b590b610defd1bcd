#pragma once

#include "platform/lua/declare.h"
#include "runtime/scripting/component/scripted.h"

namespace tamrik {

template <class Entry>
void DeclareTableEntry(std::string name) {
  lua::Declare<Entry>(std::move(name))
      .template Constructor<>()
      .Field("name", &Entry::name)
      .Field("value", &Entry::value);
}

/// Declares a `Scripted` component, with its two kinds of record, in a namespace.
template <class T, class... Bases>
lua::Declaration<T> DeclareScripted(const std::string& space, const std::string& name) {
  DeclareTableEntry<typename T::Injection>(space + ".Injection");
  DeclareTableEntry<typename T::Arguments>(space + ".Arguments");
  return lua::Declare<T, Bases...>(space + "." + name)
      .Field("luaScript", &T::luaScript)
      .Field("injections", &T::injections)
      .Field("arguments", &T::arguments)
      .Transient("luaTable", &T::luaTable)
      .Method("LoadLuaScript", &T::LoadLuaScript)
      .Method("Initialize(metaTable)", &T::Initialize)
      .Method("Release", &T::Release)
      .Method("_WaitForSeconds(sec, func)", &T::_WaitForSeconds)
      .Method("_WaitForFixedUpdate(func)", &T::_WaitForFixedUpdate)
      .Method("_WaitForEndOfFrame(func)", &T::_WaitForEndOfFrame)
      .Method("_Yield(o, func)", &T::_Yield)
      .Method("_StopCoroutine(co)", &T::_StopCoroutine);
}

}  // namespace tamrik
