#pragma once

namespace tamrik {

void DeclareSkeletalTypes();

}  // namespace tamrik
