#pragma once

#include <string>

#include "platform/base/callback.h"

namespace tamrik {

/// The way to the host: the `on_command` of its options. For a Java host, the JNI glue passes the
/// text on to its activity's `CallNative`.
class NativeAndroid {
 public:
  using Receiver = Callback<void(const std::string&)>;

  static void Connect(Receiver receiver) { _receiver = std::move(receiver); }
  static void CallNative(const std::string& urlStr) { _receiver(urlStr); }

 private:
  static inline Receiver _receiver;
};

}  // namespace tamrik
