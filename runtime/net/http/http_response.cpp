/*
 * Saves a response's body below a fixed folder, which is created only once the name has been
 * accepted.
 */
#include "runtime/net/http/http_response.h"

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/engine/engine.h"

namespace tamrik {

void HTTPResponse::SaveResponseToFile(const std::string& fileName) const {
  // An empty body still writes an empty file; an absent one writes nothing.
  if (!responseBytes) return;
  if (!StaysInside(fileName))
    throw Error("\"{}\" would leave the folder StreamingAssets", fileName);
  const std::filesystem::path folder = engine::GetOptions().filesDir / "StreamingAssets";
  create_directories(folder);
  WriteFile(folder / fileName, *responseBytes);
}

}  // namespace tamrik
