#include "runtime/simulation/bindings.h"

#include "runtime/simulation/numbers/bindings.h"

namespace tamrik {

void DeclareSimulationTypes() { DeclareFixedPointTypes(); }

}  // namespace tamrik
