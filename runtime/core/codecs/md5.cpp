/*
 * Hashes the whole input in one OpenSSL call and returns raw bytes, not hexadecimal text; a failed
 * call throws.
 */
#include "runtime/core/codecs/md5.h"

#include <openssl/evp.h>

#include "platform/base/error.h"

namespace tamrik {

std::string Md5(std::string_view bytes) {
  std::string digest(16, '\0');
  if (!EVP_Digest(bytes.data(), bytes.size(), reinterpret_cast<unsigned char*>(digest.data()),
                  nullptr, EVP_md5(), nullptr)) {
    throw Error("MD5 is not available");
  }
  return digest;
}

}  // namespace tamrik
