/*
 * Plays generated tones through the audio service from Lua and measures how loud they are in the
 * mixer's last output. The fixture keeps the service and four clips as Lua globals; a test acts on
 * them with `Run`, lets frames pass, and calls `Hear` or counts the frames until silence. The
 * frame counts rest on a clip of one second lasting 50 frames. The tones differ in frequency, so
 * that one can be measured while the other sounds.
 */
#include <complex>

#include "platform/sound/clip_files.h"
#include "platform/sound/mixer.h"
#include "tests/game/lua_test.h"
#include "tests/runtime/audio/tone.h"

namespace tamrik {
namespace {

constexpr double lowHertz = 400, highHertz = 1500;

/// Has `audio` past its first frame, and clips of one second: `low`, `high`, `faint` (high), and
/// `leftOnly` (low, in stereo).
class Audio : public test::LuaTest {
 protected:
  Audio() {
    Run(R"(return function(...)
      low, high, faint, leftOnly = ...
      Game = TamrikFramework.Game
      audio = Game.AudioManager.Instance
      function sources() return audio:GetComponentsInChildren(Engine.AudioSource) end
      function beside(x)
        local object = Engine.SceneObject("speaker")
        object.transform.position = Engine.Camera.main.transform.position + Engine.Vector3(x, 0, 0)
        return object
      end
    end)")
        .As<lua::Function>()
        .Invoke(sound::DecodeClip(test::Tone(lowHertz, 1)),
                sound::DecodeClip(test::Tone(highHertz, 1)),
                sound::DecodeClip(test::Tone(highHertz, 1, 0.01)),
                sound::DecodeClip(test::Tone(lowHertz, 1, 0.4, 2)));
    // The service stops what was started before its first frame, so a test must begin after one.
    Frames();
  }

  /// The amplitude of one tone, left and right, in the last of some frames. A change of volume
  /// takes one frame to settle.
  Vector2 Hear(double hertz = lowHertz, int frames = 2) {
    Frames(frames);
    const auto& mix = engine::GetSystem<sound::Mixer>().LastMix();
    std::complex<double> left, right;
    for (size_t i = 0; i < mix.size(); ++i) {
      // Multiplying the mix by a turning unit vector and summing picks out one frequency. The
      // length of 2 / size makes the sum's magnitude the tone's amplitude, so a sine of 0.4 reads
      // as about 0.4.
      const auto wave = std::polar(
          2.0 / mix.size(), 2 * std::numbers::pi * hertz * i / sound::Device::memoryFrequency);
      left += wave * double{mix[i].x};
      right += wave * double{mix[i].y};
    }
    return {std::abs(left), std::abs(right)};
  }

