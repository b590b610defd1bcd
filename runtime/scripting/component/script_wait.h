#pragma once

#include "platform/engine/routines/routine.h"
#include "platform/engine/scene/component.h"

namespace tamrik {

/// What a script can wait for. A table is a routine of its own: `table:MoveNext()` takes a step and
/// is true while there is more to come, and `table.Current` is then what to wait for.
using Awaited = std::variant<std::shared_ptr<engine::Waitable>, lua::Table>;

/// Starts a routine on `component` that waits and then calls `then`. Null waits one frame; a
/// routine that has not started is started on the component too.
engine::Routine StartWait(engine::Component& component, Awaited awaited, Action then);

}  // namespace tamrik
