/*
 * Passes GUID creation on to the function of the base library.
 */
#include "runtime/scripting/utilities/meta_utils.h"

#include "platform/base/text.h"

namespace tamrik {

// The qualification matters: a bare `NewGuid()` would find this member and call itself without
// end.
std::string MetaUtils::NewGuid() { return tamrik::NewGuid(); }

}  // namespace tamrik
