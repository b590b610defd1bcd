/*
 * Turns what a script waits for into one engine waitable and runs a callback after it. StartWait
 * converts the value through ToWaitable, which wraps a table in a RunTable routine; RunTable
 * converts each Current the same way, so tables can nest.
 */
#include "runtime/scripting/component/script_wait.h"

#include "platform/lua/convert.h"

namespace tamrik {
namespace {

std::shared_ptr<engine::Waitable> ToWaitable(Awaited awaited, int depth);

engine::Routine RunTable(lua::Table table, int depth) {
  constexpr int deepestNesting = 64;
  // The outermost table has depth 0, so depth 64 still runs and 65 throws; a table whose Current
  // is itself ends here.
  if (depth > deepestNesting)
    throw Error("routines cannot be nested deeper than {}", deepestNesting);
  const lua::Function moveNext = table.GetFunction("MoveNext");
  if (!moveNext) throw Error("a table that is a routine needs a function MoveNext");
  // No result counts as false and ends the routine.
  while (moveNext && moveNext.Invoke<std::optional<bool>>(table).value_or(false)) {
    const auto current = ToWaitable(table.Get<Awaited>("Current"), depth + 1);
    co_await current;
  }
}

std::shared_ptr<engine::Waitable> ToWaitable(Awaited awaited, int depth) {
  const auto* table = std::get_if<lua::Table>(&awaited);
  return table ? RunTable(*table, depth).GetTask() : std::get<0>(std::move(awaited));
}

engine::Routine Wait(std::shared_ptr<engine::Waitable> awaited, Action then) {
  co_await awaited;
  then();
}

}  // namespace

engine::Routine StartWait(engine::Component& component, Awaited awaited, Action then) {
  auto waitable = ToWaitable(std::move(awaited), 0);
  const auto task = std::dynamic_pointer_cast<engine::Task>(waitable);
  if (task && !task->HasStarted()) component.StartRoutine(engine::Routine(task));
  return component.StartRoutine(Wait(std::move(waitable), std::move(then)));
}

}  // namespace tamrik
