#pragma once

namespace tamrik {

void DeclareAnimatorBridges();

}  // namespace tamrik
