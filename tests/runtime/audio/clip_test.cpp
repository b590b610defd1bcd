/*
 * Decodes good and broken sound files and checks that the broken ones are refused with an error,
 * both directly and through a script's asynchronous load. The last test runs the engine without a
 * sound device and checks that playback still ends when the frame times say so.
 */
#include <gmock/gmock.h>

#include "platform/base/files.h"
#include "platform/base/scope_exit.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/sound/audio_source.h"
#include "platform/sound/clip_files.h"
#include "tests/game/lua_test.h"
#include "tests/runtime/audio/tone.h"
#include "tests/support/log_capture.h"
#include "tests/support/source_path.h"

namespace tamrik::sound {
namespace {

TEST(Clips, WavAndOggDecodeUnlessTheyAreDamaged) {
  const std::string wav = test::Tone(440, 0.5, 0.4, 2);
  const std::string ogg = ReadFile(test::SourcePath("examples/showcase/Sounds/music.ogg"));
  EXPECT_EQ(DecodeClip(wav)->Channels(), 2);
  EXPECT_EQ(DecodeClip(wav)->Length(), 0.5);
  EXPECT_EQ(DecodeClip(ogg)->Length(), 8);

  const auto overwritten = [](std::string bytes, size_t at) {
    return bytes.replace(at, 12, 12, '\0');
  };
  // Offset 20 of the WAV lies in its format fields, so the channels and the frequency become zero.
  // A tone of 0 seconds has a proper header but no samples. Cutting at the last `OggS`, the mark
  // that opens a page, drops the final page as a whole.
  const std::string damaged[] = {"",
                                 "a text, not a sound",
                                 wav.substr(0, 6),
                                 wav.substr(0, wav.size() / 2),
                                 overwritten(wav, 20),
                                 test::Tone(440, 0),
                                 ogg.substr(0, ogg.size() / 2),
                                 ogg.substr(0, ogg.rfind("OggS")),
                                 overwritten(ogg, 100),
                                 overwritten(ogg, ogg.size() / 2)};
  for (const std::string& bytes : damaged) {
    EXPECT_THROW(DecodeClip(bytes), Error) << "row " << &bytes - damaged;
  }
}

using Loading = test::LuaTest;

TEST_F(Loading, ADamagedClipIsAFailedLoad) {
  const std::string tone = test::Tone(440, 0.5);
  Launch("demo", {{"good.wav", tone}, {"bad.wav", tone.substr(0, tone.size() / 2)}});
  Run("good, bad = Packlet.LoadAssetAsync('good.wav'), Packlet.LoadAssetAsync('bad.wav')");
  Until("good.asset and bad.isDone");
  Run(R"(assert(good.asset.length == 0.5)
         assert(not bad.asset and bad.error:find("bad.wav") and bad.error:find("cut short")))");
  TakeErrors();
}

TEST(Clips, EndOnTimeOnAMachineWithoutASoundDevice) {
  // This must come before the engine starts, because OpenAL Soft chooses its driver from it. It
  // stays set for the rest of the process.
  setenv("ALSOFT_DRIVERS", "none", 1);
  // Declared first, so it runs last, after `source` has gone out of scope.
  const ScopeExit unload = engine::Unload;
  const test::LogCapture log;
  const TemporaryFolder files;
  engine::Start({.filesDir = files.Path(), .headless = false});
  const auto source = engine::SceneObject::Create("bell")->AddComponent<AudioSource>();
  source->SetClip(DecodeClip(test::Tone(440, 1)));
  source->SetPitch(2);
  source->Play();

  // At twice the pitch the clip of one second ends at 0.5, between the 0.49 and 0.51 reached here.
  engine::RunFrame(0.49);
  EXPECT_TRUE(source->IsPlaying());
  engine::RunFrame(0.02);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(log.Count("no sound device"), 1);
}

}  // namespace
}  // namespace tamrik::sound
