/*
 * Gives scripts the simulation's types by calling the declaring function of each part, beginning
 * with the fixed-point numbers that the others' signatures use.
 */
#include "runtime/simulation/bindings.h"

#include "runtime/simulation/light/bindings.h"
#include "runtime/simulation/lockstep/bindings.h"
#include "runtime/simulation/numbers/bindings.h"
#include "runtime/simulation/physics/bindings.h"

namespace tamrik {

void DeclareSimulationTypes() {
  DeclareFixedPointTypes();
  DeclareSyncedPhysicsTypes();
  DeclareLightSimulationTypes();
  DeclareLockstepTypes();
}

}  // namespace tamrik
