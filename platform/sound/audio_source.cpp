/*
 * Keeps a source's state and its place in the clip, with or without a device voice. Starting hands
 * the source to the mixer, which then calls `BeHeard` or `GiveUpVoice`, and `Advance`, as it
 * shares out the voices. While there is a voice, its position is the truth and `_time` is copied
 * from it; otherwise `_time` is counted here, so a new voice can start at the right place.
 */
#include "platform/sound/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/base/error.h"
#include "platform/engine/scene/transform.h"
#include "platform/sound/mixer.h"

namespace tamrik::sound {
namespace {

float InRange(std::string_view what, float value, float highest) {
  // Tested first because `std::clamp` would let NaN through: both its comparisons are false.
  if (std::isnan(value)) throw Error("a {} must be a number", what);
  return std::clamp(value, 0.0f, highest);
}

}  // namespace

void AudioSource::Play() {
  Stop();
  if (!IsAlive(_clip) || !IsRunning()) return;
  _state = State::Paused;
  UnPause();
}

void AudioSource::Stop() {
  _voice.reset();
  _state = State::Stopped;
  _time = 0;
}

void AudioSource::Pause() {
  // Before the state is looked at: if the voice has already ended, this stops the source, which
  // then must not become paused.
  GiveUpVoice();
  if (IsPlaying()) _state = State::Paused;
}

void AudioSource::UnPause() {
  if (_state != State::Paused) return;
  engine::GetSystem<Mixer>().Add(*this);
  _state = State::Playing;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip != _clip) Stop();
  _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) { _volume = InRange("volume", volume, 1); }

void AudioSource::SetPitch(float pitch) { _pitch = InRange("pitch", pitch, highestPitch); }

void AudioSource::SetSpatialBlend(float blend) { _spatialBlend = InRange("blend", blend, 1); }

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::BeHeard(Device& device, const Matrix4& worldToListener) {
  Voice::Settings settings{.gain = Gain(), .pitch = _pitch, .loop = loop};
  if (_spatialBlend > 0) {
    // Blending shortens the distance: 8 units away at a blend of 0.5 is heard as from 4.
    const Vector3 place = worldToListener * Vector4(GetTransform().Position(), 1) * _spatialBlend;
    if (std::isfinite(glm::length(place))) {
      settings.place = place;
    } else {
      settings.gain = 0;
    }
  }

  if (_voice) {
    _voice->Change(settings);
  } else {
    _voice = device.Play(*_clip, _time, settings);
  }
}

void AudioSource::GiveUpVoice() {
  // Saves the voice's position in `_time`, which would be lost with the voice.
  if (_voice) Advance(0);
  _voice.reset();
}

void AudioSource::Advance(double seconds) {
  if (_voice) {
    // The device's clock decides, so that a sound is never cut off by frames that run fast.
    const std::optional<double> position = _voice->Position();
    if (!position) return Stop();
    _time = *position;
    return;
  }
  _time += seconds * _pitch;
  if (_time < _clip->Length()) return;
  if (!loop) return Stop();
  // A long frame may pass the end several times: 6 seconds into a clip of 2.5 goes on at 1.
  _time = std::fmod(_time, _clip->Length());
}

}  // namespace tamrik::sound
