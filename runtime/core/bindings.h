#pragma once

namespace tamrik {

void DeclareCoreTypes();

}  // namespace tamrik
