/*
 * Makes clips and sources known to Lua and registers the decoder for sound files. The descriptions
 * repeat limits that are defined elsewhere as constants, so the two have to be changed together.
 */
#include "platform/sound/bindings.h"

#include "platform/engine/assets/import.h"
#include "platform/lua/declare.h"
#include "platform/sound/audio_source.h"
#include "platform/sound/clip_files.h"

namespace tamrik::sound {

void DeclareSoundTypes() {
  lua::Declare<AudioClip, Object>("Engine.AudioClip")
      .DescribeType("A decoded WAV or Ogg sound, mono or stereo.")
      .Property("length", &AudioClip::Length)
      .Describe("In seconds.")
      .Property("channels", &AudioClip::Channels)
      .Property("frequency", &AudioClip::Frequency)
      .Describe("Samples a second, of each channel.");

  // The numbers in these texts are written out by hand: 32 is `Mixer::voiceCount`, 16 is
  // `AudioSource::highestPitch`, and the 1 unit is `nearDistance` in device.cpp. Volume, pitch and
  // blend go through their setters, which clamp them and refuse NaN, and a new clip goes through
  // the one that stops the source. The fields are bare members without a check; the mixer reads
  // priority, loop and mute afresh each time it shares out voices, so a change to them needs no
  // call.
  lua::Declare<AudioSource, engine::Component>("Engine.AudioSource")
      .DescribeType(
          "Plays one clip at a time, by unscaled time; it stops when it stops running. When more "
          "than 32 play, the less important ones go on unheard and end on time.")
      .StoredProperty("clip", &AudioSource::Clip, &AudioSource::SetClip)
      .Describe("Another clip stops the source.")
      .StoredProperty("volume", &AudioSource::Volume, &AudioSource::SetVolume)
      .Describe("The share of the clip's amplitude, from 0 to 1.")
      .StoredProperty("pitch", &AudioSource::Pitch, &AudioSource::SetPitch)
      .Describe("The speed, from 0 to 16; 1 plays it as recorded.")
      .StoredProperty("spatialBlend", &AudioSource::SpatialBlend, &AudioSource::SetSpatialBlend)
      .Describe(
          "From 0, heard the same everywhere, to 1, heard from its object's place by the main "
          "camera: full within 1 unit, half as loud at each doubling of the distance.")
      .Field("priority", &AudioSource::priority)
      .Describe("The lower, the more important; among equals the latest is heard first.")
      .Field("loop", &AudioSource::loop)
      .Describe("Starts the clip again when it ends, instead of stopping.")
      .Field("mute", &AudioSource::mute)
      .Describe("Silent, while it plays on and keeps its time.")
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Describe("Plays when the component starts running.")
      .Property("isPlaying", &AudioSource::IsPlaying)
      .Describe("False while paused.")
      .Property("time", &AudioSource::Time)
      .Describe("Seconds into the clip.")
      .Method("Play", &AudioSource::Play)
      .Describe(
          "From the start of the clip. Without a clip, or while the component is not running, it "
          "stays stopped.")
      .Method("Stop", &AudioSource::Stop)
      .Describe("Ends the play, paused or not; the next `Play` starts from the beginning.")
      .Method("Pause", &AudioSource::Pause)
      .Describe("Keeps its place for `UnPause`.")
      .Method("UnPause", &AudioSource::UnPause)
      .Describe("Goes on from where it was paused; nothing unless it is.");

  // Both endings lead to one decoder, which goes by the first bytes and not by the ending: an Ogg
  // file named ".wav" is still read as Ogg. Another format needs its ending here and a container
  // check in `DecodeClip`.
  for (const char* ending : {".wav", ".ogg"}) {
    engine::RegisterImporter(ending, [](engine::ImportRequest& request) -> std::shared_ptr<Object> {
      return DecodeClip(request.bytes);
    });
  }
}

}  // namespace tamrik::sound
