#pragma once

namespace tamrik {

void DeclareScriptUtilities();

}  // namespace tamrik
