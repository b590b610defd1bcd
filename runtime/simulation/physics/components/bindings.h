#pragma once

namespace tamrik {

void DeclareSyncedComponents();

}  // namespace tamrik
