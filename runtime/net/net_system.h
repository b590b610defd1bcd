#pragma once

#include <vector>

#include "platform/engine/system.h"
#include "platform/http/client.h"
#include "runtime/net/background_work.h"

namespace tamrik {

/// Owns a game's network threads, so that the engine's unload ends them all.
class NetSystem final : public engine::System {
 public:
  ~NetSystem() override;

  /// All requests share it, and with it a thread and their connections.
  const std::shared_ptr<http::Client>& HttpClient() const { return _httpClient; }

  /// Until the work retires.
  void Keep(std::shared_ptr<BackgroundWork> work);

 private:
  void BeginFrame() override;

  std::shared_ptr<http::Client> _httpClient = std::make_shared<http::Client>();
  std::vector<std::shared_ptr<BackgroundWork>> _work;
};

}  // namespace tamrik
