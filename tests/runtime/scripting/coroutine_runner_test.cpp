/*
 * Tests the component that lets scripts wait, take screenshots and load remote pictures with a
 * callback. Runner gives each test one such component on an object of its own, and Pictures adds a
 * local HTTP server and cache folders inside the test's files. Callbacks write to Lua globals, the
 * test advances frames, and a later script or the cache folder shows what came of it. Pictures are
 * told apart by their width, so a test can see whether an old or a new one arrived.
 */
#include <SDL_image.h>

#include "platform/render/picture.h"
#include "runtime/core/settings.h"
#include "tests/game/screen_test.h"
#include "tests/servers/http_server.h"
#include "tests/support/folder_tree.h"

namespace tamrik {
namespace {

using testing::IsEmpty;

class Runner : public test::ScreenTest {
 protected:
  Runner() {
    Run("Runner = TamrikFramework.Platform.CoroutineRunner; runner = add(Engine.SceneObject(), "
        "Runner)");
  }
};

TEST_F(Runner, CallsBackAfterAFrameAWaitOrATableThatIsARoutine) {
  // At 0.02 seconds a frame, the wait of 0.1 ends at frame 5. The table gives three waits of 0.04,
  // two frames each, so it cannot finish before frame 6.
  Run(R"(
    at, start = {}, Engine.Time.frameCount
    local function note(name) return function() at[name] = Engine.Time.frameCount - start end end
    runner:YieldAndCallback(nil, note("frame"))
    runner:YieldAndCallback(TamrikFramework.Platform.CoroutineRunnerExporter.LuaCallableTypes[1](0.1), note("wait"))
    local steps = 0
    runner:YieldAndCallback({
      Current = Engine.WaitForSeconds(0.04),
      MoveNext = function() steps = steps + 1; return steps <= 3 end }, note("table"))
    runner:YieldAndCallback(Engine.WaitForSeconds(1), note("late")))");
  Frames(10);
  // The last wait would end after 50 frames. Switching the object off at frame 10 must stop it for
  // good, though 60 more frames pass.
  Run("runner.gameObject:SetActive(false)");
  Frames(60);
  Run("assert(at.frame == 1 and at.wait == 5 and at.table >= 6 and not at.late)");
}

TEST_F(Runner, CapturesTheScreenAtTheEndOfTheFrameTheRightWayUp) {
  // The red square is added after the capture is requested and still appears in it, since the
  // picture is taken at the end of the frame. An area without a whole pixel, or with NaN in it, is
  // refused at once.
  Run(fmt::format(R"(
    fails("no pixels", runner.CaptureScreenByRect, runner, Engine.Rect(0, 0, 0.5, 0 / 0))
    runner:CaptureScreenByRect(Engine.Rect(310, 100, 100.7, 50.2), "{}", function(texture) shot = texture end)
    add(node(canvas, 310, 140, 10, 10), Engine.Image, {{ color = Engine.Color("#ff0000") }}))",
                  (files / "shot.png").string()));
  Frames();
  // Fractions of a pixel are dropped from the size. Rows count from the bottom: the square begins
  // at screen row 140, which is row 40 of a shot that starts at 100, and fills the columns 0 to 9.
  Run(R"(
    assert(shot.width == 100 and shot.height == 50)
    assert(shot:GetPixel(9, 40) == Engine.Color("#ff0000") and shot:GetPixel(9, 39) == Engine.Color("#000000"))
    assert(shot:GetPixel(10, 40) == Engine.Color("#000000") and shot:GetPixel(90, 0).a == 0))");
  // A picture file starts with its top row, so its first pixel must be the red of the square.
  EXPECT_EQ(render::DecodePicture(ReadFile(files / "shot.png")).Data()[0].r, 255);

  Run("runner:CaptureScreenByRect(Engine.Rect(0, 0, 1, 1), '/nowhere/shot.png', function() called "
      "= true end)");
  Frames();
  EXPECT_THAT(TakeErrors(), testing::HasSubstr("cannot write"));
  // A failed write is reported as an error, and the callback is left out.
  Run("assert(not called)");
}

TEST_F(Runner, CapturesACamerasWholeViewWithoutTheInterface) {
  // The quad reaches from the origin to (8, 8), so it lights the upper right quarter of the view
  // alone. The image on the canvas would brighten the dark pixels if the interface were drawn.
  // This capture returns its texture directly, without waiting for a frame.
  Run(R"(
    add(canvas, Engine.Image)
    add(Engine.SceneObject(), Engine.MeshRenderer, { mesh = Engine.Mesh.Quad(V(8, 8)) }).transform.position = Engine.Vector3(4, 4, 0)
    local shot = Runner.CaptureScreenByCamera(Engine.Camera.main, Engine.Rect(0, 0, 20, 20), "")
    assert(shot:GetPixel(15, 15).r > 0.5 and shot:GetPixel(15, 5).r == 0 and shot:GetPixel(5, 15).r == 0))");
}

// Serves a red JPEG at "/photo" and points both cache paths into the test's folder.
class Pictures : public Runner {
 protected:
  Pictures() {
    // The folder for private pictures is not created here, so the loader has to make it when it
    // needs it.
    std::filesystem::create_directories(files / "cache/public");
    Settings::CachePublicTextrueResPath = files / "cache/public";
    Settings::CachePrivateTextrueResPath = files / "cache/game";
    server.Route("/photo", {.body = Jpeg(16)});
    // The arguments after the name are handed on unchanged: whether to refresh, a relative path
    // and whether to use the public cache.
    Run(fmt::format(R"(
      calls = 0
      function load(path, resName, ...)
        runner:LoadImage("{}" .. path, resName, function(texture) calls, picture = calls + 1, texture end, ...)
      end)",
                    server.Url()));
  }

