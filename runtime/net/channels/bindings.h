#pragma once

namespace tamrik {

void DeclareChannelTypes();

}  // namespace tamrik
