#pragma once

namespace tamrik {

void DeclareScriptingTypes();

}  // namespace tamrik
