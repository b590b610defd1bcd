/*
 * Pins the byte layouts of inputs, messages and replay records by comparing them with hand-written
 * hexadecimal. Numbers are little-endian, and strings and byte arrays carry a four-byte length.
 * The same expected bytes are mostly read back as well, so writer and reader can't drift apart
 * together. Damaged input is cut or altered at chosen places to see whether it is refused.
 */
#include <gtest/gtest.h>

#include "platform/base/text.h"
#include "runtime/simulation/lockstep/replay_record.h"

namespace tamrik {
namespace {

using namespace fixed::literals;

/// Hexadecimal digits, with spaces anywhere between bytes.
std::string Bytes(std::string_view spaced) {
  const std::string digits = ReplaceAll(spaced, " ", "");
  std::string bytes;
  for (size_t i = 0; i < digits.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16));
  }
  return bytes;
}

SharedInput ByteInput(uint8_t value) {
  auto input = std::make_shared<InputData>();
  input->Set(1, value);
  return input;
}

// The first byte counts the entries, and each one is key, type, value. Entries are grouped by type
// and not by the order of setting. Key 3 therefore appears twice, once as a byte array and once as
// an integer. The fixed-point -1.5 is -1.5 * 2^32, written 00000080 feffffff.
TEST(LockstepFormats, AnInputIsWrittenTableByTable) {
  InputData input;
  input.Set(7, fixed::Vector2{1, -1});
  input.Set(6, fixed::Vector3{0, 0.5_fx, 2});
  input.Set(5, -1.5_fx);
  input.Set(4, std::string("hi"));
  input.Set(3, int32_t{-2});
  input.Set(3, InputData::ByteArray{Bytes("00ff")});
  input.Set(9, uint8_t{200});
  const std::string expected = Bytes(
      "07  09 00 c8  03 06 02000000 00ff  03 02 feffffff  04 01 02000000 6869"
      "05 03 00000080feffffff  06 04 0000000000000000 0000008000000000 0000000002000000"
      "07 05 0000000001000000 00000000ffffffff");

  std::string bytes;
  input.AppendTo(bytes);
  EXPECT_EQ(ToHex(bytes), ToHex(expected));
  ByteReader reader(expected);
  EXPECT_EQ(InputData::Read(reader), input);

  // Every shorter prefix must throw, wherever the cut falls.
  for (size_t length = 0; length < expected.size(); ++length) {
    ByteReader cut(std::string_view(expected).substr(0, length));
    EXPECT_THROW(InputData::Read(cut), Error) << length;
  }
}

// The count is one byte, so 255 entries are the limit across all types. Key 0 as a byte would be a
// new entry beside key 0 as an integer, while setting 3 again replaces a value and is allowed.
TEST(LockstepFormats, AnInputRefusesIts256thEntry) {
  InputData input;
  for (int key = 0; key < 255; ++key) input.Set(static_cast<uint8_t>(key), key);
  EXPECT_THROW(input.Set(0, uint8_t{1}), Error);
  input.Set(3, 33);

  std::string bytes;
  input.AppendTo(bytes);
  EXPECT_EQ(bytes.front(), '\xff');
  EXPECT_EQ(input.Get<int>(3), 33);
}

// Tick 300 is 0x12c and is written 2c010000. A window has no count of inputs; they run to the end
// of the message. Two bytes hold the vote, 07 01 for player 7 and 00 00 for none.
TEST(LockstepFormats, MessagesMatchTheirLayouts) {
  const std::string checksum(32, 'A');
  EXPECT_EQ((SyncedInfo{3, 300, checksum}.Encode()), Bytes("03 2c010000") + checksum);
  EXPECT_EQ((SendWindow{258, 2, {}, {ByteInput(9), EmptyInput()}}.Encode()),
            Bytes("02010000 02 00 00  01 01 00 09  00"));

  const SendWindow vote = SendWindow::Decode(Bytes("05000000 02 07 01  00  01 01 00 09"));
  EXPECT_EQ(vote.tick, 5);
  EXPECT_EQ(vote.ownerId, 2);
  EXPECT_EQ(vote.dropVote, 7);
  ASSERT_EQ(vote.inputs.size(), 2);
  EXPECT_EQ(vote.inputs[1]->Get<uint8_t>(1), 9);
}

// The leading 2f is 47, the size of the players' part: 32 bytes for the first and 15 for the
// second. The world follows with its own length. With a total window of 2, the partial snapshot
// keeps ticks 1 and 2. The second player has no input there, but stays listed with a count of 0.
TEST(LockstepFormats, RecordsMatchTheirLayout) {
  ReplayRecord record;
  record.AddPlayer(1, "al");
  record.AddPlayer(2, "b");
  record.AddSyncedData({0, {{1, ByteInput(5)}, {2, EmptyInput()}}});
  record.AddSyncedData({1, {{1, EmptyInput()}}});
  record.AddSyncedData({2, {{1, ByteInput(6)}}});
  record.SetTotalWindow(2);
  record.SyncedWorldData("{}");

  const std::string full = Bytes(
      "2f000000  01 02000000 616c 03000000  00000000 01010005  01000000 00  02000000 01010006"
      "02 01000000 62 01000000  00000000 00  02000000 7b7d");
  EXPECT_EQ(ToHex(ReplayRecord::ToReplayBytes(record, SnapshotType::ALL_SNAPSHOT)), ToHex(full));
  EXPECT_EQ(ReplayRecord::ToReplayBytes(record, SnapshotType::PART_SNAPSHOT),
            Bytes("22000000  01 02000000 616c 02000000  01000000 00  02000000 01010006"
                  "02 01000000 62 00000000  02000000 7b7d"));
  EXPECT_EQ(
      ReplayRecord::ToReplayBytes(ReplayRecord::FromReplayBytes(full), SnapshotType::ALL_SNAPSHOT),
      full);
}

// `GetReplayRecord` answers null for damage, while `FromReplayBytes` keeps what it could read.
TEST(LockstepFormats, DamagedRecordsAreRefusedOrLoseOnlyWhatIsDamaged) {
  for (const char* damaged : {
           "0000",                                                   // no length
           "ffffffff 00000000",                                      // a negative one
           "00000000",                                               // no world length
           "05000000 01 ffffff7f 00000000",                          // a name past the end
           "09000000 01 00000000 ffffff7f 00000000",                 // inputs that are not there
           "0e000000 01 00000000 01000000 ffffffff 00 00000000",     // a negative tick
           "10000000 01 00000000 01000000 00000000 010109 00000000"  // an unknown type
       }) {
    EXPECT_EQ(ReplayRecord::GetReplayRecord(Bytes(damaged)), nullptr) << damaged;
  }
  EXPECT_TRUE(ReplayRecord::FromReplayBytes(Bytes("06000000 0102")).players.empty());

  // The players' part is complete at 9 bytes, but the world claims 9 and has one. The player
  // survives and the world stays empty.
  const auto cut =
      ReplayRecord::FromReplayBytes(Bytes("09000000 01 00000000 00000000 09000000 7b"));
  EXPECT_EQ(cut.players.size(), 1);
  EXPECT_EQ(cut.world, "");
}

}  // namespace
}  // namespace tamrik
