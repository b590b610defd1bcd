/*
 * Checks how C++ types declared to Lua behave when scripts use them. The fixture declares its
 * types once for the whole suite, then gives each test a new state with the globals door and json.
 * Tests drive it through Do, which runs a chunk and returns its value, or through FailureOf, which
 * turns a script's failure into text to match. Many hold the native object as well, to see that
 * scripts and C++ share one instance and that it ends when both let go. The last part declares a
 * type of its own and checks the declaring step itself.
 */
#include <thread>

#include <gmock/gmock.h>

#include "platform/base/event.h"
#include "platform/lua/bindings.h"
#include "platform/lua/declare.h"
#include "platform/lua/modules/modules.h"
#include "platform/lua/state.h"

namespace tamrik::lua {
namespace {

using testing::HasSubstr;

// The gap between 1 and 4 is used: a test assigns 2, which lies between the two yet names neither,
// and expects an error.
enum class Side { Front = 1, Back = 4 };

/// Values: one small and plain, one that owns memory.
struct Hinge {
  int turns = 0;
};
struct Lock {
  std::string code;
  int turns = 0;
};

struct Door : Object {
  // The tuple reaches Lua as two results, so door:Open(3) gives true and 3.
  std::tuple<bool, double> Open(double seconds) {
    // The count rises before the event is raised, so a listener hears 1 for the first opening.
    onOpened(++swings);
    return {true, seconds};
  }

  int swings = 0;
  Side side = Side::Front;
  std::vector<std::string> keys;
  Callback<void(std::string_view)> onKnock;
  Event<int> onOpened;
  Ref<Door> next;
  Hinge hinge;
  Lock lock;
};

// Adds no members, so whatever a script calls on a gate comes from Door, while errors must still
// say House.Gate.
struct Gate : Door {};

/// One of many handed to scripts one after another.
struct Note : Boxed {
  int number = 0;
};

class BindingTest : public testing::Test {
 protected:
  // Runs once, before the first test. The declarations outlast any single State: each test makes a
  // new one and finds the types already there.
  static void SetUpTestSuite() {
    DeclareTypes();
    DeclareEnum<Side>("House.Side", {{"Front", Side::Front}, {"Back", Side::Back}});
    // Declared before its base Door, whose members come only further down; a gate must have them
    // all the same.
    Declare<Gate, Door>("House.Gate").Constructor<>();
    DeclareValue<Hinge>("House.Hinge").Field("turns", &Hinge::turns);
    DeclareValue<Lock>("House.Lock").Field("code", &Lock::code).Field("turns", &Lock::turns);
    // Defaults belongs to the method just before it, so door:Open() opens for 1.5 seconds. swings
    // is a Property, which scripts can read but not assign. Kind has two overloads: 7 picks the
    // byte, a door or gate picks the other, and 256 or a table fits neither.
    Declare<Door, Object>("House.Door")
        .Constructor<>()
        .Field("hinge", &Door::hinge)
        .Field("lock", &Door::lock)
        .Field("side", &Door::side)
        .Field("keys", &Door::keys)
        .Field("onKnock", &Door::onKnock)
        .Field("onOpened", &Door::onOpened)
        .Field("next", &Door::next)
        .Property("swings", &Door::swings)
        .Method("Open(seconds)", &Door::Open)
        .Defaults(1.5)
        .Method("Knock(text)", [](Door& door, std::string_view text) { door.onKnock(text); })
        .Method("Burn", [](Door& door) { door.DestroyNow(); })
        .Static("Kind(value)", [](uint8_t) { return "byte"; })
        .Static("Kind(value)", [](const Door&) { return "door"; })
        .Static("Jam", [] { throw Error("it is stuck"); });
    Declare<Note>("House.Note").Field("number", &Note::number);
  }

  BindingTest() {
    // Must come before the chunk below, which requires the module by this name.
    state->AddModule("rapidjson", OpenJsonModule);
    // Globals, because a local would end with this chunk and later ones could not see it.
    Do("door = House.Door(); json = require 'rapidjson'");
  }

  // The leading = makes Lua use the rest of the chunk name as it stands, so messages begin with
  // "test:1:".
  Value Do(const std::string& chunk) { return state->Run(chunk, "=test"); }

  // Gives "no failure" when the chunk succeeds, so that a matcher fails with readable text. Only
  // ScriptError is caught; another exception fails the test by itself.
  std::string FailureOf(const std::string& chunk) {
    try {
      Do(chunk);
      return "no failure";
    } catch (const ScriptError& failure) {
      return Describe(failure);
    }
  }

