#pragma once

#include <optional>
#include <string>

#include <jni.h>

namespace tamrik::java {

/// Lets any thread call Java for as long as it lives, and frees the local references made
/// meanwhile.
class Scope {
 public:
  explicit Scope(JavaVM& machine);
  Scope(const Scope&) = delete;
  ~Scope();

  /// Null if the machine takes no more calls.
  JNIEnv* Env() const { return _env; }

 private:
  JavaVM& _machine;
  JNIEnv* _env = nullptr;
  bool _attached = false;
};

// JNI's own "UTF" functions speak a dialect that spoils emoji, so these go through
// java.lang.String.

/// Empty for null.
std::string ToUtf8(JNIEnv& env, jstring text);
/// Null, with an exception pending, if memory runs out.
jstring FromUtf8(JNIEnv& env, std::string_view text);

/// Clears the pending exception, if there is one, and describes it.
std::optional<std::string> TakeException(JNIEnv& env);

}  // namespace tamrik::java
