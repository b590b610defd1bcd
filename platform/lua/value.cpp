/*
 * Carries out the handle operations that need no template; those that reach into Lua open a `Call`
 * on the handle's link, push onto its stack and read the result back.
 */
#include "platform/lua/value.h"

#include "platform/lua/convert.h"

namespace tamrik::lua {

const void* Value::Identity() const {
  if (!*this) return nullptr;
  // Where the slot records no identity, its own address serves, so that copies of one handle still
  // compare equal.
  return _slot->identity ? _slot->identity : _slot.get();
}

Kind Value::GetKind() const {
  if (!*this) return Kind::Nil;
  Call call(GetLink(), 1);
  return call.GetStack().KindAt(PushTo(call));
}

std::string Value::ToText() const {
  if (!*this) return "nil";
  Call call(GetLink(), 2);
  call.PushToText();
  PushTo(call);
  return TakeResult<std::string>(call, call.Run(1, 1));
}

int Value::PushTo(Call& call) const {
  call.GetStack().PushValue(*this);
  return call.GetStack().Top();
}

Function Value::GetFunction(std::string_view key) const {
  Call call(GetLink(), 3);
  call.PushGetter();
  PushTo(call);
  call.GetStack().PushText(key);
  const int found = call.Run(2, 1);
  if (call.GetStack().KindAt(found) != Kind::Function) return nullptr;
  return TakeResult<Function>(call, found);
}

TableCall Function::WithTable(const Table& table) const {
  if (!_slot) return {};
  // A table that is unset, or that belongs to another link, is passed as reference 0.
  const bool passesTable = table._slot && table._link == _link;
  return {_link, _reference, passesTable ? table._reference : 0};
}

}  // namespace tamrik::lua
