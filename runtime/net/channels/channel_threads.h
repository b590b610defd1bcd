#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/system.h"

namespace tamrik {

/// Ends, as the engine unloads, the native services that the game left running: those that its
/// scripts made, and the manager's. Each service is a thread of the channel library.
class ChannelThreads final : public engine::System {
 public:
  ~ChannelThreads() override;

  void Keep(intptr_t service) { _services.push_back(service); }
  void Forget(intptr_t service) { std::erase(_services, service); }

 private:
  std::vector<intptr_t> _services;
};

}  // namespace tamrik
