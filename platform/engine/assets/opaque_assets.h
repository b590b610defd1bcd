#pragma once

#include "platform/base/object.h"

namespace tamrik::engine {

/// A file that games can load and hand on, but that the engine does not play.
class OpaqueAsset : public Object {
 public:
  std::string bytes;
};

class VideoClip final : public OpaqueAsset {};

/// A timeline of tracks.
class SequenceAsset final : public OpaqueAsset {};

}  // namespace tamrik::engine
