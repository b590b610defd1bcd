/*
 * Enlist gives NetSystem a shared owner of the work; Abandon stops it, then retires it.
 */
#include "runtime/net/background_work.h"

#include "runtime/net/net_system.h"

namespace tamrik {

void BackgroundWork::Abandon() {
  Stop();
  Retire();
}

void BackgroundWork::Enlist() {
  engine::GetSystem<NetSystem>().Keep(shared_from_this());
  _retired = false;
}

}  // namespace tamrik
