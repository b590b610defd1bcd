/*
 * Runs the built command as a separate process and judges it by exit status, output and the files
 * it leaves. The tests either play a folder directly or launch from args.json, whose catalog the
 * test's own server offers. LaunchLine only names that file, so a test has to write it first,
 * through Serve or WriteFile. Launches within a test share one files folder, on which the killing
 * test relies.
 */
#include <csignal>
#include <random>
#include <thread>

#include <fcntl.h>

#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "tests/content/large_game.h"
#include "tests/hosts/product/host_test.h"

namespace tamrik::test {
namespace {

using testing::HasSubstr;

class Command : public HostTest {
 protected:
  int Tamrik(const std::string& arguments) {
    return Execute(Built("bin/tamrik") + " " + arguments);
  }

  int Play(const std::string& entryScript, const std::string& options) {
    WriteFiles(folder / "my game", {{"Lua/GameMain.lua", entryScript}});
    return Tamrik(fmt::format("play {} --headless --fast {}", Own("my game/"), options));
  }

  std::string LaunchLine() const {
    return fmt::format("{} launch {} --headless --fast --frames 0 --files-dir {}",
                       Built("bin/tamrik"), Own("args.json"), Own("files"));
  }
};

TEST_F(Command, PlaysForTheFramesAskedAndTakesAScreenshot) {
  const std::string counter = R"(
    local frames = 0
    Engine.SceneObject("counter"):AddComponent(TamrikFramework.Game.LuaBehaviour):Initialize {
      Update = function() frames = frames + 1 end,
      OnDestroy = function() print(TamrikFramework.Platform.Settings.GameName, frames) end})";
  EXPECT_EQ(Play(counter, "--frames 0"), 0) << output;
  // Skips the 8 characters of the name and its tab; stoi then stops at the end of the number. The
  // launch may run frames of its own, so the second run is compared with this count.
  const int first = std::stoi(output.substr(output.find("my game\t") + 8));
  EXPECT_EQ(Play(counter, "--frames 7 --screenshot " + Own("a.png")), 0) << output;
  EXPECT_THAT(output, HasSubstr(fmt::format("my game\t{}\n", first + 7)));
  EXPECT_THAT(ReadFile(folder / "a.png"), testing::StartsWith("\x89PNG"));
}

TEST_F(Command, ItsStatusTellsHowTheGameWent) {
  const struct {
    const char *script, *options;
    int status;
    const char* says;
  } games[] = {
      {"Engine.SceneObject('e'):AddComponent(Exit)", "", 0, "结束清理资源引用计数"},
      {"TamrikFramework.Platform.NativeBridge.Instance:ExitGame()", "", 0, "SucceedCallback"},
      {"\nerror('oh no')", "--frames 1", 1, "GameMain.lua.bytes:2: oh no"},
      {"", "--screenshot /no/such/folder/a.png", 1, "/no/such/folder"},
      {"", "--frames -1", 2, "--frames"},
  };
  for (const auto& game : games) {
    EXPECT_EQ(Play(game.script, game.options), game.status) << game.script << game.options;
    EXPECT_THAT(output, HasSubstr(game.says));
  }

  // One set of arguments points at a catalog that nothing has published, the other is empty.
  for (const std::string& arguments :
       {LaunchArguments("demo", server.Url("/Android/catalog.json")), std::string("{}")}) {
    WriteFile(folder / "args.json", arguments);
    EXPECT_EQ(Execute(LaunchLine()), 1);
    EXPECT_THAT(output, HasSubstr("the launch failed"));
  }
  EXPECT_EQ(Tamrik("play " + Own("absent")), 1);
  EXPECT_EQ(Tamrik("--help"), 0);
  EXPECT_THAT(output, HasSubstr("launch"));
}

TEST_F(Command, LaunchesWhatItHasPacked) {
  WriteFiles(folder / "demo", {{"Lua/GameMain.lua", "print('你好')"}});
  ASSERT_EQ(Tamrik(fmt::format("pack {} {}", Own("demo"), Own("out"))), 0) << output;
  server.ServeFolder(folder / "out");
  WriteFile(folder / "args.json", LaunchArguments("demo", server.Url("/Android/catalog.json")));
  EXPECT_EQ(Execute(LaunchLine()), 0);
  EXPECT_THAT(output, HasSubstr("你好\n"));
}

TEST_F(Command, ShowsProgressOnATerminalAndCanBeInterrupted) {
  Serve(LargeGame(100));
  const auto bundle = server.BundleFiles("demo").front();
  // The download halts after 200,000 bytes, shown as 0.2, so the interrupt finds it unfinished.
  server.Route(server.PathOf(bundle), {.file = bundle, .stallAt = 200'000});

  const int terminal = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  // Declared before the process, so it runs after the process object is gone.
  const ScopeExit closeTerminal = [&] { close(terminal); };
  ASSERT_EQ(unlockpt(terminal), 0);
  Process launch(fmt::format("{} 2>{}", LaunchLine(), ptsname(terminal)));

  std::string shown;
  // Looks at the text before it reads again, since a read blocks when the stalled program writes
  // nothing more.
  for (char c; !Contains(shown, "] 0.2 of ") && read(terminal, &c, 1) == 1;) shown += c;
  EXPECT_THAT(shown, HasSubstr("Downloading [###"));
  launch.Signal(SIGINT);
  EXPECT_EQ(launch.Wait(), 1);
}

TEST_F(Command, LaunchesProperlyAfterBeingKilledAtAnyPointOfAFirstLaunch) {
  using Clock = std::chrono::steady_clock;
  Files game = LargeGame(500);
  game["Lua/GameMain.lua"] = "print('sum', require 'm1' + require 'm99')";  // One of each bundle.
  Serve(game);

  Process timed(LaunchLine());
  ASSERT_TRUE(timed.AwaitOutput("getLaunchArgs"));
  const auto start = Clock::now();
  ASSERT_TRUE(timed.AwaitOutput("sum"));
  // Kills fall anywhere between the first message and the script's output, as timed in an
  // undisturbed run.
  std::uniform_int_distribution<Clock::rep> delay(0, (Clock::now() - start).count());
  timed.Wait();

  std::mt19937 random;
  for (int round = 0; round < 100; ++round) {
    // Makes this a first launch again; the launch after the kill keeps whatever files the killed
    // one left.
    std::filesystem::remove_all(folder / "files");
    {
      Process killed(LaunchLine());
      killed.AwaitOutput("getLaunchArgs");
      std::this_thread::sleep_for(Clock::duration(delay(random)));
    }
    ASSERT_EQ(Execute(LaunchLine()), 0) << output;
    ASSERT_THAT(output, HasSubstr("sum\t100\n"));
  }
}

}  // namespace
}  // namespace tamrik::test
