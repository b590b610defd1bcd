/*
 * Packs files into zip archives and reads entries back, all in memory through libzip. Write closes
 * an archive onto an empty buffer and then reads that buffer; a Bundle opens an archive over bytes
 * that it keeps itself. Much of the care here is about ownership, since libzip takes over sources
 * and archives only when a call succeeds.
 */
#include "platform/packlet/format/bundle.h"

#include <zip.h>

#include "platform/base/error.h"
#include "platform/base/scope_exit.h"
#include "platform/packlet/format/catalog.h"

namespace tamrik::packlet {
namespace {

using Archive = std::unique_ptr<zip_t, void (*)(zip_t*)>;
using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;
using Entry = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

// Part of the output format: another level would change the bytes, and with them the digests, of
// unchanged content.
constexpr uint32_t compressionLevel = 6;
constexpr uint16_t earliestDosDate = 0x21;  // 1 January 1980
constexpr uint64_t bestDeflateRatio = 1032;

/// `bytes` must outlive the source.
Source MakeSource(std::string_view bytes) {
  Source source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), zip_source_free);
  if (!source) throw std::bad_alloc();
  return source;
}

Archive Open(const Source& source, int flags) {
  zip_error_t error;
  zip_error_init(&error);
  const ScopeExit finish = [&] { zip_error_fini(&error); };

  // An archive dropped on an error path is discarded, without an attempt to write it.
  Archive archive(zip_open_from_source(source.get(), flags, &error), zip_discard);
  if (!archive) throw Error("not a bundle: {}", zip_error_strerror(&error));
  zip_source_keep(source.get());  // The archive has taken over one reference.
  return archive;
}

void Add(zip_t* archive, const BundledFile& file) {
  Source source = MakeSource(file.bytes);
  const zip_int64_t index =
      zip_file_add(archive, file.name.c_str(), source.get(), ZIP_FL_ENC_UTF_8);
  if (index < 0) throw Error("cannot pack {}: {}", file.name, zip_strerror(archive));
  // The archive owns the source from here on. Had the call failed, it would still be ours to free.
  source.release();
  zip_set_file_compression(archive, index, ZIP_CM_DEFLATE, compressionLevel);
  // A fixed time keeps the clock out of the output.
  zip_file_set_dostime(archive, index, 0, earliestDosDate, 0);
}

std::string ReadAll(const Source& source) {
  zip_stat_t stat;
  if (zip_source_stat(source.get(), &stat) == 0 && zip_source_open(source.get()) == 0) {
    const ScopeExit close = [&] { zip_source_close(source.get()); };
    std::string bytes(stat.size, '\0');
    if (zip_source_read(source.get(), bytes.data(), stat.size) == std::ssize(bytes)) return bytes;
  }
  throw Error("cannot read back a bundle");
}

}  // namespace

std::string Bundle::Write(std::span<const BundledFile> files) {
  const Source target = MakeSource({});
  Archive archive = Open(target, ZIP_TRUNCATE);
  // libzip reads the contents only in zip_close, so the files must stay in place until then.
  for (const BundledFile& file : files) Add(archive.get(), file);
  if (zip_close(archive.get()) != 0) throw Error("cannot pack: {}", zip_strerror(archive.get()));
  // A successful close has freed the archive. After a failed one it still exists, and the pointer
  // discards it.
  archive.release();
  return ReadAll(target);
}

// The bytes are declared before the archive, so they are in their final place when it opens over
// them, and they outlive it.
Bundle::Bundle(std::string bytes)
    : _bytes(std::move(bytes)), _archive(Open(MakeSource(_bytes), ZIP_RDONLY)) {}

std::string Bundle::Read(const std::string& name) const {
  zip_stat_t stat;
  if (zip_stat(_archive.get(), name.c_str(), 0, &stat) != 0) {
    throw Error("its bundle does not hold {}", name);
  }
  // Refuses an impossible size before allocating for it: deflate cannot shrink data more than
  // about 1032 times, so a bundle of 1,000 bytes cannot hold an entry over 1,032,000.
  if (stat.size > std::min(maxContentBytes, _bytes.size() * bestDeflateRatio)) {
    throw Error("{} claims to be {} bytes long", name, stat.size);
  }

  // Asking for one byte more reaches the entry's end, which is where its checksum is tested.
  std::string bytes(stat.size + 1, '\0');
  const Entry entry(zip_fopen_index(_archive.get(), stat.index, 0), zip_fclose);
  // For an entry of 5 bytes, the first read asks for 6 and must get 5, and the second must report
  // the end with 0. A failed checksum gives -1 instead.
  if (!entry || zip_fread(entry.get(), bytes.data(), bytes.size()) != std::ssize(bytes) - 1 ||
      zip_fread(entry.get(), &bytes.back(), 1) != 0) {
    throw Error("{} is damaged in its bundle", name);
  }
  bytes.pop_back();
  return bytes;
}

}  // namespace tamrik::packlet
