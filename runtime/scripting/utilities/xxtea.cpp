/*
 * Enciphers and deciphers byte strings as a ring of 32-bit words, in which each word is changed by
 * a mix of its two neighbours, the key and the round. `Encrypt` pads the data to whole words and
 * appends its length; `Decrypt` runs the same steps backwards and uses that length to check the
 * result and cut the padding. The Base64 forms wrap these two. No state is kept between calls.
 */
#include "runtime/scripting/utilities/xxtea.h"

#include <vector>

#include "platform/base/bytes.h"
#include "runtime/core/codecs/base64_utils.h"

namespace tamrik {
namespace {

using Words = std::vector<uint32_t>;

constexpr uint32_t delta = 0x9E3779B9;

// Rounds up: 4 bytes take 1 word, 5 bytes take 2.
size_t WordCount(size_t bytes) { return (bytes + 3) / 4; }

/// Cut, or filled with zeros, to `count` words.
Words ToWords(std::string_view bytes, size_t count) {
  std::string whole(bytes);
  whole.resize(4 * count);
  Words words;
  for (ByteReader reader(whole); reader.Remaining() > 0;) words.push_back(reader.Read<uint32_t>());
  return words;
}

std::string ToBytes(const Words& words) {
  std::string bytes;
  for (const uint32_t word : words) AppendInteger(bytes, word);
  return bytes;
}

// Short blocks get more rounds: 2 words give 32, and more than 52 words give 6. The block is never
// empty here, since both callers ensure at least two words.
uint32_t RoundCount(const Words& block) { return 6 + 52 / block.size(); }

/// What a round adds to one word, from its two neighbours in the ring.
uint32_t Mix(const Words& block, size_t index, uint32_t round, const Words& key) {
  // Computed from the round number, wrapping at 32 bits, so that deciphering can start from the
  // last round directly.
  const uint32_t sum = round * delta;
  const uint32_t before = block[index > 0 ? index - 1 : block.size() - 1];
  const uint32_t after = block[index + 1 < block.size() ? index + 1 : 0];
  const uint32_t shifted = (before >> 5 ^ after << 2) + (after >> 3 ^ before << 4);
  // The shift binds tighter than the exclusive or, so the key index is `(index ^ (sum >> 2)) & 3`,
  // one of the four key words.
  const uint32_t keyed = (sum ^ after) + (key[(index ^ sum >> 2) & 3] ^ before);
  return shifted ^ keyed;
}

}  // namespace

std::string XXTEA::Encrypt(std::string_view data, std::string_view key) {
  if (data.empty()) return "";
  const Words keyWords = ToWords(key, 4);
  Words block = ToWords(data, WordCount(data.size()));
  block.push_back(static_cast<uint32_t>(data.size()));
  for (uint32_t round = 1; round <= RoundCount(block); ++round) {
    // Changes the block in place, so a word sees its left neighbour already changed in this round
    // and its right one not yet, except where the ring closes. `Decrypt` relies on exactly this
    // order.
    for (size_t i = 0; i < block.size(); ++i) block[i] += Mix(block, i, round, keyWords);
  }
  return ToBytes(block);
}

XXTEA::Plain XXTEA::Decrypt(std::string_view data, std::string_view key) {
  if (data.empty()) return "";
  // The smallest valid block is one data word and the length word, 8 bytes.
  if (data.size() % 4 != 0 || data.size() < 8) return std::nullopt;
  const Words keyWords = ToWords(key, 4);
  Words block = ToWords(data, data.size() / 4);
  for (uint32_t round = RoundCount(block); round > 0; --round) {
    // From the last word to the first, so that each word meets the same neighbours as when it was
    // enciphered and the subtraction cancels the addition.
    for (size_t i = block.size(); i-- > 0;) block[i] -= Mix(block, i, round, keyWords);
  }
  const size_t length = block.back();
  // The length must need exactly the words before it: in a block of three words, 5 to 8 pass and
  // anything else is refused. This also keeps the cut below within the data.
  if (WordCount(length) != block.size() - 1) return std::nullopt;
  return ToBytes(block).substr(0, length);
}

std::string XXTEA::EncryptToBase64String(std::string_view data, std::string_view key) {
  return Base64Utils::EncodeBase64(Encrypt(data, key));
}

XXTEA::Plain XXTEA::DecryptBase64String(std::string_view data, std::string_view key) {
  try {
    return Decrypt(Base64Utils::DecodeBase64(data), key);
  } catch (const Error&) {
    return std::nullopt;  // Not Base64: damaged in another way.
  }
}

}  // namespace tamrik
