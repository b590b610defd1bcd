#pragma once

#include <optional>
#include <string>
#include <variant>

#include "platform/base/callback.h"

namespace tamrik {

/// The forms of the native functions that scripts call: bytes are strings, and script functions
/// stand in for the native callbacks through a few fixed slots of each kind. Main thread only.
struct ScriptNatives {
  using Print = Callback<void(int, std::string)>;
  /// kind, status, channel, transport, packet
  using Event = Callback<void(int, int, int, intptr_t, intptr_t)>;
  /// An address for the host, or none.
  using Resolve = Callback<std::optional<std::string>(std::string)>;

  /// At most this many script functions of each kind at a time; a slot is free again once its
  /// service is destroyed or its script state closed.
  static constexpr size_t slots = 8;

  static void InitGlobals(Print print);
  static intptr_t CreateService(int channels, Event event);
  static void DestroyService(intptr_t service);
  static void Write(intptr_t service, intptr_t transport, std::string_view bytes);
  /// A failing event function does not hold up the events after it; the first failure reaches the
  /// caller once they are delivered, and later ones are logged.
  static void Dispatch(intptr_t service, int most);
  static void SetResolver(intptr_t service, Resolve resolve);
  static void SetPrint(intptr_t service, Print print);
  static void WriteBytes(intptr_t buffer, std::string_view bytes);
  /// `buf` is bytes, or the address of native bytes that are known (zero gives the empty text).
  static std::string DumpHex(std::optional<std::variant<int64_t, std::string>> buf, int len,
                             std::string_view prefix);
};

}  // namespace tamrik
