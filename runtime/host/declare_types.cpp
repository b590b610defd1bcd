#include "runtime/host/declare_types.h"

#include <utility>

#include "platform/canvas/bindings.h"
#include "platform/contacts/bindings.h"
#include "platform/engine/bindings.h"
#include "platform/render/bindings.h"
#include "platform/richtext/bindings.h"
#include "platform/skeleton/bindings.h"
#include "platform/sound/bindings.h"
#include "runtime/audio/bindings.h"
#include "runtime/content/bindings.h"
#include "runtime/core/bindings.h"
#include "runtime/host/bindings.h"
#include "runtime/net/bindings.h"
#include "runtime/quadtree/bindings.h"
#include "runtime/scripting/bindings.h"
#include "runtime/simulation/bindings.h"
#include "runtime/skeletal/bindings.h"
#include "runtime/ui/bindings.h"

namespace tamrik {

void DeclareAllTypes() {
  static bool declared = false;
  if (std::exchange(declared, true)) return;

  engine::DeclareTypes();
  contacts::DeclareTypes();
  render::DeclareTypes();
  canvas::DeclareTypes();
  richtext::DeclareTypes();
  DeclareCoreTypes();
  DeclareContentTypes();
  DeclareScriptingTypes();
  quadtree::DeclareTypes();
  sound::DeclareSoundTypes();
  DeclareAudioTypes();
  skeleton::DeclareTypes();
  DeclareSkeletalTypes();
  DeclareSimulationTypes();
  DeclareUiTypes();
  DeclareHostTypes();
  DeclareNetTypes();
}

}  // namespace tamrik