  /// Red, and 8 high.
  std::string Jpeg(int width) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, 8, 32, SDL_PIXELFORMAT_RGB888);
    SDL_FillRect(surface, nullptr, 0xff0000);
    // Written beside the cache, not in it, so Cached does not list it. The high quality keeps the
    // colour close to pure red after the lossy compression.
    IMG_SaveJPG(surface, (files / "photo.jpg").c_str(), 95);
    SDL_FreeSurface(surface);
    return ReadFile(files / "photo.jpg");
  }

  /// The picture's width, or 0 if the callback got none.
  int Load(const std::string& arguments) {
    // The callback must not run inside the call itself, even when the picture is already cached,
    // so that scripts see the same order in both cases.
    Run("calls = 0; load(" + arguments + "); assert(calls == 0)");
    Until("calls == 1");
    return Eval<int>("picture and picture.width or 0");
  }

  std::vector<std::filesystem::path> Cached() { return test::FindFiles(files / "cache"); }

  test::HttpServer server;
};

TEST_F(Pictures, AJpegIsCachedAsPngAndReadFromThereUntilARefreshIsForced) {
  const auto file = files / "cache/public/a.jpg";
  EXPECT_EQ(Load("'/photo', 'a.jpg'"), 16);
  Run("assert(picture:GetPixel(3, 3).r > 0.95 and picture:GetPixel(3, 3).b < 0.05)");
  EXPECT_TRUE(log.Has("加载远程图片 " + server.Url("/photo")));
  // The file keeps the name it was given, although it now holds a PNG.
  EXPECT_THAT(ReadFile(file), testing::StartsWith("\x89PNG"));

  server.Route("/photo", {.body = Jpeg(24)});
  // The server already offers the wider picture, so a width of 16 proves that the cache answered.
  EXPECT_EQ(Load("'/photo', 'a.jpg'"), 16);
  EXPECT_TRUE(log.Has("加载本地图片 file:///" + file.string()));
  EXPECT_EQ(server.Count(), 1);
  EXPECT_EQ(Load("'/photo', 'a.jpg', true, '', true"), 24);
  // The forced refresh also replaced the cached file.
  EXPECT_EQ(Load("'/photo', 'a.jpg'"), 24);
}

TEST_F(Pictures, NamesPickTheCacheFileAndCannotLeadOutOfTheCache) {
  // An empty name still loads the picture but leaves no file behind, as the list at the end shows.
  Load("'/photo', ''");
  Load("'/photo', 'a.png', false, '/icons'");
  Load("'/photo', 'a.png', false, 'icons'");
  Run(R"(
    fails("resName", load, "/photo", "/tmp/a.png")
    fails("resName", load, "/photo", "x/../../a.png")
    fails("relativePath", load, "/photo", "a.png", false, "/.."))");
  // The relative path is joined to the cache path as plain text, so without a leading slash
  // "icons" ends up in the folder "gameicons".
  EXPECT_THAT(Cached(), testing::ElementsAre(files / "cache/game/icons/a.png",
                                             files / "cache/gameicons/a.png"));
}

TEST_F(Pictures, WhatIsNoUsablePictureGivesALogLineAndIsNotCached) {
  const std::string png = render::EncodePng(render::Picture(64, 64)), jpeg = Jpeg(64);
  // The cases fail at different stages: unknown type, damaged data, missing end and excessive
  // size. In a PNG the width and height are the four-byte numbers at offset 16, and 00 01 00 00 is
  // 65536. The length 8 is passed because the text contains zero bytes.
  const std::pair<std::string, const char*> cases[] = {
      {"<html>", "neither PNG nor JPEG"},
      {png.substr(0, 45), "cannot decode"},
      {jpeg.substr(0, jpeg.size() - 5), "cut short"},
      {std::string(png).replace(16, 8, "\x00\x01\x00\x00\x00\x01\x00\x00", 8),
       "65536 by 65536 is too large"}};
  for (const auto& [body, line] : cases) {
    server.Route("/bad", {.body = body});
    // With an unusable body the callback still runs, but gets no texture.
    EXPECT_EQ(Load("'/bad', 'a.png'"), 0);
    EXPECT_TRUE(log.Has(line)) << line;
  }

  // When the loading itself fails there is no callback at all. Lua's error function stands in as
  // the second callback, so a call of it would show.
  Run("calls = 0; load('/missing', 'a.png'); runner:LoadImage('file:///etc/hostname', 'a.png', "
      "error)");
  Until([&] { return log.Has("404"); });
  Run("assert(calls == 0)");
  EXPECT_THAT(Cached(), IsEmpty());
}

TEST_F(Pictures, ADownloadEndsWithItsRunner) {
  server.Route("/slow", {.body = Jpeg(16), .stallAt = 10});
  Run("load('/slow', 'a.png')");
  // The request must have reached the server before the runner goes, or there would be no running
  // download to end.
  Until([&] { return server.Count() == 1; });
  Run("Engine.Destroy(runner)");
  Frames();
  server.Resume();
  // The server sends the rest now, and these frames give a late result time to show itself.
  Frames(20);
  Run("assert(calls == 0)");
  EXPECT_THAT(Cached(), IsEmpty());
}

}  // namespace
}  // namespace tamrik
