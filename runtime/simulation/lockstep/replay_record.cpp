/*
 * Saves the players' inputs and a world as bytes and reads them back. The layout is two blocks,
 * each after its length: the players' entries, then the world. AddSyncedData collects the inputs
 * step by step, RemoveInputsFrom takes back a tick and all after it, and GetSendData looks one up.
 */
#include "runtime/simulation/lockstep/replay_record.h"

#include "platform/base/log.h"

namespace tamrik {
namespace {

void AppendLastInputs(std::string& bytes, const InputsByTick& inputs, int count) {
  AppendInteger(bytes, count);
  // The count must not exceed the size, or this would step back past the first input.
  // ToReplayBytes sees to that; a count of 0 starts at the end and writes no inputs.
  for (auto input = std::prev(inputs.end(), count); input != inputs.end(); ++input) {
    AppendInteger(bytes, input->first);
    input->second->AppendTo(bytes);
  }
}

ReplayRecord::Player ReadPlayer(ByteReader& reader) {
  ReplayRecord::Player player{std::string(ReadSized(reader))};
  for (auto left = reader.Read<uint32_t>(); left > 0; --left) {
    const int tick = ReadTick(reader);
    player.inputs[tick] = std::make_shared<InputData>(InputData::Read(reader));
  }
  return player;
}

}  // namespace

void ReplayRecord::SaveRecord(const ReplayRecord& record, SnapshotType type, int tick) {
  if (!ReplayRecordSave) return;
  Guarded([&] {
    ReplayRecordSave(ToReplayBytes(record, type), static_cast<int>(record.players.size()), tick);
  });
}

std::string ReplayRecord::ToReplayBytes(const ReplayRecord& record, SnapshotType type) {
  std::string entries;
  for (const auto& [id, player] : record.players) {
    AppendInteger(entries, id);
    AppendSized(entries, player.name);
    const int held = static_cast<int>(player.inputs.size());
    const int wanted = type == SnapshotType::ALL_SNAPSHOT ? held : std::max(record.totalWindow, 0);
    // With a window of 10, a player with 12 inputs has the last 10 written, and one with 8 has
    // none written rather than part of a window.
    AppendLastInputs(entries, player.inputs, held < wanted ? 0 : wanted);
  }

  std::string bytes;
  AppendSized(bytes, entries);
  AppendSized(bytes, record.world);
  return bytes;
}

ReplayRecord ReplayRecord::FromReplayBytes(std::string_view bytes) {
  ReplayRecord record;
  // A first length that the bytes cannot hold gives an empty record and no error, so
  // GetReplayRecord returns that record and not null.
  if (ByteReader(bytes).Read<int32_t>() >= std::ssize(bytes)) return record;

  ByteReader reader(bytes);
  for (ByteReader entries(ReadSized(reader)); entries.Remaining() > 0;) {
    const auto id = entries.Read<PlayerId>();
    record.players[id] = ReadPlayer(entries);
  }
  const auto worldLength = reader.Read<uint32_t>();
  // A world length beyond the end leaves the world empty and keeps the players already read.
  if (worldLength <= reader.Remaining()) record.world = reader.Take(worldLength);
  return record;
}

std::shared_ptr<ReplayRecord> ReplayRecord::GetReplayRecord(std::string_view bytes) {
  try {
    return std::make_shared<ReplayRecord>(FromReplayBytes(bytes));
  } catch (const Error&) {
    return nullptr;
  }
}

void ReplayRecord::AddSyncedData(const Step& step) {
  for (const PlayerInput& input : step.inputs) {
    const auto owner = players.find(input.ownerId);
    // Players must be in the record beforehand; inputs of others are passed over. A second step
    // for the same tick replaces the input.
    if (owner != players.end()) owner->second.inputs[step.tick] = input.data;
  }
}

SharedInput ReplayRecord::GetSendData(PlayerId ownerId, int tick) const {
  const auto owner = players.find(ownerId);
  if (owner == players.end()) throw Error("the record has no player {}", ownerId);
  const auto input = owner->second.inputs.find(tick);
  return input == owner->second.inputs.end() ? EmptyInput() : input->second;
}

void ReplayRecord::RemoveInputsFrom(int tick) {
  for (auto& [id, player] : players) {
    player.inputs.erase(player.inputs.lower_bound(tick), player.inputs.end());
  }
}

}  // namespace tamrik
