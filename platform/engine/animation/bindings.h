#pragma once

namespace tamrik::engine {

void DeclareAnimationTypes();

}  // namespace tamrik::engine
