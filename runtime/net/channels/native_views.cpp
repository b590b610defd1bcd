#include "runtime/net/channels/native_views.h"

#include "platform/base/error.h"

namespace tamrik {

const NativeDataView NativeDataView::NullValue;
const NativeUDTView NativeUDTView::NullValue;

NativeDataView NativeDataView::Of(std::string bytes) {
  if (bytes.size() > INT32_MAX) throw Error("a view holds at most 2 GiB, not {}", bytes.size());
  const auto length = static_cast<int32_t>(bytes.size());
  auto lease = ByteLease::Owning(std::move(bytes));
  return {length ? lease->Address() : 0, length, std::move(lease)};
}

NativeDataView NativeDataView::Over(std::string_view bytes) {
  if (bytes.size() > INT32_MAX) throw Error("a view holds at most 2 GiB, not {}", bytes.size());
  const auto length = static_cast<int32_t>(bytes.size());
  auto lease = ByteLease::Over(bytes.data(), length);
  return {length ? lease->Address() : 0, length, std::move(lease)};
}

NativeDataView NativeDataView::Within(uintptr_t p, int32_t l) {
  if (p == 0) return {0, l};
  auto lease = ByteLease::Covering(p, l);
  if (!lease) throw Error("no native bytes are known at {:#x}, {} long", p, l);
  return {p, l, std::move(lease)};
}

void NativeDataView::Refuse() const {
  throw Error("the native bytes at {:#x} are gone, or were never known", ptr);
}

}  // namespace tamrik
