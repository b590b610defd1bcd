#pragma once

namespace tamrik {

void DeclareAudioTypes();

}  // namespace tamrik
