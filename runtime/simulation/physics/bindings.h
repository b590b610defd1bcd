#pragma once

namespace tamrik {

/// Declares the physics launcher, its components and the records it shares with the lockstep one.
void DeclareSyncedPhysicsTypes();

}  // namespace tamrik
