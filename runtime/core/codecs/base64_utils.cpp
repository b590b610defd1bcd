/*
 * Chains the Base64, text encoding and zlib helpers: encoding converts the text before Base64, and
 * decoding does the reverse.
 */
#include "runtime/core/codecs/base64_utils.h"

#include "platform/base/base64.h"
#include "runtime/core/codecs/zip_utils.h"

namespace tamrik {

std::string Base64Utils::EncodeBase64(std::string_view source) {
  // The `tamrik::` reaches the free function; without it this method would call itself forever.
  return tamrik::EncodeBase64(source);
}

std::string Base64Utils::DecodeBase64(std::string_view result) {
  return tamrik::DecodeBase64(result);
}

std::string Base64Utils::EncodeBase64(TextEncoding encode, std::string_view source) {
  return EncodeBase64(EncodeText(source, encode));
}

std::string Base64Utils::DecodeBase64(TextEncoding encode, std::string_view result) {
  return DecodeText(DecodeBase64(result), encode);
}

void Base64Utils::CopyTo(const std::function<std::string(size_t)>& read,
                         const std::function<void(std::string_view)>& write) {
  // Reading inside the condition means that an empty block ends the loop before `write` sees it.
  for (std::string block; !(block = read(4096)).empty();) write(block);
}

std::string Base64Utils::CompressBytes(std::string_view data) { return ZipUtils::Deflate(data); }

std::string Base64Utils::DecompressBytes(std::string_view data) {
  return ZipUtils::DecompressBytes(data);
}

}  // namespace tamrik
