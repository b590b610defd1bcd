#pragma once

#include "platform/engine/routines/routine.h"
#include "platform/engine/scene/component.h"

namespace tamrik {

/// Added to any object, ends the game in good order: its objects are destroyed while their scripts
/// still run, its content is released, and a few frames later the host has control again.
class Exit final : public engine::Component {
 private:
  void Start() override;
  engine::Routine CleanUp();
};

}  // namespace tamrik
