/*
 * Lets the lockstep engine run without physics by giving it a world whose steps and clones do
 * nothing.
 */
#pragma once

#include "runtime/simulation/lockstep/messages.h"
#include "runtime/simulation/physics/stepped_world.h"

namespace tamrik {

/// Stands in for the world of a game without physics.
class EmptyWorld final : public SteppedWorld {
 public:
  void UpdateStep() override {}
  std::unique_ptr<WorldClone> GetWorldClone() override { return std::make_unique<EmptyClone>(); }
  std::string GetEncodedChecksum() const override { return checksum; }

 private:
  // One constant of the length that messages expect. Being the same on each peer and tick, it
  // never makes two of these worlds look out of step.
  static inline const std::string checksum = std::string(SyncedInfo::checksumLength, '0');

  struct EmptyClone final : WorldClone {
    void Clone(bool) override {}
    void Restore() override {}
    const std::string& Checksum() const override { return checksum; }
    std::string Serializer() const override { return {}; }
    void Deserializer(std::string_view) override {}
  };
};

}  // namespace tamrik
