/*
 * Drives a launched lockstep game from Lua chunks and checks its state between frames: start-up,
 * fast-forward, stalls and rollbacks, panics, record uploads, replays and the callbacks of Lua
 * behaviours. A test calls start, which builds the launcher, then alternates Frames or Until,
 * which let the game run, with Run, which asserts on globals that the probe behaviour and the
 * raise callback have filled. Messages from other players are made up with feed and others, so no
 * second peer is needed. The globals live on between chunks, so the order of the steps within a
 * test matters.
 */
#include "platform/base/json.h"
#include "runtime/simulation/lockstep/replay_record.h"
#include "tests/runtime/lockstep_game/lockstep_game.h"
#include "tests/servers/http_server.h"

namespace tamrik::test {
namespace {

using testing::HasSubstr;

class LockstepLauncher : public LockstepGame {
 protected:
  /// Plays a game whose player has the body that the Lua function `dress` gives it, replays its
  /// full record in a new game, and expects the same final checksum.
  void ExpectAFullRecordToReplayToTheSameFinalChecksum(const std::string& dress);
};

TEST_F(LockstepLauncher, StartsOnTheSecondFrameAndStepsOnceTheLockedStepHasGathered) {
  // The error functions are registered while no launcher exists, so a call to one of them would
  // raise. The pings table is fetched once and read again later, which works only because the
  // launcher keeps updating that same object.
  Run(R"(
    assert(TS.TSLauncher.Ticks == 0 and TS.TSLauncher.Players == nil)
    assert(TS.TSLauncher.GetReplayMode() == 0 and TS.TSLauncher.Communicator == nil)
    TS.TSLauncher.RegisterCommunicatorListener(error, error, error, error)
    local slow = config(0, 0)
    slow.lockedTimeStep, slow.showStats = FP.Number.FromFloat(0.05), true
    start(1, slow)
    pings = TS.TSLauncher.GetCountInfo('ping')
  )");
  // Start-up takes two frames: the first only moves the state to FIRST_UPDATE, the second reaches
  // STARTED without having stepped yet, so no ping is counted.
  Frames(1);
  Run("assert(launcher.startState == TS.StartState.FIRST_UPDATE and #log == 0)");
  Frames(1);
  Run("assert(launcher.startState == TS.StartState.STARTED and pings.count == 0)");
  Frames(30);  // A fixed step of 0.02 s each: 0.06 s gathered is enough, and the rest is dropped.
  // With a locked step of 0.05 s, three fixed steps make one simulated step, so 30 frames give 10.
  // Each asks the ping callback once, which returns 40, hence the sum of 400.
  Run(R"(
    assert(pings.count == 10 and pings.sum == 400, pings.count)
    local shown = launcher.gameObject:GetComponent(TS.StatsOverlay).text
    assert(shown:find('ping 40.00 ms\nsimulated ', 1, true) == 1, shown)
    assert(Engine.SceneObject.Find('LockstepStats'))
    assert(table.concat(log, ',') == 'start 1,local 1', table.concat(log, ','))
    assert(TS.TSLauncher.Players[1].byteId == 1 and TS.TSLauncher.LocalPlayer.isLocal)
    local draw = TS.TSRandom.RangeInt(0, 1000)
    assert(draw >= 0 and draw < 1000 and TS.TSRandom.RangeInt(3, 3) == 3)
    fails('JSON array', TS.TSLauncher.LoadSnapshot, '{}', false)
    fails('from 0 to 255', TS.TSLauncher.LoadSnapshot, '[1, 300]', false)
    TS.TSLauncher.LoadSnapshot('[0, 1]', false)
    TS.TSLauncher.CleanUp(); TS.TSLauncher.CleanUp()
    assert(TS.TSLauncher.Instance == nil and TS.TSLauncher.Ticks == 0)
    launcher:OnInit(config(0, 0))  -- And another game begins.
    assert(launcher:OnStart({TS.TSEntityInfo(1, 'again', true)}, nil))
  )");
  // This comes from loading [0, 1]: those are valid bytes but no record, so the call logs and
  // returns, while the two malformed texts before it raise Lua errors.
  EXPECT_TRUE(log.Has("Replay Record can't be loaded"));
  // Six frames leave room for the two that start-up takes, so that the second game has steps to
  // show. It runs on the same launcher object, after CleanUp was called twice.
  Frames(6);
  Run("assert(TS.TSLauncher.LocalPlayer.name == 'again' and TS.TSLauncher.Ticks > 0)");
}

TEST_F(LockstepLauncher, AFastForwardRunsItsExtraUpdatesOnTopOfTheFixedSteps) {
  Run("start(1, config(0, 0)); pings = TS.TSLauncher.GetCountInfo('ping')");
  Frames(10);
  // The target of 6 ticks ahead is 5 beyond the raw tick, so 5 extra updates are owed. Had the
  // request for 60 replaced the running one, the count below would be far higher.
  Run(R"(
    before = pings.count
    TS.TSLauncher.CheckFastForward(TS.TSLauncher.Ticks + 1)  -- Not beyond the raw tick: nothing.
    TS.TSLauncher.FastForward(TS.TSLauncher.Ticks + 6)       -- The raw tick is one further on.
    TS.TSLauncher.FastForward(TS.TSLauncher.Ticks + 60)      -- One is running already.
  )");
  Frames(10);
  // Ten frames give 10 ordinary updates and the fast-forward adds 5, so 15 pings. IsFastStep has
  // to be off again once the extra updates are used up.
  Run("assert(pings.count == before + 10 + 5, pings.count - before); assert(not "
      "TS.TSLauncher.IsFastStep)");
}

TEST_F(LockstepLauncher, RoutinesWaitOnSimulatedTimeAndAReadinessCheckHoldsTheGame) {
  // The routine notes the time at each MoveNext, asks to wait five steps through Current, and ends
  // at its third call by returning false.
  Run(R"(
    start(1, config(0, 0))
    ready = false
    TS.TSLauncher.RegisterIsReadyChecker(function() return ready end)
    routine = {at = {}, MoveNext = function(self)
      self.at[#self.at + 1] = TS.TSLauncher.Time.Raw
      self.Current = TS.TSLauncher.DeltaTime * 5
      return #self.at < 3
    end}
    TS.TSLauncher.SyncedStartCoroutine(routine)
  )");
  Frames(10);
  // The routine has had its first MoveNext, but the unready check keeps the tick at 0, so
  // simulated time stands still and the wait cannot run out, however many frames pass.
  Run("assert(TS.TSLauncher.Ticks == 0 and #routine.at == 1); ready = true");
  Frames(30);
  // Raw values are compared, so the gaps must be exactly five steps, with no rounding allowed.
  // Thirty frames cover the two waits of 5 steps, and the count staying at 3 shows that a finished
  // routine is not called again.
  Run(R"(
    local step = TS.TSLauncher.DeltaTime.Raw
    assert(#routine.at == 3, #routine.at)
    for i = 2, 3 do assert(routine.at[i] - routine.at[i - 1] == 5 * step, routine.at[i] - routine.at[i - 1]) end

    local crate = Engine.SceneObject('crate')
    crate:AddComponent(TS.TSSphereCollider)
    crate:AddComponent(TS.TSRigidBody)
    local copy = TS.TSLauncher.SyncedInstantiate(crate, FP.Vector3(0, 5, 0), FP.Quaternion.Identity)
    assert(copy:GetComponent(TS.SyncedCollider).hasBody)
    TS.TSLauncher.SyncedDestroy(copy)
    assert(not copy.activeSelf and not copy:GetComponent(TS.SyncedCollider).hasBody)
  )");
}

TEST_F(LockstepLauncher, SendsAndReadsTheBytesOfItsMessagesAndRollsBackLateInputs) {
  Run("start(2, config(2, 4))");
  Frames(3);
  // The hello is the sender's id in one byte, a four-byte tick of 0 and 32 hex digits. No players
  // are listed, as it goes to everybody. Inputs (code 199) are held back until player 2 has said
  // its own hello, which others(2) feeds in the same layout.
  Run(R"(
    local hello = last(196)
    assert(hello.players == nil and hello.bytes:sub(1, 5) == '\1\0\0\0\0', hello.bytes)
    assert(hello.bytes:sub(6):match('^' .. ('[0-9A-F]'):rep(32) .. '$'))
    assert(not last(199))
    others(2))");
  Frames(2);  // One update to hear that everybody is there, one to take the first input.
  // The 7 is the prelude's starting value of input, which the probe writes under key 1. Unlike the
  // hello, the window is addressed to player 2 by name.
  Run(R"(
    assert(table.concat(log, ',') == 'start 1,local 1,start 2', table.concat(log, ','))
    local inputs = last(199)
    assert(inputs.players == '2' and inputs.bytes == window(0, 1, 7), inputs.bytes:byte(1, -1))
  )");
  Frames(12);  // Player 2 says nothing, so its input is guessed and the game stalls.
  // Until now player 2's guessed input read as 0. Feeding 5 for ticks 0 to 12 contradicts the
  // guesses already simulated, and that is what forces the rollback checked next.
  Run(R"(
    assert(seen[2] == 0 and TS.TSLauncher.GetCountInfo('rollback').count == 0)
    assert(TS.TSLauncher.GetCountInfo('missed_frames').count > 0)
    for tick = 0, 12 do feed(199, window(tick, 2, 5), 2) end
  )");
  Frames(3);
  // Ticks count from 0, so a probe has stepped Ticks + 1 times. This holds after a rollback only
  // because start hands the state table to TrackState, which lets the counts be restored. The
  // three bad windows, one byte short, with a negative tick or with the unknown owner 9, must each
  // raise an error.
  Run(R"(
    assert(seen[2] == 5 and TS.TSLauncher.GetCountInfo('rollback').count > 0)
    -- What the behaviours count is tracked: the runs of the ticks that were undone are not left in.
    assert(steps[1] == TS.TSLauncher.Ticks + 1 and steps[2] == steps[1], steps[1])

    local before = #sent
    assert(not pcall(feed, 199, window(0, 2, 5):sub(1, -2), 2))
    assert(not pcall(feed, 199, window(-1, 2, 5), 2))
    assert(not pcall(feed, 199, window(0, 9, 5), 2))
    TS.TSLauncher.RepeatPlayer(2, 'p2'); TS.TSLauncher.RepeatPlayer(2, 'p2')
  )");
  Frames(1);
  // Repeating player 2 twice must not list it twice among the receivers, whereas the new id 3
  // joins both the receivers and the player list.
  Run("assert(last(199).players == '2'); TS.TSLauncher.RepeatPlayer(3, 'p3')");
  Frames(1);
  Run("assert(last(199).players == '2|3' and #TS.TSLauncher.Players == 3)");
}

TEST_F(LockstepLauncher, Joints2DOnSynchronisedBodiesHoldThroughARollback) {
  Run(R"(
    local c = config(2, 4)
    c.physics3DEnabled = false
    start(2, c, nil, dress2D)
    others(2)
  )");
  // Player 2 is silent for these frames, so the game runs on guesses and then stalls. The late
  // value of -40 opposes player 1's 7, so the bodies have to be simulated again with their joints
  // attached.
  Frames(14);
  Run("for tick = 0, 12 do feed(199, window(tick, 2, -40), 2) end");
  Frames(30);
  // The rope has a length of 3 and is anchored at (0, 3), so a body may be at most 3 away from
  // that point; the extra 0.01 is the solver's tolerance.
  Run(R"(
    assert(TS.TSLauncher.GetCountInfo('rollback').count > 0)
    for id = 1, 2 do
      local object = objects[id]
      local rope = object:GetComponent(TS.TSRopeJoint2D)
      assert(rope.hasJoint and object:GetComponent(TS.TSFrictionJoint2D).hasJoint)
      local hanging = (object:GetComponent(TS.TSTransform2D).position - FP.Vector2(0, 3)):Length()
      assert(hanging <= FP.Number(3.01), hanging:ToFloat())
    end
    -- Each was pushed its own way, and swung.
    local x1 = objects[1]:GetComponent(TS.TSTransform2D).position.x
    local x2 = objects[2]:GetComponent(TS.TSTransform2D).position.x
    assert(x1 > FP.Number(0.1) and x2 < FP.Number(-0.1), x1:ToFloat() .. ' ' .. x2:ToFloat())
  )");
}

TEST_F(LockstepLauncher, TheFifthPanicReportsThatTheGameCannotGoOn) {
  // Both windows are 0 and the panic window is 2, so with no input from players 2 and 3 the game
  // stalls and soon panics. The same listener is added twice on purpose, to see that both entries
  // are called.
  Run(R"(
    start(3, config(0, 0, 2)); others(3)
    doubled = 0
    local function twice() doubled = doubled + 1 end
    TS.TSLauncher.Communicator:AddCheckEventListener(twice)
    TS.TSLauncher.Communicator:AddCheckEventListener(twice)
  )");
  // The wait has to end on the frame of the first report, since the exact counts below would be
  // passed a frame later. Fifteen missed frames for five panics make three for each, one more than
  // the panic window.
  EXPECT_TRUE(Until("#checks > 0"));
  // Each of the two silent players waits for the other's vote, so nobody is dropped.
  Run(R"(
    assert(checks[1] == 2 and #checks == 1)
    assert(TS.TSLauncher.GetCountInfo('panic').count == 5)
    assert(TS.TSLauncher.GetCountInfo('missed_frames').count == 15)
    assert(#TS.TSLauncher.Players == 3)
  )");
  Frames(1);
  // Two reports to two entries of the same function make 4 calls. CleanUp takes one entry away, so
  // the next report adds 1 and gives 5, while the callback given at registration still fills
  // checks.
  Run(R"(
    assert(#checks == 2 and checks[2] == 2 and doubled == 4)
    TS.TSLauncher.Communicator:CleanUp()  -- The last of each kind goes.
  )");
  Frames(1);
  Run("assert(#checks == 3 and doubled == 5)");
}

TEST_F(LockstepLauncher, AFailedRollbackPausesTheGameAndSaysItCannotGoOn) {
  Run("start(2, config(2, 4)); others(2)");
  Frames(20);
  // The leading 10 is the size of the player part: 1 byte of id, 4 of name length, 1 for the name
  // "a" and 4 for the input count. The false flag selects the rollback mode, where a full replay
  // loads with true.
  Run(R"(
    local heard = 0
    TS.TSLauncher.Communicator:AddCheckEventListener(function() heard = heard + 1 end)
    -- Player 1 alone, named "a", with no inputs and no world: player 2 is left out.
    local record = {10, 0, 0, 0,  1, 1, 0, 0, 0, 97, 0, 0, 0, 0,  0, 0, 0, 0}
    TS.TSLauncher.LoadSnapshot(rapidjson.encode(record), false)
    assert(TS.TSLauncher.GetReplayMode() == TS.ReplayMode.ROLLBACK_REPLAY)
    TS.TSLauncher.RollbackTick(100)
    assert(checks[#checks] == 2 and heard == 1)
    assert(last(197).bytes == '\0' and last(197).players == nil)  -- The others are told to pause.
  )");
  EXPECT_TRUE(log.Has("Use Snapshot is Error, Re Start."));
}

TEST_F(LockstepLauncher, UploadsSavedRecordsInsideTheScriptsRequest) {
  HttpServer server;
  server.Route("/save", HttpReply{});
  // The text goes through fmt, so doubled braces stand for single ones in Lua. The window of 10
  // makes the game ask the script for a request at tick 10 first, which ticks records.
  Run(fmt::format(R"(
    ticks, request = {{}}, rapidjson.encode {{
      url = '{}', method = 'POST', header = '{{"X-Room": "7"}}', body = {{room = 7}}}}
    local c = config(0, 0)
    c.snapshotWindwow = 10
    start(1, c, function(tick) ticks[#ticks + 1] = tick; return request end)
  )",
                  server.Url("/save")));
  EXPECT_TRUE(Until([&] { return server.Count("/save") >= 2; }));
  // Each call before this one asked for an upload, which may still be on its way.
  Run("request = ''; asked = #ticks");
  // The request is changed and the calls are counted in one chunk, so no frame can fall between
  // the two. Waiting for that many posts lets uploads still under way arrive before the count is
  // taken as final.
  const int uploads = Eval<int>("asked");
  EXPECT_TRUE(Until([&] { return server.Count("/save") >= uploads; }));

  const HttpRequest posted = server.Requests().at(0);
  EXPECT_EQ(posted.headers.at("x-room"), "7");
  const Json body = ParseJson(posted.body);
  EXPECT_EQ(body.at("room"), 7);
  // The record travels as a JSON array of byte values under "snapshot", added to the script's own
  // body, whose room field has to survive.
  const auto bytes = body.at("snapshot").get<std::vector<uint8_t>>();
  const auto record = ReplayRecord::FromReplayBytes(std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(record.players.at(1).name, "p1");
  EXPECT_EQ(record.players.at(1).inputs.size(), 0);  // Fewer than the total window: none.
  // The record opens with the size of its player part, low byte first: 1 for the id, 4 for the
  // name length, 2 for "p1" and 4 for the input count, 11 in all.
  EXPECT_EQ(bytes[0] + (bytes[1] << 8), 1 + 4 + 2 + 4);
  // The logged size is that of the whole posted body, rounded up to full KB: 1025 bytes are told
  // as 2KB.
  EXPECT_TRUE(log.Has(fmt::format("snapshot len = {}KB", (posted.body.size() + 1023) / 1024)));
  EXPECT_EQ(Eval<int>("ticks[1]"), 10);

  Frames(40);
  EXPECT_EQ(server.Count("/save"), uploads);
  Run("TS.TSLauncher.CleanUp()");
  // The hook is static, so it would outlive the launcher and reach into the next game unless
  // CleanUp cleared it.
  EXPECT_FALSE(ReplayRecord::ReplayRecordSave);
}

TEST_F(LockstepLauncher, AnUploadRequestItCannotReadPostsNothingAndTheGameGoesOn) {
  HttpServer server;
  server.Route("/save", HttpReply{});
  // Each call takes the next bad request off the front of the list, so the four kinds are met once
  // each, in order, and the log must hold exactly four refusals.
  Run(fmt::format(R"(
    local url = '{}'
    requests = {{
      {{url = url}},                              -- no body
      {{url = url, header = 5, body = {{}}}},     -- a header that is no text
      {{url = url, method = {{}}, body = {{}}}},  -- nor a method
      {{url = url, body = 3}},                    -- a body that is no object
    }}
    local c = config(0, 0)
    c.snapshotWindwow = 10
    start(1, c, function()
      local request = table.remove(requests, 1)
      return request and rapidjson.encode(request) or ''
    end)
  )",
                  server.Url("/save")));
  EXPECT_TRUE(Until([&] { return log.Count("the record was not uploaded") == 4; }));
  EXPECT_EQ(server.Count("/save"), 0);
  EXPECT_FALSE(log.Has("snapshot len"));
}

void LockstepLauncher::ExpectAFullRecordToReplayToTheSameFinalChecksum(const std::string& dress) {
  HttpServer server;
  std::string saved;
  server.Route("/save", [&](const HttpRequest& request) {
    saved = request.body;
    return HttpReply{};
  });
  Let("url", server.Url("/save"));
  Let("dress", dress);
  // The name of the dress function is swapped for the function itself first, because configure
  // compares it with dress2D to choose the physics world. Both the recorded game and the replay
  // call configure, as differing settings could change the result.
  Run(R"(
    dress = _G[dress]
    upload = function() return rapidjson.encode {url = url, method = 'POST', body = {}} end
    function configure()
      local c = config(2, 4)
      c.snapshotWindwow, c.physics3DEnabled = 0, dress ~= dress2D
      return c
    end
    start(1, configure(), upload, dress)
  )");
  // The input changes between stretches of 25 frames, in sign and size, so a replay that loses or
  // shifts inputs would end elsewhere.
  for (const int value : {7, -3, 0, 9}) {
    Run(fmt::format("input = {}", value));
    Frames(25);
  }
  // The checksum and the tick have to be read before CleanUp, which resets them.
  Run(R"(
    TS.TSLauncher.EndSimulation()
    assert(log[#log] == 'ended')
    final, played = TS.ChecksumExtractor.GetEncodedChecksum(), TS.TSLauncher.Ticks
  )");
  EXPECT_TRUE(Until([&] { return !saved.empty(); }));
  Let("saved", saved);
  // The first game's objects are removed by name, so that the searches and the physics of the
  // replay meet only its own. The hook exists only when the template was roped.
  Run(R"(
    TS.TSLauncher.CleanUp()
    for _, name in ipairs {'launcher', 'template(Clone)', 'hook'} do
      local object = Engine.SceneObject.Find(name)
      if object then Engine.Destroy(object) end
    end
  )");
  Frames(1);
  // An input of 1000 and a player called stranger are decoys: the replay has to take inputs and
  // players from the record, and the live value would change the checksum. The log is emptied so
  // that the wait below cannot be met by the first game's end. The record is loaded between OnInit
  // and OnStart, which then starts in replay mode.
  Run(R"(
    assert(not Engine.SceneObject.Find('template(Clone)'))
    TS.PhysicsManager.Destory()
    log, input = {}, 1000
    launcher = Engine.SceneObject('launcher'):AddComponent(TS.TSLauncher)
    launcher:OnInit(configure())
    TS.TSLauncher.LoadSnapshot(rapidjson.encode(rapidjson.decode(saved).snapshot), true)
    local template = Engine.SceneObject('template')
    dress(template)
    template:AddComponent(TS.TSLuaBehaviour).luaScript =
        Engine.AssetReference(TamrikFramework.Platform.Settings.AssetsPackagePath .. 'Lua/Probe.lua')
    assert(launcher:OnStart({TS.TSEntityInfo(5, 'stranger', true)}, {template}, nil))
    Engine.Destroy(template)
    assert(TS.TSLauncher.GetReplayMode() == TS.ReplayMode.LOAD_REPLAY)
  )");
  EXPECT_TRUE(Until("log[#log] == 'ended'"));
  Run(R"(
    assert(TS.TSLauncher.Players[1].name == 'p1' and seen[5] == nil)
    assert(TS.TSLauncher.Ticks == played, TS.TSLauncher.Ticks)
    assert(TS.ChecksumExtractor.GetEncodedChecksum() == final)
  )");
}

TEST_F(LockstepLauncher, AFullRecordReplaysToTheSameFinalChecksum) {
  ExpectAFullRecordToReplayToTheSameFinalChecksum("dress3D");
}

TEST_F(LockstepLauncher, AFullRecordOfA2DWorldWithJointsReplaysToTheSameFinalChecksum) {
  ExpectAFullRecordToReplayToTheSameFinalChecksum("dress2D");
  // The probe sets objects[1] again when the replay starts, so this looks at the replayed body,
  // not at the destroyed one.
  Run("assert(objects[1]:GetComponent(TS.TSRopeJoint2D).hasJoint)");
}

TEST_F(LockstepLauncher, ARecordOfABodyOnARopeReplaysToTheSameFinalChecksum) {
  ExpectAFullRecordToReplayToTheSameFinalChecksum("dressRoped");
  // The hook is at height 1 and the rope is 2 long, so the body can hang down to about -1. Being
  // below 0 shows that it fell from the start, and the length that the rope held it.
  Run(R"(
    local rope = Engine.SceneObject.Find('template(Clone)'):GetComponent(TS.TSConstraint)
    local held, hook = rope.Constraint.Body1.Position, rope.Constraint.Body2.Position
    local length = FixedPoint.Vector3.Distance(held, hook)
    assert(rope.isConnected and held.Y < 0 and length < FixedPoint.Number(2.01), tostring(length))
  )");
}

TEST_F(LockstepLauncher, ALuaBehaviourHearsTheGameAndLetsGoOfWhatItWroteButItsArguments) {
  // The dotted name puts the injected object into the nested table parts, while the argument lands
  // directly in t as text. The owner id of 0 marks the copy as belonging to no player.
  Run(R"(
    start(1, config(0, 0))
    object, other = Engine.SceneObject('scripted'), Engine.SceneObject('other')
    local behaviour = object:AddComponent(TS.TSLuaBehaviour)
    local injection, argument = TS.Injection(), TS.Arguments()
    injection.name, injection.value = 'parts.other', other
    argument.name, argument.value = 'speed', '9'
    behaviour.injections, behaviour.arguments = {injection}, {argument}
    calls = {}
    local function note(name) return function(self, value) calls[#calls + 1] = name .. tostring(value) end end
    t = {parts = {}, OnSyncedStart = note('start'), OnDestroy = note('destroy'),
         OnPlayerDisconnection = note('left')}
    behaviour:Initialize(t)
    assert(t.tsLuaBehaviour == behaviour and t.gameObject == object and t.transform == object.transform)
    assert(t.parts.other == other and t.speed == '9')
    copy = TS.TSLauncher.SyncedInstantiate(object, FP.Vector3(1, 2, 3), FP.Quaternion.Identity)
    assert(copy ~= object and copy:GetComponent(TS.TSLuaBehaviour).owner.id == 0)
  )");
  Frames(4);
  // The original was never registered, so nothing has been called on it either. Registering it now
  // queues it for its start.
  Run(R"(
    -- The copy's table is not copied: it is queued and started, but has no functions to call.
    assert(table.concat(calls, ',') == '', table.concat(calls, ','))
    TS.TSLauncher.RegisterSyncBehaviour(object:GetComponent(TS.TSLuaBehaviour))
  )");
  Frames(2);
  Run("assert(table.concat(calls, ',') == 'startnil', table.concat(calls, ',')); "
      "Engine.Destroy(object)");
  Frames(1);
  // Destroying the object calls OnDestroy first and then clears the fields that the behaviour
  // wrote, injections included. The argument is plain text and stays.
  Run(R"(
    assert(table.concat(calls, ',') == 'startnil,destroynil')
    assert(t.tsLuaBehaviour == nil and t.gameObject == nil and t.transform == nil)
    assert(t.parts.other == nil and t.speed == '9')
  )");
}

TEST_F(LockstepLauncher, ALuaBehaviourHearsContactsTriggersPausesAndEachStep) {
  // Each callback counts its calls and keeps the first value it was given. The final false of
  // SyncedInstantiate places the object itself, not a copy, which is why the records can be
  // compared with gate and floor. The ball starts at 5, falls through the trigger at 3 and lands
  // on the floor, whose top is at -1 + 2 / 2 = 0.
  Run(R"(
    start(1, config(0, 0))
    heard, records = {}, {}
    local function note(name)
      return function(self, value)
        assert(self == ballTable)
        heard[name] = (heard[name] or 0) + 1
        records[name] = records[name] or value
      end
    end
    ballTable = {}
    for _, key in ipairs{'OnSyncedCollisionEnter', 'OnSyncedCollisionStay', 'OnSyncedTriggerEnter',
                         'OnSyncedTriggerExit', 'OnPreSyncedUpdate', 'OnGamePaused', 'OnGameUnPaused'} do
      ballTable[key] = note(key)
    end
    local function place(object, y)
      TS.TSLauncher.SyncedInstantiate(object, FP.Vector3(0, y, 0), FP.Quaternion.Identity, false)
      return object
    end
    floor, gate, ball = Engine.SceneObject('floor'), Engine.SceneObject('gate'), Engine.SceneObject('ball')
    floor:AddComponent(TS.TSBoxCollider).size = FP.Vector3(40, 2, 40)
    gate:AddComponent(TS.TSBoxCollider).isTrigger = true
    ball:AddComponent(TS.TSSphereCollider); ball:AddComponent(TS.TSRigidBody)
    ball:AddComponent(TS.TSLuaBehaviour):Initialize(ballTable)
    place(floor, -1); place(gate, 3); place(ball, 5)
  )");
  EXPECT_TRUE(Until("heard.OnSyncedCollisionStay"));
  Run(R"(
    assert(heard.OnSyncedTriggerEnter == 1 and heard.OnSyncedTriggerExit == 1)
    assert(records.OnSyncedTriggerEnter.gameObject == gate)
    assert(heard.OnSyncedCollisionEnter == 1 and records.OnSyncedCollisionEnter.gameObject == floor)
    assert(records.OnPreSyncedUpdate == nil and heard.OnPreSyncedUpdate > 40)
    TS.TSLauncher.PauseSimulation()
  )");
  Frames(2);
  // This rebinds the prelude's global steps, which does not disturb the probe, as that counts
  // through state.steps.
  Run("steps = heard.OnPreSyncedUpdate; assert(heard.OnGamePaused == 1); "
      "TS.TSLauncher.RunSimulation()");
  Frames(2);
  Run("assert(heard.OnGameUnPaused == 1 and heard.OnPreSyncedUpdate > steps)");
}

TEST_F(LockstepLauncher, ScriptsReachItsStateAndTheCommunicatorsSend) {
  // No frame has run yet, so the crate is filed under tick 0. In the loop the last case is an
  // empty table, not nil, so ipairs still reaches it and sends to everybody. A receiver of 256
  // does not fit in a byte and must raise.
  Run(R"(
    start(2, config(2, 4))
    assert(TS.TSLauncher.instance == launcher and launcher.communicator == TS.TSLauncher.Communicator)
    local crate = Engine.SceneObject('crate')
    TS.TSLauncher.SyncedInstantiate(crate, FP.Vector3(0, 0, 0), FP.Quaternion.Identity, false)
    assert(launcher.gameOjectsSafeMap[0][1] == crate)
    -- The template was in the scene at the start, so its behaviour belongs to nobody.
    assert(#launcher.generalBehaviours == 1 and #launcher.queuedBehaviours == 0)
    assert(launcher.generalBehaviours[1].gameObject.name == 'template')
    local first = launcher.behaviorsByPlayer[1][1]
    assert(first.owner.id == 1 and launcher.behaviorsByPlayer[2][1].owner.id == 2)
    assert(launcher.lockstep:GetCurTicks() == 0 and launcher.lockstep.ReplayMode == 1)
    assert(#launcher.lockstep:SerializerWorld() > 0)  -- The rollback engine keeps the start's world.
    TS.TSLauncher.LoadSnapshot('[2, 0, 0, 0]', false)
    assert(launcher.replayContext.Length == 4 and launcher.replayContext.buffer == '\2\0\0\0')

    local talk = launcher.communicator
    for _, case in ipairs{{{2, 5, 7}, '2|5|7'}, {{3}, '3'}, {nil, nil}} do
      talk:OnRaiseEvent(197, '\1', true, case[1])
      assert(last(197).players == case[2] and last(197).bytes == '\1', last(197).players)
    end
    assert(not pcall(talk.OnRaiseEvent, talk, 197, '', true, {256}))
    TS.TSLauncher.CleanUp()
    assert(TS.TSLauncher.instance == nil)
  )");
}

}  // namespace
}  // namespace tamrik::test
