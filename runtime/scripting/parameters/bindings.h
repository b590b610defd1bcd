#pragma once

namespace tamrik {

void DeclareParameterLists();

}  // namespace tamrik
