#pragma once

#include "platform/engine/routines/routine.h"
#include "platform/engine/scene/component.h"

namespace tamrik {

/// Starts a routine on `component` that waits and then calls `then`. Null waits one frame; a
/// routine that has not started is started on the component too.
engine::Routine StartWait(engine::Component& component, std::shared_ptr<engine::Waitable> awaited,
                          Action then);

}  // namespace tamrik
