#pragma once

namespace tamrik {

void DeclareNetTypes();

}  // namespace tamrik
