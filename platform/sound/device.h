#pragma once

#include <map>
#include <optional>
#include <span>

#include "platform/base/math.h"
#include "platform/sound/audio_clip.h"

namespace tamrik::sound {

class ClipBuffer;

/// One clip being mixed by the device, which must outlive it.
class Voice {
 public:
  struct Settings {
    float gain;
    float pitch;
    bool loop;
    /// In the listener's space; none for a sound that comes from nowhere in particular.
    std::optional<Vector3> place{};
  };

  Voice(std::shared_ptr<ClipBuffer> buffer, double startSeconds, const Settings& settings);
  Voice(const Voice&) = delete;
  ~Voice();

  void Change(const Settings& settings);
  /// Seconds into the clip; none once it has ended.
  std::optional<double> Position() const;

 private:
  std::shared_ptr<ClipBuffer> _buffer;
  unsigned _source = 0;
};

/// Where voices are mixed: the machine's sound device, or memory. One at a time.
class Device {
 public:
  static constexpr int memoryFrequency = 44100;

  /// Null if there is none to be had.
  static std::unique_ptr<Device> Open(bool inMemory);
  ~Device();

  std::unique_ptr<Voice> Play(AudioClip& clip, double startSeconds,
                              const Voice::Settings& settings);

  /// For a device in memory: mixes the next samples, left and right.
  void Mix(std::span<Vector2> samples);

  void SetPaused(bool paused);
  /// False once it has been unplugged.
  bool IsConnected() const;
  /// Frees the device's copies of clips that no longer exist.
  void ForgetLostClips();

 private:
  struct Context;
  struct Upload {
    Ref<AudioClip> clip;
    std::shared_ptr<ClipBuffer> buffer;
  };

  Device();

  std::unique_ptr<Context> _context;
  std::map<int, Upload> _uploads;  ///< By the clip's instance id.
};

}  // namespace tamrik::sound
