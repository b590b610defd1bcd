#pragma once

#include <new>
#include <string>
#include <vector>

namespace tamrik {

/// The strings of the message bodies that events carried, kept on their thread for the next ones:
/// the bodies are freed in bursts as the collector ends their events, where the general allocator
/// would merge and split its chunks each time. Only small ones are kept, `mostKept` at most; they
/// are freed as the thread ends. Under the address sanitizer none are.
class RecycledBytes {
 public:
#if defined(__SANITIZE_ADDRESS__)
  static constexpr size_t mostKept = 0;
#else
  static constexpr size_t mostKept = 1024;
#endif
  static constexpr size_t largestKept = 4096;

  /// Empty, with the room of a body given back, if there is one.
  static std::string Take() {
    std::vector<std::string>* kept = Kept();
    if (!kept || kept->empty()) return {};
    std::string bytes = std::move(kept->back());
    kept->pop_back();
    bytes.clear();
    return bytes;
  }

  static void Give(std::string&& bytes) {
    std::vector<std::string>* kept = Kept();
    if (!kept || bytes.capacity() > largestKept || kept->size() >= kept->capacity()) return;
    kept->push_back(std::move(bytes));
  }

 private:
  struct Strings {
    // Room for all, so that a give never allocates; without it, none are kept.
    Strings() {
      try {
        strings.reserve(mostKept);
      } catch (const std::bad_alloc&) {
      }
    }
    ~Strings() { ended = true; }
    std::vector<std::string> strings;
  };
  /// Null once the thread's strings are gone, for events that outlive them as the thread ends.
  static std::vector<std::string>* Kept() {
    if (ended) return nullptr;
    thread_local Strings kept;
    return &kept.strings;
  }
  static inline thread_local bool ended = false;
};

}  // namespace tamrik
