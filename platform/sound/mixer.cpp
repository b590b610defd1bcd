/*
 * Decides each frame which playing sources are heard. `Draw` first drops sources that stopped or
 * lost their clip, then ranks the rest and shares out the voices, and moves every source on last.
 * The sources keep their own time, so the device can be closed and reopened while they play.
 */
#include "platform/sound/mixer.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene/camera.h"
#include "platform/engine/scene/transform.h"
#include "platform/engine/time.h"

namespace tamrik::sound {
namespace {

/// A headless frame of more seconds than this is skipped over rather than mixed.
constexpr double longestMix = 10;

/// Without a main camera the listener stands at the origin.
Matrix4 WorldToListener() {
  const auto camera = engine::Camera::Main();
  if (!camera) return Matrix4(1);
  const engine::Transform& ear = camera->GetTransform();
  // The inverse of the camera's turn and position, leaving out its scale: an unturned camera at z
  // 5 hears a source at z 7 at z 2.
  return glm::translate(glm::mat4_cast(glm::conjugate(ear.Rotation())), -ear.Position());
}

}  // namespace

void Mixer::Restart() {
  CloseDevice();
  _device = Device::Open(engine::GetOptions().headless);
  if (!_device) LogWarning("there is no sound device: the game runs silently");
  OnPause(engine::IsPaused());
}

void Mixer::CloseDevice() {
  // Makes the sources save their positions and drop their voices while the device still exists.
  ShareVoices(0);
  _device.reset();
}

void Mixer::Add(AudioSource& source) {
  const auto shared = Shared(source);
  // A source that is started again moves to the front instead of being listed twice.
  std::erase(_playing, shared);
  _playing.insert(_playing.begin(), shared);
}

void Mixer::OnPause(bool paused) {
  if (_device) _device->SetPaused(paused);
}

void Mixer::Draw() {
  const double seconds = engine::Time::UnscaledDelta();
  const bool headless = engine::GetOptions().headless;
  if (_device && !_device->IsConnected()) Restart();

  // Has to come first: `BeHeard` and `Advance` use the clip without checking it.
  DropSilenced();
  _mix.clear();
  if (_device && !(headless && seconds > longestMix)) {
    _device->ForgetLostClips();
    ShareVoices(voiceCount);
    if (headless) Mix(seconds);
  } else {
    ShareVoices(0);
  }
  for (const auto& source : _playing) {
    // Giving up its voice may just have stopped a source whose sound had ended.
    if (source->IsPlaying()) source->Advance(seconds);
  }
}

void Mixer::DropSilenced() {
  for (const auto& source : _playing) {
    if (!IsAlive(source->Clip())) source->Stop();
  }
  std::erase_if(_playing, [](const auto& source) { return !source->IsPlaying(); });
}

void Mixer::ShareVoices(size_t count) {
  // Among equals the later sound is heard. A silent one only gets a voice that is left over.
  auto ranked = _playing;
  std::ranges::stable_sort(ranked, {}, [](const auto& source) {
    // False sorts before true, so an audible source of priority 128 comes before a muted one of
    // 10.
    return std::pair(source->Gain() == 0, source->priority);
  });
  count = std::min(count, ranked.size());
  // Voices are given up before new ones are made, so there are never more than `count`.
  for (const auto& source : std::span(ranked).subspan(count)) source->GiveUpVoice();
  // Also keeps `_device`, which may be null here, from being used.
  if (count == 0) return;

  const Matrix4 worldToListener = WorldToListener();
  for (const auto& source : std::span(ranked).first(count)) {
    source->BeHeard(*_device, worldToListener);
  }
}

void Mixer::Mix(double seconds) {
  _samplesOwed += seconds * Device::memoryFrequency;
  // Rounds, and carries the difference over: 445.4 owed mixes 445 and leaves 0.4, so the next
  // 445.4 make 446. The debt stays within half a sample, so the size never goes negative.
  _mix.resize(static_cast<size_t>(_samplesOwed + 0.5));
  _samplesOwed -= static_cast<double>(_mix.size());
  _device->Mix(_mix);
}

}  // namespace tamrik::sound
