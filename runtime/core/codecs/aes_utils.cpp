/*
 * Turns text into encrypted Base64 and back, using OpenSSL's EVP interface. Both public methods
 * share `Transform`, which chooses the cipher by the key's length and takes the direction as a
 * flag. Base64 is the last step of encrypting and the first of decrypting.
 */
#include "runtime/core/codecs/aes_utils.h"

#include <memory>

#include <openssl/evp.h>

#include "platform/base/error.h"
#include "runtime/core/codecs/base64_utils.h"

namespace tamrik {
namespace {

const EVP_CIPHER* CipherFor(std::string_view key) {
  switch (key.size()) {
    case 16:
      return EVP_aes_128_ecb();
    case 24:
      return EVP_aes_192_ecb();
    case 32:
      return EVP_aes_256_ecb();
    default:
      throw Error("an AES key must be 16, 24 or 32 bytes long, not {}", key.size());
  }
}

std::string Transform(std::string_view input, std::string_view key, bool encrypt) {
  // EVP counts bytes in an `int`; half its range leaves room for the fill.
  if (input.size() > INT32_MAX / 2) throw Error("the text is too long for AES");
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(
      EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  const auto bytesOf = [](std::string_view text) {
    return reinterpret_cast<const uint8_t*>(text.data());
  };

  // The fill is added even to whole blocks: 5 bytes become 16, and 16 become 32.
  std::string output(input.size() + EVP_MAX_BLOCK_LENGTH, '\0');
  auto* out = reinterpret_cast<uint8_t*>(output.data());
  int body = 0;
  int tail = 0;
  // The order matters: the final step writes at `out + body`, which the update has just set.
  if (!context ||
      !EVP_CipherInit_ex(context.get(), CipherFor(key), nullptr, bytesOf(key), nullptr, encrypt) ||
      !EVP_CipherUpdate(context.get(), out, &body, bytesOf(input),
                        static_cast<int>(input.size())) ||
      !EVP_CipherFinal_ex(context.get(), out + body, &tail)) {
    throw Error("AES failed: the key is wrong or the cipher text is damaged");
  }
  // Decrypting removes the fill, so the result is shorter than the buffer.
  output.resize(body + tail);
  return output;
}

}  // namespace

std::optional<std::string> AesUtils::AesEncrypt(std::optional<std::string_view> str,
                                                std::string_view key) {
  if (!str || str->empty()) return std::nullopt;
  return Base64Utils::EncodeBase64(Transform(*str, key, true));
}

std::optional<std::string> AesUtils::AesDecrypt(std::optional<std::string_view> str,
                                                std::string_view key) {
  if (!str || str->empty()) return std::nullopt;
  return Transform(Base64Utils::DecodeBase64(*str), key, false);
}

}  // namespace tamrik
