/*
 * Holds each piece of background work once, lets go of it after it retires, and at destruction
 * stops the shared client before abandoning the rest.
 */
#include "runtime/net/net_system.h"

#include <algorithm>

namespace tamrik {

NetSystem::~NetSystem() {
  _httpClient->Stop();
  for (const auto& work : _work) work->Abandon();
}

void NetSystem::Keep(std::shared_ptr<BackgroundWork> work) {
  if (std::ranges::find(_work, work) == _work.end()) _work.push_back(std::move(work));
}

void NetSystem::BeginFrame() {
  std::erase_if(_work, [](const auto& work) {
    if (!work->IsRetired()) return false;
    work->Abandon();
    return true;
  });
}

}  // namespace tamrik
