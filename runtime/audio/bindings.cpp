/*
 * Registers the audio classes with the script engine under their TamrikFramework.Game names.
 * DeclareAudioTypes first exposes the static defaults of AudioDefine, then AudioManager as a
 * service with its event, mute switch and methods. Last, it runs DeclareChannel for the four
 * channels, which extends that same service with priority, volume and pitch properties. No sound
 * logic or state lives here: a script's call or property access ends in a method of AudioManager,
 * so behaviour is changed there, and names and help texts here.
 */
#include "runtime/audio/bindings.h"

#include "runtime/audio/audio_define.h"
#include "runtime/audio/audio_manager.h"
#include "runtime/core/declare_service.h"

namespace tamrik {
namespace {

using Channel = AudioManager::Channel;

// Adds three properties for one channel, their names built from the prefix: "World" gives
// WorldPriority, WorldVolume and WorldPitch. The channel is a template argument, so the lambdas
// below can use it without capturing anything. It must therefore be known at compile time, and a
// run-time loop over the enum could not replace the separate calls in DeclareAudioTypes.
template <Channel channel>
void DeclareChannel(const std::string& name) {
  // Extend adds to the class that DeclareService has declared. Reading WorldVolume calls
  // Volume(Channel::World), which returns the member that FieldsOf names for that channel. The
  // ranges in the descriptions are help text; the lambdas hand each value on to the setter as it
  // comes.
  lua::Extend<AudioManager>()
      .Property(
          name + "Priority", [](AudioManager& self) { return self.Priority(channel); },
          [](AudioManager& self, int priority) { self.SetPriority(channel, priority); })
      .Describe(
          "The channel's priority: the lower, the more important when more than 32 sounds play.")
      .Property(
          name + "Volume", [](AudioManager& self) { return self.Volume(channel); },
          [](AudioManager& self, float volume) { self.SetVolume(channel, volume); })
      .Describe("The channel's volume, from 0 to 1.")
      .Property(
          name + "Pitch", [](AudioManager& self) { return self.Pitch(channel); },
          [](AudioManager& self, float pitch) { self.SetPitch(channel, pitch); })
      .Describe("The channel's speed, from 0 to 16; it replaces the speed of a play.");
}

}  // namespace

// Scripts are given no Channel enum here: the channel is part of each method and property name. A
// new channel thus needs its own methods in the service's list as well as one more DeclareChannel
// call.
void DeclareAudioTypes() {
  // Each static field is bound by its address, so a script's assignment changes the C++ variable
  // itself. The figures in the description are plain text. They repeat the initial values of
  // AudioManager's fields, such as 0.6 for _backgroundVolume, and nothing keeps the two in step,
  // so change them together.
  lua::Declare<AudioDefine>("TamrikFramework.Game.AudioDefine")
      .DescribeType(
          "What a new `AudioManager` starts from; scripts may change these before they first use "
          "it. The priorities are 0, 10, 20 and 30 for the background, single, multiple and world "
          "channels, the volumes 0.6, 1, 1, 1, the pitches 1.")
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

  // Each Describe belongs to the entry just before it, so the two must move together. The names in
  // a method's brackets follow the order of the C++ parameters, and as they are only text,
  // reordering parameters in AudioManager needs the same change here. Start and Update are bound
  // although the service runs them itself: a script that calls Start stops all four channels.
  DeclareService<AudioManager>("TamrikFramework.Game.AudioManager")
      .Field("SingleSoundEndOfPlayEvent", &AudioManager::SingleSoundEndOfPlayEvent)
      .Describe(
          "Raised once after each play of the single channel, when it has finished, been stopped "
          "or been paused.")
      .Property("Mute", &AudioManager::Mute, &AudioManager::SetMute)
      .Describe("Silences all four channels.")
      .Method("PlayBackgroundMusic(clip, isLoop, speed)", &AudioManager::PlayBackgroundMusic)
      .Describe(
          "On the one background source, replacing what it played. `speed` becomes its pitch until "
          "the channel's pitch is next changed.")
      .Method("PauseBackgroundMusic(isGradual)", &AudioManager::PauseBackgroundMusic)
      .Describe(
          "Gradual: fades out over 2 seconds of unscaled time, then pauses. No later call cancels "
          "a fade.")
      .Method("UnPauseBackgroundMusic(isGradual)", &AudioManager::UnPauseBackgroundMusic)
      .Describe("Gradual: fades in over 2 seconds.")
      .Method("StopBackgroundMusic", &AudioManager::StopBackgroundMusic)
      .Describe("At once, without a fade; the source stays for the next play.")
      .Method("PlaySingleSound(clip, isLoop, speed)", &AudioManager::PlaySingleSound)
      .Describe(
          "On the one single source, replacing what it played; `SingleSoundEndOfPlayEvent` follows "
          "once this play ends.")
      .Method("PauseSingleSound(isGradual)", &AudioManager::PauseSingleSound)
      .Describe("Gradual: fades out over 2 seconds, then pauses.")
      .Method("UnPauseSingleSound(isGradual)", &AudioManager::UnPauseSingleSound)
      .Describe("Gradual: fades in over 2 seconds.")
      .Method("StopSingleSound", &AudioManager::StopSingleSound)
      .Describe("At once, without a fade; `SingleSoundEndOfPlayEvent` follows.")
      .Method("PlayMultipleSound(clip, isLoop, speed)", &AudioManager::PlayMultipleSound)
      .Describe(
          "On an idle source of the pool, which grows when none is idle, so that sounds overlap.")
      .Method("StopMultipleSound(clip)", &AudioManager::StopMultipleSound)
      .Describe("Stops the pool's sources that play this clip.")
      .Method("StopAllMultipleSound", &AudioManager::StopAllMultipleSound)
      .Describe(
          "Every source of the pool, at once; the idle sources stay until "
          "`ClearIdleMultipleAudioSource`.")
      .Method("ClearIdleMultipleAudioSource", &AudioManager::ClearIdleMultipleAudioSource)
      .Describe("Removes the pool's sources that are not playing.")
      .Method("PlayWorldSound(attachTarget, clip, isLoop, speed)", &AudioManager::PlayWorldSound)
      .Describe(
          "On a source of its own on `attachTarget`, heard from there by the main camera; "
          "deactivating or destroying the object stops it.")
      .Method("PauseWorldSound(attachTarget, isGradual)", &AudioManager::PauseWorldSound)
      .Describe("The sound of that object; gradual fades out over 2 seconds first.")
      .Method("UnPauseWorldSound(attachTarget, isGradual)", &AudioManager::UnPauseWorldSound)
      .Describe("The sound of that object, if it has one; gradual fades in over 2 seconds.")
      .Method("StopAllWorldSound", &AudioManager::StopAllWorldSound)
      .Describe(
          "Every object's world sound, at once; their sources stay until "
          "`ClearIdleWorldAudioSource`.")
      .Method("ClearIdleWorldAudioSource", &AudioManager::ClearIdleWorldAudioSource)
      .Describe("Removes the world sources that are not playing.")
      .Method("Start", &AudioManager::Start)
      .Describe(
          "Stops every channel, with whatever was played before; the service does this on its "
          "first frame, so make it a frame before playing.")
      .Method("Update", &AudioManager::Update)
      .Describe("Announces the end of the single sound; the service does this every frame.");
  // Prefix and template argument are paired by hand. DeclareChannel<Channel::Single>("Multiple")
  // would still compile, and MultipleVolume would then read and set the single channel's volume.
  DeclareChannel<Channel::Background>("Background");
  DeclareChannel<Channel::Single>("Single");
  DeclareChannel<Channel::Multiple>("Multiple");
  DeclareChannel<Channel::World>("World");
}

}  // namespace tamrik
