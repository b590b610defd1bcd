/*
 * Checks the small base utilities one by one: logging, events, JSON, files, bytes and angles. The
 * tests share no state except the log sink, which is global and which its test resets at the end.
 */
#include <gmock/gmock.h>

#include "platform/base/bytes.h"
#include "platform/base/event.h"
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/base/log.h"
#include "platform/base/math.h"

namespace tamrik {
namespace {

/// Counts how often its text is made.
struct Formatted {
  int* made;
};

}  // namespace
}  // namespace tamrik

// A specialization of fmt's template cannot be declared inside tamrik, so the namespaces close
// before it and open again after.
template <>
struct fmt::formatter<tamrik::Formatted> {
  constexpr auto parse(format_parse_context& context) { return context.begin(); }
  auto format(const tamrik::Formatted& value, format_context& context) const {
    return fmt::format_to(context.out(), "{}", ++*value.made);
  }
};

namespace tamrik {
namespace {

// The dropped info line leaves `made` at 0, the warning makes it 1, and once the sink takes info
// lines the next one makes it 2.
TEST(Log, LinesBelowTheSinksLowestLevelAreNeitherMadeNorPassed) {
  int made = 0;
  std::vector<std::string> lines;
  SetLogSink([&](LogLevel, const std::string& line) { lines.push_back(line); }, LogLevel::Warning);
  LogInfo("info {}", Formatted{&made});
  LogWarning("warning {}", Formatted{&made});
  Log(LogLevel::Info, "plain info");
  EXPECT_FALSE(Logs(LogLevel::Info));
  SetLogSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
  LogInfo("info {}", Formatted{&made});
  SetLogSink(nullptr);
  EXPECT_EQ(made, 2);
  EXPECT_THAT(lines, testing::ElementsAre("warning 1", "info 2"));
}

TEST(Event, ChangesMadeByListenersHoldFromTheNextRaise) {
  Event<int> event;
  std::vector<int> heard;
  const Event<int>::Listener second = [&](int n) { heard.push_back(-n); };
  event.Add([&](int n) {
    heard.push_back(n);
    event.Remove(second);
  });
  event.Add(second);
  // Heard as 1 and -1, though the first listener removes the second on the way; the next raise is
  // heard only as 2.
  event(1);
  event(2);
  EXPECT_THAT(heard, testing::ElementsAre(1, -1, 2));
}

TEST(Json, DeepNestingIsRefusedButBracketsInStringsAreNot) {
  EXPECT_THROW(ParseJson(std::string(100000, '[') + std::string(100000, ']')), Error);
  EXPECT_THROW(ParseJson("{\"a\":"), Error);
  // The escaped quote does not end the string, so the brackets after it are still text.
  EXPECT_TRUE(ParseJson("\"\\\"" + std::string(1000, '[') + "\"").is_string());
}

TEST(Files, AFailedWriteLeavesNothingBehind) {
  const TemporaryFolder folder;
  std::filesystem::create_directories(folder / "taken/inner");
  // A folder with content cannot be replaced by a file; a temporary file left beside it would make
  // the count 2.
  EXPECT_THROW(WriteFile(folder / "taken", "bytes"), Error);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(Files, NamesThatLeaveTheirFolderAreRecognised) {
  for (const char* name : {"a", "a/b.png", "..a", "a../b"}) EXPECT_TRUE(StaysInside(name)) << name;
  for (const char* name : {"/a", "..", "a/../../b", "a\\..\\b"}) {
    EXPECT_FALSE(StaysInside(name)) << name;
  }
}

TEST(Bytes, IntegersCrossInEitherOrderAndShortInputFails) {
  std::string bytes;
  AppendInteger<int16_t>(bytes, -2);
  AppendInteger<uint32_t>(bytes, 0x01020304, ByteOrder::Big);
  EXPECT_EQ(bytes, "\xfe\xff\x01\x02\x03\x04");
  ByteReader reader(bytes);
  EXPECT_EQ(reader.Read<int16_t>(), -2);
  // Read in the default order, little-endian, the bytes 01 02 03 04 give 0x04030201.
  EXPECT_EQ(reader.Read<uint32_t>(), 0x04030201u);
  EXPECT_THROW(reader.Read<uint8_t>(), Error);
}

TEST(Math, EulerAnglesTurnAboutZThenXThenY) {
  // z takes right to up, x takes up to forward, y takes forward to right.
  EXPECT_LT(glm::distance(FromEulerAngles({90, 90, 90}) * Vector3(1, 0, 0), {1, 0, 0}), 1e-5);
  EXPECT_LT(glm::distance(FromEulerAngles({90, 0, 0}) * Vector3(0, 0, 1), {0, -1, 0}), 1e-5);
  // At 90 degrees about x, the turns about y and z share an axis, so many triples fit; the one
  // with zero z is expected.
  for (const Vector3 angles : {Vector3(10, 200, 30), Vector3(350, 0, 0), Vector3(90, 45, 0)}) {
    EXPECT_LT(glm::distance(ToEulerAngles(FromEulerAngles(angles)), angles), 1e-2);
  }
}

}  // namespace
}  // namespace tamrik
