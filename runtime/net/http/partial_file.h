#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tamrik {

/// A file that grows at its end. Nothing is buffered, so what was appended stays, come what may.
class PartialFile {
 public:
  /// Creates the file if it is missing, and keeps what it holds otherwise.
  explicit PartialFile(std::string path);
  PartialFile(const PartialFile&) = delete;
  PartialFile& operator=(const PartialFile&) = delete;
  ~PartialFile();

  int64_t Size() const { return _size; }
  void Append(std::string_view bytes);
  void CutTo(int64_t size);

 private:
  [[noreturn]] void Fail() const;

  std::string _path;
  int _descriptor = -1;
  int64_t _size = 0;
};

}  // namespace tamrik
