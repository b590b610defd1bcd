#pragma once

namespace tamrik {

void DeclareLockstepTypes();

}  // namespace tamrik
