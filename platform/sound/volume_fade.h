#pragma once

#include "platform/base/callback.h"
#include "platform/sound/audio_source.h"

namespace tamrik::sound {

/// Takes the source's volume to `volume` in a straight line over unscaled `seconds`, then raises
/// `onComplete`. Fades do not cancel each other: the one begun last sets the volume. A fade whose
/// source is destroyed ends without a word.
void FadeVolume(AudioSource& source, float volume, float seconds, Action onComplete = nullptr);

}  // namespace tamrik::sound
