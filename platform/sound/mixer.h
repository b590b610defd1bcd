#pragma once

#include "platform/engine/system.h"
#include "platform/sound/audio_source.h"

namespace tamrik::sound {

/// Shares the device's voices among the playing sources, once a frame. Headless, it mixes just as
/// much as the frames last; without a device, nothing is heard and the sources still keep time.
class Mixer final : public engine::System {
 public:
  static constexpr size_t voiceCount = 32;

  Mixer() { Restart(); }

  /// Opens the device anew. Sources go on from where they are.
  void Restart();

  /// Headless, what was mixed in the last frame: left and right, at `Device::memoryFrequency`.
  const std::vector<Vector2>& LastMix() const { return _mix; }

 private:
  friend class AudioSource;

  void Add(AudioSource& source);
  void Draw() override;
  void OnPause(bool paused) override;

  void DropSilenced();
  void ShareVoices(size_t count);
  void Mix(double seconds);
  void CloseDevice();

  std::unique_ptr<Device> _device;
  /// The one that began last comes first.
  std::vector<std::shared_ptr<AudioSource>> _playing;
  std::vector<Vector2> _mix;
  double _samplesOwed = 0;
};

}  // namespace tamrik::sound
