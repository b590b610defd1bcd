#pragma once

// After a game has ended, hands freed memory back to the system ten times, two seconds apart.
namespace tamrik {

void StartUnloadTimer();
void StopUnloadTimer();

/// From now on the other two only write their lines.
void DisposeUnloadTimer();

}  // namespace tamrik
