/*
 * Checks the launcher's snapshots, restores and uploads, and the byte buffer and checksum helpers
 * that go with them. The launcher tests build the same pile of bodies, step it and compare poses,
 * snapshot text or checksums, since a replay has to match exactly and not just closely. The
 * remaining tests run without a physics world or call the helpers directly.
 */
#include "platform/base/json.h"
#include "runtime/simulation/physics/checksum_extractor.h"
#include "tests/runtime/synced_physics/physics_game.h"
#include "tests/servers/http_server.h"

namespace tamrik::test {
namespace {

class PhysicsLauncher : public PhysicsGame {
 protected:
  // `build` makes the floor first and then six bodies, so they get ids 0 to 6 and `last` is body
  // 6. It overwrites the globals `floor` and `last`; a test that builds twice must keep the old
  // ones itself.
  PhysicsLauncher() {
    Run(R"(
      function build()
        floor = ground()
        for i = 1, 6 do last = put(make('b' .. i, i % 2 == 0 and 'Box' or 'Ball', 'Body'), i * 0.2, i * 1.2) end
      end
      function text() return launcher:GetSnapshot().buffer end
      checksum = TS.ChecksumExtractor.GetEncodedChecksum
    )");
  }
};
INSTANTIATE_TEST_SUITE_P(, PhysicsLauncher, bothWorlds);

// After OnReset, steps do nothing until OnStart, so the tick stays 0, and ids start at 0 again.
// The snapshot loads from laid-out text as well as from the snapshot object. From tick 50, 100
// steps lead to 150. The last lines show that a loaded snapshot's text opens with its checksum,
// and that a step turns this to null.
TEST_P(PhysicsLauncher, AResetWorldThatUsesASnapshotGoesOnExactlyAsTheFirst) {
  Run(R"(
    build(); step(50)
    local snapshot, future = launcher:GetSnapshot(), {}
    assert(snapshot.Length == #snapshot.buffer)
    for i = 1, 100 do step(1); future[i] = checksum() end
    assert(future[1] ~= future[2] and future[1]:match('^' .. ('[0-9A-F]'):rep(32) .. '$'))
    local ending = text()

    local old = last
    launcher:OnReset()
    assert(launcher.State == 1 and launcher.Tick == 0 and not collider(old).hasBody)
    build(); step(3)
    assert(launcher.Tick == 0 and collider(floor).bodyId == 0)

    launcher:OnStart()
    launcher:UseSnapshot(50, TS.ChecksumExtractor.UnCompress(snapshot.buffer))
    for i = 1, 100 do step(1); assert(checksum() == future[i], i) end
    assert(launcher.Tick == 150 and text() == ending)

    launcher:UseSnapshot(200, snapshot)
    assert(text():find('{"checksum":"' .. checksum() .. '"', 1, true) == 1)
    step(1)
    assert(text():find('{"checksum":null', 1, true) == 1)
  )");
}

// The bad texts are cut short, of the wrong type, or name a body 66 that does not exist. The
// parentheses around gsub drop its second result, the count, which would otherwise join the list
// as another case. The last two calls raise no error, yet the tick stays 20 + 5 = 25 and not 99.
TEST_P(PhysicsLauncher, ASnapshotThatFailsToLoadChangesNothing) {
  Run(R"(
    build(); step(20)
    launcher:UseSnapshot(20, '{}')
    assert(collider(last).hasBody)
    local good = text()
    step(5)
    local before = text()
    for _, bad in ipairs{'{', '[]', good:sub(1, -40), (good:gsub('"6":{', '"66":{')),
                         (good:gsub('"disabled":false', '"disabled":"no"'))} do
      assert(not pcall(launcher.UseSnapshot, launcher, 99, bad))
    end
    launcher:UseSnapshot(99, '')
    launcher:UseSnapshot(99, nil)
    assert(launcher.Tick == 25 and text() == before)
  )");
}

// The late ball loses its body in the restore and keeps its last pose; its id 7 is then free for
// the next body. The floor's body returns though its object is destroyed, so it holds the pile up
// but leads to no object. `check` is a closure, which carries the locals across the frames that
// the destruction needs.
TEST_P(PhysicsLauncher, ARestoreGivesEachBodyBackToItsCollider) {
  Run(R"(
    build(); step(10)
    local clone, height = TS.PhysicsManager.instance:GetWorldClone(), pose(last).position.y
    clone:Clone()
    body(last).mass = 5
    launcher:RemoveBody(last)
    Engine.Destroy(floor)
    local late = put(make('late', 'Ball', 'Body'), 9, 9)
    step(10)
    local reached = pose(late).position
    _G.check = function()
      assert(not collider(last).hasBody)
      clone:Restore()
      assert(pose(last).position.y == height and body(last).mass == FP.Number(1))
      assert(not collider(late).hasBody and pose(late).position == reached)
      local other = put(make('other', 'Ball', 'Body'), -9, 9)
      assert(collider(other).bodyId == 7 and pose(late).position == reached)
      step(100)
      assert(pose(last).position.y > FP.Number(0), 'the body of the destroyed floor is back')

      if flat then
        assert(launcher:GetSceneObjectByBodyId(7) == other and not launcher:GetSceneObjectByBodyId(0))
      else
        fails('converted', launcher.GetSceneObjectByBodyId, launcher, 7)
      end
      launcher:OnReset()
      assert(not pcall(clone.Restore, clone))
    end
  )");
  Frames();
  Run("check()");
}

// The call with '[]' fails before anything is sent, so request 0 is the good one. The snapshot is
// added to the given object as a string member; comparing it with `text()` afterwards works
// because the world is not stepped in between.
TEST_P(PhysicsLauncher, UploadsItsSnapshotInsideTheGivenObject) {
  HttpServer server;
  server.Route("/save", HttpReply{.body = "kept"});
  Run(fmt::format(R"(
    build(); step(5)
    fails('JSON object', launcher.SendSnapshot, launcher, '{0}', 'POST', nil, '[]')
    launcher:SendSnapshot('{0}', 'POST', '{{"X-Room": "7"}}', '{{ "room": 7 }}',
                          function(text) answer = text end)
  )",
                  server.Url("/save")));
  Until("answer == 'kept'");
  const HttpRequest request = server.Requests().at(0);
  EXPECT_EQ(request.headers.at("x-room"), "7");
  EXPECT_EQ(request.body, (Json{{"room", 7}, {"snapshot", Eval<std::string>("text()")}}.dump()));
}

// With both worlds turned off the launcher still starts, but updates do not advance its tick.
// Remove only logs, whereas reading or loading a snapshot is an error.
TEST(PhysicsLauncherWithoutWorld, LogsOrFails) {
  LuaGame game;
  game.Run(R"(
    local launcher, object = FrameSync.TSPhysicsLauncher.Instance, Engine.SceneObject('o')
    fails('OnInit', launcher.OnInit, launcher, nil)
    local config = FrameSync.LockstepConfig()
    config.physics2DEnabled, config.physics3DEnabled = false, false
    launcher:OnInit(config); launcher:OnStart(); launcher:OnUpdate()
    assert(launcher.State == 2 and launcher.Tick == 0 and launcher.LockedTimeStep.Raw == 85899344)
    launcher:Remove(object)
    fails('no physics world', launcher.GetSnapshot, launcher)
    fails('no physics world', launcher.UseSnapshot, launcher, 1, '{}')
    assert(FrameSync.TSTest.Add(0, 1, 2) == 0 and FrameSync.TSTest.Sin(100, 1) >= 0)
  )");
  EXPECT_TRUE(game.log.Has("请检查，想要操作的物理世界不存在."));
}

// A table as second argument replaces the text, and a number sets the length. An explicit nil
// makes the text run as a Lua chunk that must return a table of bytes, while leaving the argument
// out keeps the text as raw bytes.
TEST(ByteBuffer, CrossesAsBytesTablesAndChunks) {
  LuaGame game;
  game.Run(R"(
    local Buffer = FrameSync.TSByteBuffer
    assert(table.concat(Buffer('\1\2\255'):BytesToLuaTable(), ' ') == '1 2 255')
    assert(#Buffer('abc', 2):BytesToLuaTable() == 2)
    assert(Buffer(nil, {1, 2, 255}).buffer == '\1\2\255' and Buffer('ignored', {}).Length == 0)
    assert(Buffer('return {65, 66}', nil).buffer == 'AB')
    fails('table', Buffer, 'return 1', nil)
    assert(not pcall(Buffer, '', {256}))
    fails('Length', Buffer.BytesToLuaTable, Buffer('a', 2))
  )");
}

TEST(ChecksumExtractor, DigestsAndLaysOutText) {
  // As `printf abc | iconv -t utf-16le | md5sum` gives it.
  EXPECT_EQ(ChecksumExtractor::Encode("abc"), "CE1473CF80C6B3FDA8E3DFC006ADC315");
  // Blanks go only outside strings. The escaped quote does not end its string, but the quote after
  // the escaped backslash does, so the blank behind it is dropped.
  EXPECT_EQ(ChecksumExtractor::Compress(R"({ "a b" : "c \" d" ,)"
                                        "\n\t"
                                        R"("e\\" : 1 })"),
            R"({"a b":"c \" d","e\\":1})");
  // Members keep their order, b before a, and the smallest 64-bit integer comes through without
  // rounding.
  EXPECT_EQ(ChecksumExtractor::UnCompress(R"({"b":[-9223372036854775808],"a":1})"),
            "{\n    \"b\": [\n        -9223372036854775808\n    ],\n    \"a\": 1\n}");
  // Text that is not JSON comes back unchanged.
  EXPECT_EQ(ChecksumExtractor::UnCompress("{ no"), "{ no");
}

}  // namespace
}  // namespace tamrik::test
