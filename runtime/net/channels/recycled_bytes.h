#pragma once

#include <string>

#include "runtime/net/channels/thread_shelf.h"

namespace tamrik {

/// The strings of the message bodies that events carried, kept on their thread for the next ones.
/// Only small ones are kept.
class RecycledBytes {
 public:
  static constexpr size_t largestKept = 4096;

  /// Empty, with the room of a body given back, if there is one.
  static std::string Take() {
    std::string bytes;
    if (Strings::Take(bytes)) bytes.clear();
    return bytes;
  }

  static void Give(std::string&& bytes) {
    if (bytes.capacity() <= largestKept) Strings::Put(std::move(bytes));
  }

 private:
  using Strings = ThreadShelf<std::string>;
};

}  // namespace tamrik
