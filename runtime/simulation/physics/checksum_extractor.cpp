/*
 * Takes the checksum of a world held only by a weak pointer that the whole process shares, and
 * converts checksum and snapshot text. `Init` must come before `GetEncodedChecksum`; the text
 * functions need no world.
 */
#include "runtime/simulation/physics/checksum_extractor.h"

#include <cctype>

#include "platform/base/error.h"
#include "platform/base/json.h"
#include "platform/base/text.h"
#include "runtime/core/codecs/md5.h"
#include "runtime/core/codecs/text_encoding.h"
#include "runtime/simulation/physics/stepped_world.h"

namespace tamrik {
namespace {

std::weak_ptr<const SteppedWorld> extracted;

}  // namespace

void ChecksumExtractor::Init(const std::shared_ptr<const SteppedWorld>& physicsManager) {
  extracted = physicsManager;
}

std::string ChecksumExtractor::GetEncodedChecksum() {
  // Locked once, so the world can't go away between the test and the call.
  const auto world = extracted.lock();
  if (!world) throw Error("there is no physics world to take a checksum of");
  return world->GetEncodedChecksum();
}

std::string ChecksumExtractor::Encode(std::string_view checksumText) {
  std::string hex = ToHex(Md5(EncodeText(checksumText, TextEncoding::UTF16LittleEndian)));
  for (char& digit : hex)
    digit = static_cast<char>(std::toupper(static_cast<unsigned char>(digit)));
  return hex;
}

std::string ChecksumExtractor::Compress(std::string_view text) {
  std::string compressed;
  bool isInString = false, isEscaped = false;
  for (const char character : text) {
    if (character == '"' && !isEscaped) isInString = !isInString;
    // A backslash escapes just the next character: in `"a\\"` the second backslash is itself
    // escaped, so the quote after it ends the string.
    isEscaped = character == '\\' && !isEscaped;
    if (isInString || !Trim({&character, 1}).empty()) compressed += character;
  }
  return compressed;
}

std::string ChecksumExtractor::UnCompress(std::string_view text) {
  try {
    return ParseJson(text).dump(4);
  } catch (const Error&) {
    return std::string(text);
  }
}

}  // namespace tamrik
