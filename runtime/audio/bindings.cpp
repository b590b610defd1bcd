#include "runtime/audio/bindings.h"

#include "runtime/audio/audio_define.h"
#include "runtime/audio/audio_manager.h"
#include "runtime/core/declare_service.h"

namespace tamrik {
namespace {

using Channel = AudioManager::Channel;

template <Channel channel>
void DeclareChannel(const std::string& name) {
  lua::Extend<AudioManager>()
      .Property(
          name + "Priority", [](AudioManager& self) { return self.Priority(channel); },
          [](AudioManager& self, int priority) { self.SetPriority(channel, priority); })
      .Property(
          name + "Volume", [](AudioManager& self) { return self.Volume(channel); },
          [](AudioManager& self, float volume) { self.SetVolume(channel, volume); })
      .Property(
          name + "Pitch", [](AudioManager& self) { return self.Pitch(channel); },
          [](AudioManager& self, float pitch) { self.SetPitch(channel, pitch); });
}

}  // namespace

void DeclareAudioTypes() {
  lua::Declare<AudioDefine>("TamrikFramework.Game.AudioDefine")
      .StaticField("MuteDefault", &AudioDefine::MuteDefault)
      .StaticField("BackgroundPriorityDefault", &AudioDefine::BackgroundPriorityDefault)
      .StaticField("SinglePriorityDefault", &AudioDefine::SinglePriorityDefault)
      .StaticField("MultiplePriorityDefault", &AudioDefine::MultiplePriorityDefault)
      .StaticField("WorldPriorityDefault", &AudioDefine::WorldPriorityDefault)
      .StaticField("BackgroundVolumeDefault", &AudioDefine::BackgroundVolumeDefault)
      .StaticField("SingleVolumeDefault", &AudioDefine::SingleVolumeDefault)
      .StaticField("MultipleVolumeDefault", &AudioDefine::MultipleVolumeDefault)
      .StaticField("WorldVolumeDefault", &AudioDefine::WorldVolumeDefault)
      .StaticField("BackgroundPitchDefault", &AudioDefine::BackgroundPitchDefault)
      .StaticField("SinglePitchDefault", &AudioDefine::SinglePitchDefault)
      .StaticField("MultiplePitchDefault", &AudioDefine::MultiplePitchDefault)
      .StaticField("WorldPitchDefault", &AudioDefine::WorldPitchDefault);

  DeclareService<AudioManager>("TamrikFramework.Game.AudioManager")
      .Field("SingleSoundEndOfPlayEvent", &AudioManager::SingleSoundEndOfPlayEvent)
      .Property("Mute", &AudioManager::Mute, &AudioManager::SetMute)
      .Method("PlayBackgroundMusic(clip, isLoop, speed)", &AudioManager::PlayBackgroundMusic)
      .Method("PauseBackgroundMusic(isGradual)", &AudioManager::PauseBackgroundMusic)
      .Method("UnPauseBackgroundMusic(isGradual)", &AudioManager::UnPauseBackgroundMusic)
      .Method("StopBackgroundMusic", &AudioManager::StopBackgroundMusic)
      .Method("PlaySingleSound(clip, isLoop, speed)", &AudioManager::PlaySingleSound)
      .Method("PauseSingleSound(isGradual)", &AudioManager::PauseSingleSound)
      .Method("UnPauseSingleSound(isGradual)", &AudioManager::UnPauseSingleSound)
      .Method("StopSingleSound", &AudioManager::StopSingleSound)
      .Method("PlayMultipleSound(clip, isLoop, speed)", &AudioManager::PlayMultipleSound)
      .Method("StopMultipleSound(clip)", &AudioManager::StopMultipleSound)
      .Method("StopAllMultipleSound", &AudioManager::StopAllMultipleSound)
      .Method("ClearIdleMultipleAudioSource", &AudioManager::ClearIdleMultipleAudioSource)
      .Method("PlayWorldSound(attachTarget, clip, isLoop, speed)", &AudioManager::PlayWorldSound)
      .Method("PauseWorldSound(attachTarget, isGradual)", &AudioManager::PauseWorldSound)
      .Method("UnPauseWorldSound(attachTarget, isGradual)", &AudioManager::UnPauseWorldSound)
      .Method("StopAllWorldSound", &AudioManager::StopAllWorldSound)
      .Method("ClearIdleWorldAudioSource", &AudioManager::ClearIdleWorldAudioSource)
      .Method("Start", &AudioManager::Start)
      .Method("Update", &AudioManager::Update);
  DeclareChannel<Channel::Background>("Background");
  DeclareChannel<Channel::Single>("Single");
  DeclareChannel<Channel::Multiple>("Multiple");
  DeclareChannel<Channel::World>("World");
}

}  // namespace tamrik
