/*
 * Plays sounds through four channels, each with its own priority, volume and pitch. Background and
 * Single have one source each, Multiple has a list that grows on demand, and World has one source
 * per object, kept by instance id. The setters store a value and push it to the channel's present
 * sources, while `AttachSource` gives a new source the stored priority, volume and mute. `OnInit`
 * must run before anything plays, as it makes the two fixed sources; `Update` must keep running
 * for the end of a single sound to be noticed.
 */
#include "runtime/audio/audio_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/base/error.h"
#include "platform/sound/volume_fade.h"
#include "runtime/audio/audio_define.h"

namespace tamrik {
namespace {

using Channel = AudioManager::Channel;
using sound::AudioSource;

constexpr float fadeSeconds = 2;

// Holds references, not copies, so that a default changed by a script before `OnInit` is the one
// that takes effect.
struct ChannelDefaults {
  Channel channel;
  const int& priority;
  const float& volume;
  const float& pitch;
};

const ChannelDefaults channels[] = {
    {Channel::Background, AudioDefine::BackgroundPriorityDefault,
     AudioDefine::BackgroundVolumeDefault, AudioDefine::BackgroundPitchDefault},
    {Channel::Single, AudioDefine::SinglePriorityDefault, AudioDefine::SingleVolumeDefault,
     AudioDefine::SinglePitchDefault},
    {Channel::Multiple, AudioDefine::MultiplePriorityDefault, AudioDefine::MultipleVolumeDefault,
     AudioDefine::MultiplePitchDefault},
    {Channel::World, AudioDefine::WorldPriorityDefault, AudioDefine::WorldVolumeDefault,
     AudioDefine::WorldPitchDefault}};

/// Stores a value unless it is all but equal to the field, and tells whether it did.
bool Change(float& field, float value) {
  // Checked before anything is stored: a NaN compares false with everything, so it would pass the
  // test below and stay in the field.
  if (!std::isfinite(value)) throw Error("a volume or a pitch must be a finite number");
  // The margin grows with the values: at 0.6, a new 0.6000001 differs by about 1e-7, below the
  // margin of 6e-7, and is dropped, while 0.61 is stored. For two zeros the relative part is 0,
  // and the tiny floor is what still makes them count as equal.
  const float margin = std::max(1e-6f * std::max(std::abs(field), std::abs(value)),
                                8 * std::numeric_limits<float>::denorm_min());
  if (std::abs(value - field) < margin) return false;
  field = value;
  return true;
}

void Play(AudioSource& source, AudioManager::Clip clip, bool isLoop, float speed) {
  source.SetPitch(speed);  // First, since it may fail.
  source.SetClip(std::move(clip));
  source.loop = isLoop;
  source.Play();
}

}  // namespace

// The channel's numeric value is the index, so the rows must stay in the order of the enumerators,
// and a new channel needs a row here as well as in `channels`.
const AudioManager::ChannelFields& AudioManager::FieldsOf(Channel channel) {
  using Self = AudioManager;
  static constexpr ChannelFields fields[] = {
      {&Self::_backgroundPriority, &Self::_backgroundVolume, &Self::_backgroundPitch},
      {&Self::_singlePriority, &Self::_singleVolume, &Self::_singlePitch},
      {&Self::_multiplePriority, &Self::_multipleVolume, &Self::_multiplePitch},
      {&Self::_worldPriority, &Self::_worldVolume, &Self::_worldPitch}};
  return fields[static_cast<size_t>(channel)];
}

// The fixed sources come first and take priority, volume and mute from the fields as they stand. A
// default equal to its field is therefore not pushed again by the setter, and the source has it
// all the same.
void AudioManager::OnInit() {
  MonoSingleton::OnInit();
  LogInfo("AudioManager.OnInit .");
  _backgroundAudio = CreateSource("BackgroundAudio", Channel::Background);
  _singleAudio = CreateSource("SingleAudio", Channel::Single);

  SetMute(AudioDefine::MuteDefault);
  for (const auto& [channel, priority, volume, pitch] : channels) {
    SetPriority(channel, priority);
    SetVolume(channel, volume);
    SetPitch(channel, pitch);
  }
}

void AudioManager::Start() {
  for (const ChannelDefaults& each : channels) Stop(each.channel);
}

void AudioManager::Update() {
  if (!_singleSoundPlayDetector || (_singleAudio && _singleAudio->IsPlaying())) return;
  // Lowered before the event, so that a handler which starts the next single sound raises it again
  // and the end of that one is reported too.
  _singleSoundPlayDetector = false;
  SingleSoundEndOfPlayEvent();
}

void AudioManager::PlayBackgroundMusic(Clip clip, bool isLoop, float speed) {
  Play(*_backgroundAudio, std::move(clip), isLoop, speed);
}

void AudioManager::PauseBackgroundMusic(bool isGradual) {
  Pause(*_backgroundAudio, Channel::Background, isGradual);
}

void AudioManager::UnPauseBackgroundMusic(bool isGradual) {
  UnPause(*_backgroundAudio, Channel::Background, isGradual);
}

void AudioManager::PlaySingleSound(Clip clip, bool isLoop, float speed) {
  Play(*_singleAudio, std::move(clip), isLoop, speed);
  // Raised only after `Play` has returned, so a start that throws does not arm the event.
  _singleSoundPlayDetector = true;
}

void AudioManager::PauseSingleSound(bool isGradual) {
  Pause(*_singleAudio, Channel::Single, isGradual);
}

void AudioManager::UnPauseSingleSound(bool isGradual) {
  UnPause(*_singleAudio, Channel::Single, isGradual);
}

// Takes the first source that is not playing and adds one only when there is none: three sounds at
// once make three sources, and a fourth sound after one of them has ended makes no more.
void AudioManager::PlayMultipleSound(Clip clip, bool isLoop, float speed) {
  auto idle = std::ranges::find_if(
      _multipleAudios, [](const Source& source) { return source && !source->IsPlaying(); });
  if (idle == _multipleAudios.end()) {
    const Source added = CreateSource("MultipleAudio", Channel::Multiple);
    idle = _multipleAudios.insert(_multipleAudios.end(), added);
  }
  Play(**idle, std::move(clip), isLoop, speed);
}

void AudioManager::StopMultipleSound(const Clip& clip) {
  for (const Source& source : SourcesOf(Channel::Multiple)) {
    if (source->IsPlaying() && source->Clip() == clip) source->Stop();
  }
}

void AudioManager::ClearIdleMultipleAudioSource() {
  for (const Source& source : std::exchange(_multipleAudios, {})) {
    if (!source) continue;
    // The whole object goes, not just the source, since `CreateSource` made it for this source
    // alone.
    source->IsPlaying() ? _multipleAudios.push_back(source) : engine::Destroy(source->Owner());
  }
}

void AudioManager::PlayWorldSound(engine::SceneObject& attachTarget, Clip clip, bool isLoop,
                                  float speed) {
  // Null both for an object without an entry and for one whose source has been destroyed. A live
  // source is used again, so a second sound on the same object replaces the first.
  Source source = WorldSourceOf(&attachTarget);
  if (!source) {
    source = AttachSource(attachTarget, Channel::World);
    DropDestroyed();
    _worldAudios[attachTarget.InstanceId()] = source;
  }
  Play(*source, std::move(clip), isLoop, speed);
}

void AudioManager::PauseWorldSound(const Ref<engine::SceneObject>& attachTarget, bool isGradual) {
  if (const Source source = WorldSourceOf(attachTarget)) Pause(*source, Channel::World, isGradual);
}

void AudioManager::UnPauseWorldSound(const Ref<engine::SceneObject>& attachTarget, bool isGradual) {
  if (const Source source = WorldSourceOf(attachTarget)) {
    UnPause(*source, Channel::World, isGradual);
  }
}

void AudioManager::ClearIdleWorldAudioSource() {
  for (const Source& source : SourcesOf(Channel::World)) {
    if (source->IsPlaying()) continue;
    engine::Destroy(source);
    _worldAudios.erase(source->Owner().InstanceId());
  }
}

void AudioManager::SetMute(bool mute) {
  // The new value is stored in either case; only a real change is pushed to the sources.
  if (std::exchange(_isMute, mute) == mute) return;
  for (const ChannelDefaults& each : channels) {
    for (const Source& source : SourcesOf(each.channel)) source->mute = mute;
  }
}

void AudioManager::SetPriority(Channel channel, int priority) {
  if (std::exchange(this->*FieldsOf(channel).priority, priority) == priority) return;
  for (const Source& source : SourcesOf(channel)) source->priority = priority;
}

void AudioManager::SetVolume(Channel channel, float volume) {
  if (!Change(this->*FieldsOf(channel).volume, volume)) return;
  for (const Source& source : SourcesOf(channel)) source->SetVolume(volume);
}

// Replaces the speed that `Play` gave to the present sources: one started at 1.5 runs at 2 after a
// change to 2, until its next `Play` sets a speed again.
void AudioManager::SetPitch(Channel channel, float pitch) {
  if (!Change(this->*FieldsOf(channel).pitch, pitch)) return;
  for (const Source& source : SourcesOf(channel)) source->SetPitch(pitch);
}

AudioManager::Source AudioManager::CreateSource(std::string name, Channel channel) {
  return AttachSource(*engine::SceneObject::Create(std::move(name), &GetTransform()), channel);
}

AudioManager::Source AudioManager::AttachSource(engine::SceneObject& target, Channel channel) {
  const auto source = target.AddComponent<AudioSource>();
  source->playOnAwake = false;
  source->priority = Priority(channel);
  source->mute = _isMute;
  source->SetVolume(Volume(channel));
  source->SetSpatialBlend(channel == Channel::World ? 1 : 0);
  return source;
}

void AudioManager::DropDestroyed() {
  std::erase_if(_multipleAudios, [](const Source& source) { return !source; });
  std::erase_if(_worldAudios, [](const auto& entry) { return !entry.second; });
}

// Returns a copy, so callers may change the list or the map while they walk the result. Destroyed
// sources are first dropped from both of these.
std::vector<AudioManager::Source> AudioManager::SourcesOf(Channel channel) {
  if (channel == Channel::Background) return {_backgroundAudio};
  if (channel == Channel::Single) return {_singleAudio};
  DropDestroyed();
  if (channel == Channel::Multiple) return _multipleAudios;
  std::vector<Source> sources;
  for (const auto& [object, source] : _worldAudios) sources.push_back(source);
  return sources;
}

// Null for a null target and for an object that never had a sound, which lets the pausing methods
// ignore both.
AudioManager::Source AudioManager::WorldSourceOf(const Ref<engine::SceneObject>& target) const {
  const auto found = target ? _worldAudios.find(target->InstanceId()) : _worldAudios.end();
  return found == _worldAudios.end() ? nullptr : found->second;
}

void AudioManager::Pause(AudioSource& source, Channel channel, bool isGradual) {
  if (!isGradual) return source.Pause();
  // A world source may outlive the service, so the fade keeps the service's settings.
  sound::FadeVolume(source, 0, fadeSeconds, [self = Shared(*this), &source, channel] {
    // The volume is read when the fade ends, so a `SetVolume` made meanwhile counts. It is put
    // back because the fade left the source at 0, and a later `UnPause` that is not gradual sets
    // no volume: at 0.6, the source goes from 0.6 to 0 and is paused at 0.6.
    source.SetVolume(self->Volume(channel));
    source.Pause();
  });
}

// A gradual return starts from silence whatever the source's volume was, and climbs to the
// channel's volume as read now.
void AudioManager::UnPause(AudioSource& source, Channel channel, bool isGradual) {
  source.UnPause();
  if (!isGradual) return;
  source.SetVolume(0);
  sound::FadeVolume(source, Volume(channel), fadeSeconds);
}

void AudioManager::Stop(Channel channel) {
  for (const Source& source : SourcesOf(channel)) {
    if (source->IsPlaying()) source->Stop();
  }
}

}  // namespace tamrik
