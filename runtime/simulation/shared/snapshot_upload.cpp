/*
 * Writes a JSON object as text with a snapshot put in, replacing a "snapshot" member that it
 * already had.
 */
#include "runtime/simulation/shared/snapshot_upload.h"

#include "platform/base/error.h"
#include "platform/base/json.h"

namespace tamrik {

std::string WithSnapshot(Json body, Json snapshot) {
  if (!body.is_object()) throw Error("the body of a snapshot upload must be a JSON object");
  body["snapshot"] = std::move(snapshot);
  return WriteJson(body);
}

}  // namespace tamrik