  // Held by pointer so that a test can destroy the state early, even from inside a running script.
  std::unique_ptr<State> state = std::make_unique<State>();
};

TEST_F(BindingTest, MembersWorkAsDeclared) {
  // Open runs twice before swings is compared, hence 2. Reading keys builds a new table each time,
  // so writing into it leaves the door's own 'iron' alone, and 'a\0b' comes back whole past its
  // null. The gate opens twice, but the listener is removed in between, so heard holds only the
  // first count, 1.
  Do(R"(
    local opened, seconds = door:Open()
    assert(opened == true and seconds == 1.5 and select(2, door:Open(3)) == 3 and door.swings == 2)
    assert(House.Door.Kind(7) == 'byte' and House.Door.Kind(House.Gate()) == 'door')
    assert(door.unknown == nil and House.Side.Back == 4)

    door.keys = {'iron', 'a\0b'}
    door.keys[1] = 'only in a copy'
    assert(door.keys[1] == 'iron' and door.keys[2] == 'a\0b')

    local gate = House.Gate()
    door.next = gate
    assert(rawequal(door.next, gate))

    local heard = {}
    local function listen(swings) heard[#heard + 1] = swings end
    gate.onOpened:Add(listen)
    gate:Open()
    gate.onOpened:Remove(listen)
    gate:Open()
    assert(#heard == 1 and heard[1] == 1))");
}

TEST_F(BindingTest, AValueReadFromAFieldIsACopyOfItsOwn) {
  // Reading and assigning both copy. Setting 5 on the copy leaves the door at 0; assigning the
  // copy brings the door to 5; setting 6 on the copy afterwards leaves the door at 5.
  Do(R"(
    for _, name in ipairs {'hinge', 'lock'} do
      local copy = door[name]
      copy.turns = 5
      assert(door[name].turns == 0, name)
      door[name] = copy
      copy.turns = 6
      assert(door[name].turns == 5, name)
    end)");
}

TEST_F(BindingTest, AMistakeIsAnErrorThatNamesTheMember) {
  // The chunks share one state and run in this order, so the one that burns door must stay below
  // those that still use it; the last makes a gate of its own. 256 is one more than a uint8_t
  // holds, so it has to be refused rather than wrapped to 0.
  const std::pair<const char*, const char*> cases[] = {
      {"door:Open('soon')", "bad argument #1 to 'House.Door.Open' (number expected, got string)"},
      {"door.Open(5)", "bad self for 'House.Door.Open'"},
      {"door.side = 2", "2 is not a value of House.Side"},
      {"door.keys = {{}}", "keys"},
      {"door.swings = 1", "swings"},
      {"door.colour = 1", "colour"},
      {"House.Door.colour = 1", "colour"},
      {"House.Door.Kind({})", "bad arguments to 'House.Door.Kind'"},
      {"House.Door.Kind(256)", "House.Door.Kind"},
      {"House.Side()", "House.Side"},
      {"House.Door.Jam()", "test:1: it is stuck"},
      {"require 'os.missing'", "module 'os.missing' not found"},
      {"door:Burn(); door:Open()", "the House.Door has been destroyed"},
      {"local gate = House.Gate(); gate:Burn(); gate:Open()", "the House.Gate has been destroyed"},
  };
  for (const auto& [chunk, message] : cases) EXPECT_THAT(FailureOf(chunk), HasSubstr(message));
}

TEST_F(BindingTest, AnInstanceWhoseMethodsAreCalledInALoopKeepsItsMembersAndIsCollected) {
  // The shared pointer is a temporary that ends with this statement, so native watches the door
  // without keeping it alive.
  std::weak_ptr<Door> native = Do("return door").As<std::shared_ptr<Door>>();
  // onKnock is unset here, and knocking must pass without an error. After twenty calls on one
  // instance, its property, its unknown name and its writable field must still be found properly,
  // and other must not see the change of side. getmetatable gives the type's name instead of the
  // real metatable.
  Do(R"(
    local other = House.Door()
    for _ = 1, 20 do door:Knock('') end
    assert(door:Open(2) and door.swings == 1 and door.unknown == nil and door.Open == other.Open)
    door.side = House.Side.Back
    assert(door.side == 4 and other.side == 1 and getmetatable(door) == 'House.Door')
    assert(tostring(door):find('House.Door') and door == door and door ~= other))");
  EXPECT_THAT(FailureOf("door.colour = 1"), HasSubstr("House.Door has no member 'colour'"));
  EXPECT_THAT(FailureOf("door.swings = 1"), HasSubstr("House.Door.swings is read-only"));
  // Burn ends the native door, but the Lua value lives on and has to refuse calls by itself.
  EXPECT_THAT(FailureOf("door:Burn(); door:Open()"),
              HasSubstr("the House.Door has been destroyed"));
  // Lua runs an object's finaliser in the cycle that finds it dead and frees it in a later one, so
  // the second pass also takes what the first one's finalisers let go.
  Do("door = nil; collectgarbage(); collectgarbage()");
  EXPECT_TRUE(native.expired());
}

TEST_F(BindingTest, AMemberWithOneWayToBeCalledNamesItsBadArguments) {
  // With one overload the message can point at the argument that failed; Kind, which has two,
  // reports only bad arguments. Self is not counted, so text is argument 1.
  EXPECT_THAT(FailureOf("door:Knock({})"),
              HasSubstr("bad argument #1 to 'House.Door.Knock' (string expected, got table)"));
  EXPECT_THAT(FailureOf("door.Knock(5, '')"), HasSubstr("bad self for 'House.Door.Knock'"));
  // Both are wrong: self is read first on every compiler.
  EXPECT_THAT(FailureOf("door.Knock('')"), HasSubstr("bad self for 'House.Door.Knock'"));
  EXPECT_THAT(FailureOf("House.Door.Jam()"), HasSubstr("it is stuck"));
}

TEST_F(BindingTest, AnErrorKeepsItsFirstTracebackThroughNativeCode) {
  // The error starts on the chunk's first line, passes the onKnock function on the second and then
  // native Knock, called on the third. The text must begin with the first place and still show
  // both the deep frame and the outer one.
  EXPECT_THAT(FailureOf(R"(local function deep() error('boom') end
                           door.onKnock = function() deep() end
                           door:Knock(''))"),
              AllOf(testing::StartsWith("test:1: boom"), HasSubstr("'deep'"), HasSubstr("test:3")));
  // The function was set from the main coroutine and is now called from another, which must
  // receive the error as its own.
  Do(R"(local ok, problem = coroutine.resume(coroutine.create(function() door:Knock('') end))
        assert(not ok and problem:find('boom')))");
}

TEST_F(BindingTest, AFunctionRaisedOnAnotherThreadRunsOnTheMainThread) {
  const auto door =
      Do("door.onKnock = function(text) heard = text end; return door").As<std::shared_ptr<Door>>();
  // exchange leaves the door's callback empty and gives the thread the only copy, so it is also
  // destroyed there. The text is a temporary, gone before the function runs, so the posted call
  // has to carry its own characters.
  std::thread([knock = std::exchange(door->onKnock, {})] { knock(std::string(40, 'k')); }).join();
  // join has returned, so the call is already posted, yet nothing runs until the main thread asks
  // for it.
  EXPECT_FALSE(Do("return heard"));
  main_thread::RunPosted();
  EXPECT_EQ(Do("return heard").ToText(), std::string(40, 'k'));
}

TEST_F(BindingTest, AStateClosesOnlyOnceNoCallIsRunningAndThenUnsetsItsFunctions) {
  const auto door = Do("door.onKnock = print; return door").As<std::shared_ptr<Door>>();
  state->Globals().Set("close", Action([&] { state->Close(); }));
  state->Globals().Set("drop", Action([&] { state.reset(); }));
  // A refused close must change nothing: the door's function is still set afterwards.
  EXPECT_THAT(FailureOf("close()"), HasSubstr("while a script is running"));
  EXPECT_TRUE(door->onKnock);

  // drop destroys the State while its own chunk is running. The chunk still goes on to open the
  // door, so swings becomes 1, and the state closes as the call returns. Then the function is
  // unset and this test holds the only share of the door. Do must not be called after this.
  Do("drop(); door:Open()");
  EXPECT_EQ(door->swings, 1);
  EXPECT_FALSE(door->onKnock);
  EXPECT_EQ(door.use_count(), 1);
}

TEST_F(BindingTest, ATableCallPassesItsTableAndNilFromAnyDepthAndClosesADroppedStateAsItReturns) {
  // No argument is passed for extra, so it must read as nil and noted becomes "outer" followed by
  // "nil".
  const Function note(Do("return function(self, extra) noted = self.name .. tostring(extra) end"));
  const Table table(Do("return {name = 'outer'}"));
  note.WithTable(table).Run();
  EXPECT_EQ(Do("return noted").ToText(), "outernil");
  // The same call from inside a running script, where extra must not pick up a value that belongs
  // to the caller.
  state->Globals().Set("nested", Action([&] { note.WithTable(table).Run(); }));
  EXPECT_EQ(Do("noted = nil; nested(); return noted").ToText(), "outernil");

  const Function fail(Do("local function deep() error('boom') end; return function() deep() end"));
  try {
    // A null table is allowed: the function simply gets no table.
    fail.WithTable(nullptr).Run();
    ADD_FAILURE() << "no failure";
  } catch (const ScriptError& failure) {
    EXPECT_THAT(Describe(failure), AllOf(testing::StartsWith("test:1: boom"), HasSubstr("'deep'")));
  }

  state->Globals().Set("drop", Action([&] { state.reset(); }));
  // The state is dropped during the call and closes as it returns, after which note, still held
  // here, tests false.
  Function(Do("return function() drop() end")).WithTable(nullptr).Run();
  EXPECT_FALSE(note);
  note.WithTable(table).Run();  // Nothing to call.
}

// A boxed instance finds its box by the place it keeps, which a collected box gives up to others.
TEST_F(BindingTest, AnInstanceThatKeepsItsBoxsPlaceIsStillOneValue) {
  // Passes one instance twice in a call, and both must arrive as the same Lua value. Storing it in
  // kept keeps its box from being collected.
  const char* keeping = R"(kept = {}
    return function(note, again) kept[#kept + 1] = note; assert(rawequal(note, again)) end)";
  const Function keep = Do(keeping).As<Function>();
  // Reads a note without storing it, so its box is free to be collected afterwards.
  const Function glance = Do("return function(note) return note.number end").As<Function>();
  const auto first = std::make_shared<Note>();
  first->number = 1;
  keep.Invoke(first, first);

  // Its box collected, the instance takes another, and the place it had goes to a newer note.
  Do("kept = {}; collectgarbage(); collectgarbage()");
  // Only this test's share is left, so the collected box has given up its own.
  EXPECT_EQ(first.use_count(), 1);
  const auto second = std::make_shared<Note>();
  second->number = 2;
  EXPECT_EQ(glance.Invoke<int>(second), 2);
  EXPECT_EQ(glance.Invoke<int>(first), 1);
  keep.Invoke(first, first);
  keep.Invoke(second, second);
  // Made from an instance that already has a box, the copy must still get one of its own: kept[3]
  // reads 3 while kept[1] still reads 1.
  const auto copy = std::make_shared<Note>(*first);
  copy->number = 3;
  keep.Invoke(copy, copy);
  Do("assert(kept[1].number == 1 and kept[2].number == 2 and kept[3].number == 3)");

  // Another state finds its own box of the same instance, and so does the first one still.
  State other;
  const Function keepThere = other.Run(keeping, "=other").As<Function>();
  keepThere.Invoke(first, first);
  // This is the fourth entry in the first state's kept, after first, second and copy, so it must
  // be the same value as kept[1].
  keep.Invoke(first, first);
  keepThere.Invoke(first, first);
  other.Run("assert(rawequal(kept[1], kept[2]))", "=other");
  Do("assert(rawequal(kept[4], kept[1]))");

  // One handed over with its only share is still one value once a share is taken from its box.
  std::shared_ptr<Note> taken;
  state->Globals().Set("take", Callback<void(std::shared_ptr<Note>)>(
                                   [&](std::shared_ptr<Note> note) { taken = std::move(note); }));
  auto alone = std::make_shared<Note>();
  alone->number = 4;
  // After the move the script holds the only share. take then hands a share back to C++ while held
  // keeps the box, so passing taken in again must find that very box.
  Do("return function(note) held = note; take(note) end").As<Function>().Invoke(std::move(alone));
  ASSERT_TRUE(taken);
  keep.Invoke(taken, taken);
  Do("assert(rawequal(kept[#kept], held) and held.number == 4); held = nil");

  // Thousands in turn, each collected before the next ones come.
  for (int round = 0; round < 20; ++round) {
    // The vector still holds its shares while the boxes are collected; the instances end only with
    // the round.
    std::vector<std::shared_ptr<Note>> notes(200);
    for (auto& note : notes) {
      note = std::make_shared<Note>();
      keep.Invoke(note, note);
    }
    Do("kept = {}; collectgarbage()");
    // Clearing kept dropped first as well, so it is stored anew and must still read 1 among the
    // newcomers.
    keep.Invoke(first, first);
    EXPECT_EQ(glance.Invoke<int>(first), 1);
  }
}

// Those handed over with their only share are let go of a group at a time, once every box of the
// group is collected; one that a script keeps keeps its group, and stays readable as the state
// closes, to a finaliser that runs after the group's.
TEST_F(BindingTest, InstancesHandedOverAloneAreLetGoOfOnceTheirBoxesAreCollected) {
  // Keeps four of the 2000 notes: 500, 1000, 1500 and 2000.
  const Function keepSome = Do(R"(kept = {}
    return function(note) if note.number % 500 == 0 then kept[#kept + 1] = note end end)")
                                .As<Function>();
  std::vector<std::weak_ptr<Note>> notes;
  for (int number = 1; number <= 2000; ++number) {
    auto note = std::make_shared<Note>();
    note->number = number;
    // The weak pointer is taken before the move, which leaves note empty.
    notes.push_back(note);
    keepSome.Invoke(std::move(note));
  }
  Do("collectgarbage(); collectgarbage()");
  // Four kept notes can hold four groups of 64, and one more group may be filling, so at most 320
  // of the 2000 may be alive.
  const auto held = std::ranges::count_if(notes, [](const auto& note) { return !note.expired(); });
  // The kept ones' groups, and the one that takes the next shares.
  EXPECT_LE(held, 5 * 64);
  for (const int number : {500, 1000, 1500, 2000}) EXPECT_FALSE(notes[number - 1].expired());
  Do("for i, note in ipairs(kept) do assert(note.number == i * 500) end");

  // Finalisers run newest first as the state closes: this one after those of the groups to come.
  Do("watch = setmetatable({}, {__gc = function() seen = last.number end})");
  const Function keepLast = Do("return function(note) last = note end").As<Function>();
  // Each call replaces last, so the finaliser reads note 2100 while the state closes.
  for (int number = 2001; number <= 2100; ++number) {
    // Apart from its count, which the weak pointer keeps, so that the sanitizer sees it freed.
    auto note = std::shared_ptr<Note>(new Note);
    note->number = number;
    notes.push_back(note);
    keepLast.Invoke(std::move(note));
  }
  state.reset();
  EXPECT_TRUE(std::ranges::all_of(notes, [](const auto& note) { return note.expired(); }));
}

TEST_F(BindingTest, JsonGoesBothWays) {
  // 9007199254740993 is 2^53 + 1, which a double cannot hold, so it must stay an integer. Encoding
  // gives back the same text, so the empty array and the empty object are kept apart. Decoding
  // reports bad input as nil and a problem, even for 100000 open brackets or a null after a sound
  // number; encoding raises an error for a loop, a function, NaN or a table used as a key.
  Do(R"(
    local text = '{"a":[1,2.5,null,[]],"big":9007199254740993,"s":"é\\n","t":{}}'
    local value = json.decode(text)
    assert(value.a[3] == json.null and math.type(value.big) == 'integer')
    assert(json.encode(value) == text)
    for _, bad in ipairs{'{', '', ('['):rep(100000), '123\0', '[1] \0 ', '"a\0b"', '\0'} do
      local result, problem = json.decode(bad)
      assert(result == nil and problem)
    end
    local loop = {}
    loop.self = loop
    for _, bad in ipairs{loop, print, 0/0, {[{}] = 1}} do assert(not pcall(json.encode, bad)) end)");
}

// Used by the next test alone, so its list of members starts empty and can be counted.
struct Window : Object {};

TEST(ParameterNames, ThoseOfABuiltTextAreCountedAgainstTheFunctionWhenDeclared) {
  Declare<Window, Object>("House.Window");
  const std::string open = "Open";
  // The window itself is not counted as a parameter: two names stand against the one double.
  EXPECT_THAT([&] { Extend<Window>().Method(open + "(seconds, side)", [](Window&, double) {}); },
              testing::ThrowsMessage<Error>(
                  HasSubstr("House.Window.Open names 2 parameters, and its function takes 1")));
  EXPECT_THAT(
      [&] { Extend<Window>().Static(open + "(seconds)", [] {}); },
      testing::ThrowsMessage<Error>(HasSubstr("names 1 parameters, and its function takes 0")));
  Extend<Window>()
      .Method(open + "(seconds)", [](Window&, double) {})
      .Static(open + "()", [] {})
      .Factory(open + "(width, height)", [](int, int) { return std::make_shared<Window>(); });
  const Type& window = TypeOf<Window>();
  // The two refused declarations left nothing behind. The three accepted ones share the name Open,
  // yet a method, a static and a factory stay separate members, in the order of declaring.
  ASSERT_EQ(window.members.size(), 3u);
  EXPECT_EQ(window.members[0].overloads[0].parameterNames, std::vector<std::string>{"seconds"});
  EXPECT_TRUE(window.members[1].overloads[0].parameterNames.empty());
  EXPECT_EQ(window.members[2].overloads[0].parameterNames.size(), 2u);
}

}  // namespace
}  // namespace tamrik::lua