  int FramesUntilSilent() {
    // Twice the pitch moves the low tone to 800 Hz, so that is measured as well, with 0 frames so
    // as not to run another. The limit of 200 ends the loop if the sound never does.
    int frames = 0;
    while (Hear(lowHertz, 1).x + Hear(2 * lowHertz, 0).x > 0.01 && frames < 200) ++frames;
    return frames;
  }
};

TEST_F(Audio, EveryChannelFollowsItsVolumeAndTheMuteSwitch) {
  for (const auto& [channel, play, stop] :
       {std::tuple("Background", "PlayBackgroundMusic(", "StopBackgroundMusic()"),
        {"Single", "PlaySingleSound(", "StopSingleSound()"},
        {"Multiple", "PlayMultipleSound(", "StopMultipleSound(low)"},
        {"World", "PlayWorldSound(beside(0), ", "StopAllWorldSound()"}}) {
    SCOPED_TRACE(channel);
    // `play` holds the call up to where the clip belongs, so one ending with clip, loop and pitch
    // fits all four channels.
    Run(fmt::format("audio.{}Volume = 1; audio:{}low, true, 1)", channel, play));
    const float full = Hear().x;
    EXPECT_GT(full, 0.15);
    Run(fmt::format("audio.{}Volume = 0.5", channel));
    EXPECT_NEAR(Hear().x, full / 2, 0.002);
    Run("audio.Mute = true");
    EXPECT_EQ(Hear(), Vector2(0));
    Run("audio.Mute = false");
    EXPECT_NEAR(Hear(lowHertz, 60).x, full / 2, 0.002);
    Run(fmt::format("audio:{}", stop));
    EXPECT_EQ(Hear(), Vector2(0));
  }
}

TEST_F(Audio, TwiceThePitchEndsInHalfTheTimeAndTheLastPitchGivenWins) {
  Run("audio.SinglePitch = 3; audio:PlaySingleSound(low, false, 1)");
  EXPECT_NEAR(FramesUntilSilent(), 50, 1);
  // A property set to nearly its old value counts as unchanged, so the 2 given to the call stands
  // and the sound lasts 25 frames, not 17.
  Run("audio:PlaySingleSound(low, false, 2); audio.SinglePitch = 3.000001");
  EXPECT_NEAR(FramesUntilSilent(), 25, 1);
  Run("audio:PlaySingleSound(low, false, 1); audio.SinglePitch = 2");
  EXPECT_NEAR(FramesUntilSilent(), 25, 1);
}

TEST_F(Audio, AGradualPauseFallsOverTwoSecondsAndNoLaterCallCancelsIt) {
  Run("audio:PlayBackgroundMusic(low, true, 1)");
  const float full = Hear().x;
  Run("audio:PauseBackgroundMusic(true); audio:UnPauseBackgroundMusic(false)");
  for (const float share : {0.75f, 0.5f, 0.25f}) {
    EXPECT_NEAR(Hear(lowHertz, 25).x / full, share, 0.02);
  }
  // The fade takes 100 frames, of which 75 have passed; 27 more finish it and leave two for the
  // volume to settle.
  EXPECT_EQ(Hear(lowHertz, 27), Vector2(0));
  Run("assert(not sources()[1].isPlaying); audio:UnPauseBackgroundMusic(false)");
  EXPECT_NEAR(Hear().x, full, 0.002);

  Run("audio:PauseBackgroundMusic(false); audio:UnPauseBackgroundMusic(true)");
  EXPECT_NEAR(Hear(lowHertz, 50).x / full, 0.5, 0.02);
  EXPECT_NEAR(Hear(lowHertz, 55).x, full, 0.002);
}

TEST_F(Audio, AWorldSoundIsHeardFromItsPlaceByTheMainCamera) {
  Run("speaker = beside(-2); audio:PlayWorldSound(speaker, low, true, 1)");
  const Vector2 near = Hear();
  EXPECT_GT(near.x, 2 * near.y);
  Run("Engine.Camera.main.transform.eulerAngles = Engine.Vector3(0, 180, 0)");
  EXPECT_NEAR(Hear().y, near.x, 0.002);
  Run("speaker.transform.position = beside(-20).transform.position");
  EXPECT_LT(Hear().y, near.x / 5);

  // The speaker's source is used again, now for the other tone. The music does not depend on where
  // the camera is: 0.4 at the default volume of 0.6 arrives on the left alone.
  Run(R"(audio:PlayWorldSound(speaker, high, true, 1)
         assert(#speaker:GetComponents(Engine.AudioSource) == 1)
         audio:PlayBackgroundMusic(leftOnly, true, 1))");
  EXPECT_NEAR(Hear().x, 0.4 * 0.6, 0.002);
  EXPECT_NEAR(Hear().y, 0, 0.002);
}

TEST_F(Audio, TheEndOfASingleSoundIsAnnouncedOnce) {
  Run(R"(ends = 0
         audio.SingleSoundEndOfPlayEvent:Add(function() ends = ends + 1 end)
         audio:PlaySingleSound(low, false, 1))");
  Frames(49);
  Run("assert(ends == 0)");
  Frames(20);
  Run("assert(ends == 1); audio:PlaySingleSound(low, false, 1)");
  Frames(40);
  Run("audio:PauseSingleSound(false)");
  Frames(40);
  // The pause already counted as the end of the sound, so playing out the remaining 10 frames
  // announces nothing more.
  Run("assert(ends == 2); audio:UnPauseSingleSound(false)");
  EXPECT_NEAR(FramesUntilSilent(), 10, 1);
  Run("assert(ends == 2)");
}

TEST_F(Audio, AThousandSoundsLeaveTheMusicHeardAndEndOnTime) {
  Run("audio:PlayBackgroundMusic(low, true, 1)");
  const float music = Hear().x;
  Run("for i = 1, 1000 do audio:PlayMultipleSound(faint, false, 1) end");
  EXPECT_NEAR(Hear().x, music, 0.002);
  EXPECT_GT(Hear(highHertz).x, 0.1);
  // A greater number means less priority: the music gives way to the crowd of sounds and returns
  // once these have passed their 50 frames.
  Run("audio.BackgroundPriority = 21");
  EXPECT_NEAR(Hear().x, 0, 0.002);
  EXPECT_NEAR(Hear(lowHertz, 47).x, music, 0.002);

  // The looping sound takes over an idle source, so the count stays at two standing sources and
  // 1000 for this channel. Clearing leaves those two and the one in use, after a frame has carried
  // out the removal.
  Run(R"(audio:PlayMultipleSound(high, true, 1)
         assert(#sources() == 1002 and sources()[3].clip == high)
         audio:ClearIdleMultipleAudioSource())");
  Frames();
  Run("assert(#sources() == 3 and sources()[3].isPlaying)");
}

TEST_F(Audio, ANewServiceStartsFromTheDefaultsAndStopsWhatCameBeforeItsFirstFrame) {
  Run("Game.AudioDefine.BackgroundVolumeDefault = 0.25; audio:DestroySelf()");
  Frames();
  // The default is read when the service is made, so putting 0.6 back afterwards does not touch
  // this one.
  Run(R"(audio = Game.AudioManager.Instance
         Game.AudioDefine.BackgroundVolumeDefault = 0.6
         assert(audio.BackgroundVolume == 0.25 and sources()[1].volume == 0.25)
         audio:PlayBackgroundMusic(low, true, 1))");
  EXPECT_EQ(Hear(), Vector2(0));
  EXPECT_EQ(log.Count("AudioManager.OnInit ."), 2);
}

TEST_F(Audio, DestroyedObjectsAndBadNumbersDoNoHarm) {
  Run(R"(gone, idle = beside(1), beside(1)
         audio:PlayWorldSound(gone, low, true, 1); audio:PauseWorldSound(gone, true)
         audio:PlayWorldSound(idle, low, true, 1); audio:PauseWorldSound(idle, false)
         audio:PlayMultipleSound(high, true, 1)
         Engine.Destroy(gone); Engine.Destroy(high))");
  Frames();
  Run(R"(audio.Mute = true; audio.WorldPriority = 1; audio.WorldVolume = 0.5; audio.WorldPitch = 2
         audio:UnPauseWorldSound(gone, true); audio:StopAllWorldSound()
         audio:ClearIdleWorldAudioSource(); audio.Mute = false
         audio:PlayBackgroundMusic(low, true, 1)
         fails("pitch", audio.PlayBackgroundMusic, audio, faint, true, 0 / 0)
         fails("finite", function() audio.MultipleVolume = 0 / 0 end))");
  // Silence here covers both high clips: the destroyed one, and `faint`, whose call was refused
  // for its pitch and must not have started.
  EXPECT_LT(Hear(highHertz).x, 0.002);
  EXPECT_GT(Hear().x, 0.1);
  Frames(2, 1000);
  Run("assert(not idle:GetComponent(Engine.AudioSource) and sources()[1].isPlaying)");
}

TEST_F(Audio, ExitingInTheMiddleOfAFadeIsClean) {
  Run(R"(speaker = beside(1)
         audio:PlayWorldSound(speaker, low, true, 1); audio:PauseWorldSound(speaker, true)
         audio:PlayBackgroundMusic(low, true, 1); audio:PauseBackgroundMusic(true))");
  Frames(10);
  Run("Engine.SceneObject('exit'):AddComponent(Exit)");
  // The run has to end within 20 frames, while both fades of 100 frames are still under way.
  EXPECT_FALSE(Frames(20));
}

}  // namespace
}  // namespace tamrik
