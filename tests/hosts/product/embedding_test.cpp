/*
 * Checks the engine from the outside, as a Java program and a C project embed it. Serve puts the
 * game and args.json in place first, and the hosts then run as child processes, judged by status
 * and output.
 */
#include "tests/hosts/product/host_test.h"
#include "tests/support/source_path.h"

namespace tamrik::test {
namespace {

using testing::HasSubstr;
using Embedding = HostTest;

TEST_F(Embedding, TheJavaHostExchangesMessagesWithAGame) {
  Serve({{"Lua/GameMain.lua", R"(
    local platform, json = TamrikFramework.Platform, require "rapidjson"
    local bridge = platform.NativeBridge
    print(select(2, pcall(bridge.U2N_CallNative, "坏🙃")))
    function bridge.onNativeCall(text)
      local message = json.decode(text)
      bridge.U2N_CallNative("quilloFenlowVantor://" .. message.event .. "回🎉?_info="
                            .. platform.Base64Utils.EncodeBase64(message.body))
      Engine.SceneObject("exit"):AddComponent(Exit)
    end)"}});
  // An event name and its body. The game answers `问😀` with `问😀回🎉` and the same body, so text
  // outside the basic plane crosses JNI both ways.
  WriteFile(folder / "input", "问😀 {\"text\": \"你好 👋🏽\"}\n");

  // -Xcheck:jni makes the JVM warn of wrong JNI calls, which the last check looks for.
  EXPECT_EQ(
      Execute(fmt::format("java -Xcheck:jni -Djava.library.path={} -jar {} {} {} --headless <{}",
                          Built("lib"), Built("lib/tamrik.jar"), Own("args.json"), Own("files"),
                          Own("input"))),
      0);
  EXPECT_THAT(output, HasSubstr("to host: 问😀回🎉 {\"text\": \"你好 👋🏽\"}\n"));
  EXPECT_THAT(output, HasSubstr("IllegalArgumentException: not a command: 坏🙃"));
  EXPECT_THAT(output, testing::Not(HasSubstr("WARNING")));
}

TEST_F(Embedding, AnOutsideProjectUsesTheInstalledPackage) {
  Serve({{"Lua/GameMain.lua", "print('embedded') Engine.SceneObject('e'):AddComponent(Exit)"}});
  ASSERT_EQ(Execute(fmt::format("cmake --install {} --prefix {}", Built(""), Own("staged"))), 0)
      << output;
  // Moved after the install, so a path fixed to the first prefix would break the steps below.
  std::filesystem::rename(folder / "staged", folder / "moved");

  // In the last step -w0 keeps the base64 in one argument, since the shell splits unquoted text at
  // line breaks.
  for (const std::string& step : {
           Own("moved/bin/tamrik") + " --version",
           fmt::format("cmake -G Ninja -S {} -B {} -DCMAKE_PREFIX_PATH={} -DCMAKE_C_FLAGS={}",
                       Quote(SourcePath("examples/c_host").string()), Own("host"), Own("moved"),
                       Quote("-std=c11 -Wall -Wextra -pedantic -Werror")),
           "cmake --build " + Own("host"),
           fmt::format("{} {} $(base64 -w0 {})", Own("host/host"), Own("files"), Own("args.json")),
       }) {
    ASSERT_EQ(Execute(step), 0) << step << "\n" << output;
  }
  EXPECT_THAT(output, HasSubstr("embedded\n"));
}

}  // namespace
}  // namespace tamrik::test
