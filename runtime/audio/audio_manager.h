#pragma once

#include <map>

#include "platform/base/event.h"
#include "platform/sound/audio_source.h"
#include "runtime/core/mono_singleton.h"

namespace tamrik {

using AudioAction = Event<>::Listener;

/// The scripts' sound service: four channels, each with its own priority, volume and pitch, and one
/// mute switch for all.
class AudioManager final : public MonoSingleton<AudioManager> {
 public:
  using Clip = std::shared_ptr<sound::AudioClip>;

  enum class Channel {
    Background,  ///< One source, for music.
    Single,      ///< One source, whose end is announced.
    Multiple,    ///< A pool, for sounds that overlap.
    World        ///< A source on each object that makes a sound.
  };

  // `speed` becomes the source's pitch, until the channel's pitch is next changed. A gradual pause
  // fades out first, and a gradual unpause fades in; no later call cancels a fade.
  void PlayBackgroundMusic(Clip clip, bool isLoop, float speed);
  void PauseBackgroundMusic(bool isGradual);
  void UnPauseBackgroundMusic(bool isGradual);
  void StopBackgroundMusic() { Stop(Channel::Background); }

  void PlaySingleSound(Clip clip, bool isLoop, float speed);
  void PauseSingleSound(bool isGradual);
  void UnPauseSingleSound(bool isGradual);
  void StopSingleSound() { Stop(Channel::Single); }

  void PlayMultipleSound(Clip clip, bool isLoop, float speed);
  void StopMultipleSound(const Clip& clip);
  void StopAllMultipleSound() { Stop(Channel::Multiple); }
  void ClearIdleMultipleAudioSource();

  void PlayWorldSound(engine::SceneObject& attachTarget, Clip clip, bool isLoop, float speed);
  void PauseWorldSound(const Ref<engine::SceneObject>& attachTarget, bool isGradual);
  void UnPauseWorldSound(const Ref<engine::SceneObject>& attachTarget, bool isGradual);
  void StopAllWorldSound() { Stop(Channel::World); }
  void ClearIdleWorldAudioSource();

  // A setter reaches the sources only when its value is new.
  bool Mute() const { return _isMute; }
  void SetMute(bool mute);
  int Priority(Channel channel) const { return this->*FieldsOf(channel).priority; }
  void SetPriority(Channel channel, int priority);
  float Volume(Channel channel) const { return this->*FieldsOf(channel).volume; }
  void SetVolume(Channel channel, float volume);
  float Pitch(Channel channel) const { return this->*FieldsOf(channel).pitch; }
  void SetPitch(Channel channel, float pitch);

  /// Stops every channel, and with them whatever was played before the service's first frame.
  void Start() override;
  /// Announces the end of the single sound.
  void Update() override;

  /// Raised once after each play, when the single channel has finished, stopped or paused.
  Event<> SingleSoundEndOfPlayEvent;  ///< Of `AudioAction`s.

 private:
  using Source = Ref<sound::AudioSource>;

  struct ChannelFields {
    int AudioManager::*priority;
    float AudioManager::*volume;
    float AudioManager::*pitch;
  };
  static const ChannelFields& FieldsOf(Channel channel);

  void OnInit() override;

  Source CreateSource(std::string name, Channel channel);
  Source AttachSource(engine::SceneObject& target, Channel channel);
  /// Forgets the pool and world sources that the game has destroyed.
  void DropDestroyed();
  std::vector<Source> SourcesOf(Channel channel);
  Source WorldSourceOf(const Ref<engine::SceneObject>& target) const;

  void Pause(sound::AudioSource& source, Channel channel, bool isGradual);
  void UnPause(sound::AudioSource& source, Channel channel, bool isGradual);
  void Stop(Channel channel);

  Source _backgroundAudio;
  Source _singleAudio;
  std::vector<Source> _multipleAudios;
  std::map<int, Source> _worldAudios;  ///< By the instance id of the object.
  bool _singleSoundPlayDetector = false;
  bool _isMute = false;
  int _backgroundPriority = 0;
  int _singlePriority = 10;
  int _multiplePriority = 20;
  int _worldPriority = 30;
  float _backgroundVolume = 0.6f;
  float _singleVolume = 1;
  float _multipleVolume = 1;
  float _worldVolume = 1;
  float _backgroundPitch = 1;
  float _singlePitch = 1;
  float _multiplePitch = 1;
  float _worldPitch = 1;
};

}  // namespace tamrik
