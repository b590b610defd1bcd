#pragma once

#include "platform/base/object.h"

namespace tamrik::engine {

/// A file's bytes as they are: a script, a text, or anything that has no importer of its own.
class TextAsset final : public Object {
 public:
  explicit TextAsset(std::string bytes) : _bytes(std::move(bytes)) {}

  const std::string& Bytes() const { return _bytes; }

 private:
  std::string _bytes;
};

}  // namespace tamrik::engine
