#include "runtime/host/declare_types.h"

#include <utility>

#include "platform/engine/bindings.h"
#include "platform/sound/bindings.h"
#include "runtime/audio/bindings.h"
#include "runtime/content/bindings.h"
#include "runtime/core/bindings.h"
#include "runtime/host/bindings.h"
#include "runtime/scripting/bindings.h"

namespace tamrik {

void DeclareAllTypes() {
  static bool declared = false;
  if (std::exchange(declared, true)) return;

  engine::DeclareTypes();
  DeclareCoreTypes();
  DeclareContentTypes();
  DeclareScriptingTypes();
  sound::DeclareSoundTypes();
  DeclareAudioTypes();
  DeclareHostTypes();
}

}  // namespace tamrik
