#pragma once

namespace tamrik::packlet {

void DeclareTypes();

}  // namespace tamrik::packlet
