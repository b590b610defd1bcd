#pragma once

#include "platform/base/json.h"

namespace tamrik {

/// A place for scripts to keep the seven sections of a skeleton's JSON.
struct MyJosonObject {
  Json skeleton, bones, slots, ik, transform, skins, animations;
};

}  // namespace tamrik
