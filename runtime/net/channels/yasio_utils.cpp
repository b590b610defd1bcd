/*
 * Turns an outgoing body into a view and the lease that owns its bytes, and received bytes back
 * into a body.
 */
#include "runtime/net/channels/yasio_utils.h"

#include "runtime/core/codecs/zip_utils.h"

namespace tamrik {

std::tuple<NativeDataView, std::shared_ptr<ByteLease>> YasioUtils::Encode(std::string_view msg) {
  NativeDataView view =
      NativeDataView::Of(FLAG == 2 ? ZipUtils::CompressBytes(msg) : std::string(msg));
  // The lease is taken before the view moves away; a null view gives none.
  auto stream = view.IsNull() ? nullptr : view.Lease();
  return {std::move(view), std::move(stream)};
}

std::string YasioUtils::Decode(const NativeDataView& ud) {
  const std::string_view bytes = ud.Bytes();
  if (FLAG == 2) return ZipUtils::Inflate(bytes, largestBody);
  return std::string(bytes);
}

}  // namespace tamrik
