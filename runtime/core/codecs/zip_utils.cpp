/*
 * Packs and unpacks zlib streams in memory. `CompressBytes` is `Deflate` plus the data's length,
 * and `Inflate` stops at the stream's own end, so it never reads such a trailer.
 */
#include "runtime/core/codecs/zip_utils.h"

#include <algorithm>

#include <zlib.h>

#include "platform/base/bytes.h"
#include "platform/base/scope_exit.h"

namespace tamrik {

std::string ZipUtils::CompressBytes(std::string_view data) {
  std::string packed = Deflate(data);
  AppendInteger(packed, static_cast<uint32_t>(data.size()));
  return packed;
}

std::string ZipUtils::Deflate(std::string_view data) {
  // The worst-case size, so `compress` has room enough; it then sets `size` to the length used.
  uLongf size = compressBound(data.size());
  std::string stream(size, '\0');
  const int status = compress(reinterpret_cast<Bytef*>(stream.data()), &size,
                              reinterpret_cast<const Bytef*>(data.data()), data.size());
  if (status != Z_OK) throw Error("cannot compress: {}", zError(status));
  stream.resize(size);
  return stream;
}

std::string ZipUtils::Inflate(std::string_view data, size_t limit) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) throw std::bad_alloc();
  const ScopeExit end = [&] { inflateEnd(&stream); };
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(std::min<size_t>(data.size(), UINT32_MAX));

  std::string bytes;
  for (int status = Z_OK; status != Z_STREAM_END;) {
    char block[16384];
    stream.next_out = reinterpret_cast<Bytef*>(block);
    stream.avail_out = sizeof block;
    status = inflate(&stream, Z_NO_FLUSH);
    // Input that ends too soon makes no progress and comes back as an error, often without a
    // message, hence the fallback text.
    if (status != Z_OK && status != Z_STREAM_END) {
      throw Error("the zlib stream is damaged: {}", stream.msg ? stream.msg : "it ends too soon");
    }
    bytes.append(block, sizeof block - stream.avail_out);
    // Checked after each block, so the output passes the limit by at most 16384 bytes before this
    // throws.
    if (bytes.size() > limit) throw Error("the zlib stream expands beyond {} bytes", limit);
  }
  return bytes;
}

}  // namespace tamrik
