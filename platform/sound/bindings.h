#pragma once

namespace tamrik::sound {

void DeclareSoundTypes();

}  // namespace tamrik::sound
