#include "runtime/net/channels/channel_threads.h"

#include "runtime/net/channels/network_service_manager.h"
#include "runtime/net/channels/script_natives.h"

namespace tamrik {

ChannelThreads::~ChannelThreads() {
  for (const intptr_t service : std::vector(_services)) ScriptNatives::DestroyService(service);
  if (NetworkServiceManager::HasInstance()) NetworkServiceManager::Instance().Stop();
}

}  // namespace tamrik
