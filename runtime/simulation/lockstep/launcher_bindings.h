#pragma once

namespace tamrik {

/// Declares `FrameSync.TSLauncher`, after the types that it names.
void DeclareLockstepLauncher();

}  // namespace tamrik
