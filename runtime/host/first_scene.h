#pragma once

namespace tamrik {

/// Builds what every run starts with: the main camera, the loading and failure screens, and the
/// bridge, which greets the host.
void LoadFirstScene();

}  // namespace tamrik
