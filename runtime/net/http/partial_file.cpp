/*
 * Appends to a file through an unbuffered descriptor and tracks the size itself, so that a
 * download can resume at the end or cut back. Failed system calls become errors with the path and
 * the reason.
 */
#include "runtime/net/http/partial_file.h"

#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "platform/base/error.h"
#include "platform/base/text.h"

namespace tamrik {

PartialFile::PartialFile(std::string path) : _path(std::move(path)) {
  RefuseZeroBytes(_path, "a file's path");
  // Without O_NONBLOCK, opening a named pipe would wait for ever.
  _descriptor = open(_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0666);
  if (_descriptor < 0) Fail();
  _size = std::max<int64_t>(lseek(_descriptor, 0, SEEK_END), 0);
}

PartialFile::~PartialFile() { close(_descriptor); }

void PartialFile::Append(std::string_view bytes) {
  while (!bytes.empty()) {
    // May take only a part: if 4 of 10 bytes are written, the loop goes on with the other 6.
    const ssize_t written = write(_descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) Fail();
    bytes.remove_prefix(written);
    _size += written;
  }
}

void PartialFile::CutTo(int64_t size) {
  if (size == _size) return;
  if (ftruncate(_descriptor, size) != 0) Fail();
  _size = size;
}

void PartialFile::Fail() const {
  throw Error("cannot write {}: {}", _path, std::generic_category().message(errno));
}

}  // namespace tamrik
