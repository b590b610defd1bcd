/*
 * Turns the lockstep messages into bytes and back. The fields carry no names, so each Encode and
 * its Decode must keep the same order.
 */
#include "runtime/simulation/lockstep/messages.h"

namespace tamrik {

std::string SyncedInfo::Encode() const {
  std::string bytes;
  AppendInteger(bytes, playerId);
  AppendInteger(bytes, tick);
  // The checksum goes last and without a length; Decode takes checksumLength characters, so it
  // must have exactly that many.
  return bytes + checksum;
}

SyncedInfo SyncedInfo::Decode(std::string_view bytes) {
  ByteReader reader(bytes);
  return {reader.Read<PlayerId>(), ReadTick(reader), std::string(reader.Take(checksumLength))};
}

std::string SendWindow::Encode() const {
  std::string bytes;
  AppendInteger(bytes, tick);
  AppendInteger(bytes, ownerId);
  // The id is 0 without a vote, and the flag after it tells that from a vote against player 0.
  AppendInteger(bytes, dropVote.value_or(0));
  AppendInteger<uint8_t>(bytes, dropVote.has_value());
  for (const SharedInput& input : inputs) input->AppendTo(bytes);
  return bytes;
}

SendWindow SendWindow::Decode(std::string_view bytes) {
  ByteReader reader(bytes);
  SendWindow window{ReadTick(reader), reader.Read<PlayerId>()};
  const auto reported = reader.Read<PlayerId>();
  if (reader.Read<uint8_t>() == 1) window.dropVote = reported;

  // No count is sent, so inputs are read up to the end of the message. A window at tick 2 has room
  // for ticks 2, 1 and 0; a fourth input fails.
  for (int tick = window.tick; reader.Remaining() > 0; --tick) {
    if (tick < 0) throw Error("a send window reaches back before tick 0");
    window.inputs.push_back(std::make_shared<InputData>(InputData::Read(reader)));
  }
  return window;
}

int ReadTick(ByteReader& reader) {
  const auto tick = reader.Read<int32_t>();
  if (tick < 0 || tick > maxTick) throw Error("there is no tick {}", tick);
  return tick;
}

}  // namespace tamrik
