#pragma once

namespace tamrik {

void DeclareHostTypes();

}  // namespace tamrik
