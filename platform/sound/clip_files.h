#pragma once

#include <string_view>

#include "platform/sound/audio_clip.h"

namespace tamrik::sound {

/// Decodes a WAV or Ogg file of one or two channels. Fails if it is damaged or cut short.
std::shared_ptr<AudioClip> DecodeClip(std::string_view bytes);

}  // namespace tamrik::sound
