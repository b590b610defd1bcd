#pragma once

#include "platform/engine/scene/component.h"
#include "platform/sound/device.h"

namespace tamrik::sound {

/// Plays one clip at a time, by the frames' unscaled time. It stops when it stops running.
///
/// A source plays on whether it is heard or not: when the voices run out, the less important ones
/// only keep count of where they are.
class AudioSource final : public engine::Component {
 public:
  static constexpr float highestPitch = 16;

  /// From the start of the clip. Without a clip, or while it is not running, it stays stopped.
  void Play();
  void Stop();
  void Pause();
  /// Goes on from where it was paused; nothing unless it is.
  void UnPause();
  /// False while paused.
  bool IsPlaying() const { return _state == State::Playing; }
  /// Seconds into the clip.
  double Time() const { return _time; }

  const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
  /// Another clip stops the source.
  void SetClip(std::shared_ptr<AudioClip> clip);

  // A value out of range becomes the nearest within it; NaN is an error.
  /// The share of the clip's amplitude, from 0 to 1.
  float Volume() const { return _volume; }
  void SetVolume(float volume);
  /// The speed, from 0 to `highestPitch`.
  float Pitch() const { return _pitch; }
  void SetPitch(float pitch);
  /// From 0, heard the same everywhere, to 1, heard from its object's place by the main camera.
  float SpatialBlend() const { return _spatialBlend; }
  void SetSpatialBlend(float blend);

  /// The lower, the more important.
  int priority = 128;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;

 private:
  friend class Mixer;
  enum class State { Stopped, Playing, Paused };

  void OnEnable() override;
  void OnDisable() override { Stop(); }

  // The mixer's.
  float Gain() const { return mute ? 0 : _volume; }
  void BeHeard(Device& device, const Matrix4& worldToListener);
  void GiveUpVoice();
  void Advance(double seconds);

  std::shared_ptr<AudioClip> _clip;
  float _volume = 1;
  float _pitch = 1;
  float _spatialBlend = 0;
  State _state = State::Stopped;
  double _time = 0;
  std::unique_ptr<Voice> _voice;  ///< Only while it plays and is heard.
};

}  // namespace tamrik::sound
