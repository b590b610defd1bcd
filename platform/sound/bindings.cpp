#include "platform/sound/bindings.h"

#include "platform/engine/assets/import.h"
#include "platform/lua/declare.h"
#include "platform/sound/audio_source.h"
#include "platform/sound/clip_files.h"

namespace tamrik::sound {

void DeclareSoundTypes() {
  lua::Declare<AudioClip, Object>("Engine.AudioClip")
      .Property("length", &AudioClip::Length)
      .Property("channels", &AudioClip::Channels)
      .Property("frequency", &AudioClip::Frequency);

  lua::Declare<AudioSource, engine::Component>("Engine.AudioSource")
      .StoredProperty("clip", &AudioSource::Clip, &AudioSource::SetClip)
      .StoredProperty("volume", &AudioSource::Volume, &AudioSource::SetVolume)
      .StoredProperty("pitch", &AudioSource::Pitch, &AudioSource::SetPitch)
      .StoredProperty("spatialBlend", &AudioSource::SpatialBlend, &AudioSource::SetSpatialBlend)
      .Field("priority", &AudioSource::priority)
      .Field("loop", &AudioSource::loop)
      .Field("mute", &AudioSource::mute)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Property("isPlaying", &AudioSource::IsPlaying)
      .Property("time", &AudioSource::Time)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause);

  for (const char* ending : {".wav", ".ogg"}) {
    engine::RegisterImporter(ending, [](engine::ImportRequest& request) -> std::shared_ptr<Object> {
      return DecodeClip(request.bytes);
    });
  }
}

}  // namespace tamrik::sound
