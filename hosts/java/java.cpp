/*
 * Gives native threads access to Java and carries texts and exceptions across. A Scope attaches
 * the thread if need be and opens a frame that collects the local references the other functions
 * make. Texts cross as UTF-8 byte arrays.
 */
#include "hosts/java/java.h"

namespace tamrik::java {

Scope::Scope(JavaVM& machine) : _machine(machine) {
  void* env = nullptr;
  // A thread that is already attached is left so, which lets Scopes nest: only the one that
  // attached it detaches it. A daemon thread doesn't hold up the machine's exit.
  if (machine.GetEnv(&env, JNI_VERSION_1_6) == JNI_EDETACHED) {
    _attached = machine.AttachCurrentThreadAsDaemon(&env, nullptr) == JNI_OK;
  }
  _env = static_cast<JNIEnv*>(env);
  // A null environment also tells the destructor that there is no frame to pop.
  if (_env && _env->PushLocalFrame(32) != JNI_OK) _env = nullptr;
}

Scope::~Scope() {
  // Has to come before the detach, after which the environment is no longer valid.
  if (_env) _env->PopLocalFrame(nullptr);
  if (_attached) _machine.DetachCurrentThread();
}

std::string ToUtf8(JNIEnv& env, jstring text) {
  if (!text || env.ExceptionCheck()) return "";
  const jmethodID getBytes =
      env.GetMethodID(env.GetObjectClass(text), "getBytes", "(Ljava/lang/String;)[B");
  const auto bytes =
      static_cast<jbyteArray>(env.CallObjectMethod(text, getBytes, env.NewStringUTF("UTF-8")));
  if (env.ExceptionCheck()) return "";

  const jsize size = env.GetArrayLength(bytes);
  std::string result(size, '\0');
  env.GetByteArrayRegion(bytes, 0, size, reinterpret_cast<jbyte*>(result.data()));
  return result;
}

jstring FromUtf8(JNIEnv& env, std::string_view text) {
  const auto size = static_cast<jsize>(text.size());
  const jbyteArray bytes = env.NewByteArray(size);
  if (!bytes) return nullptr;
  env.SetByteArrayRegion(bytes, 0, size, reinterpret_cast<const jbyte*>(text.data()));

  const jclass type = env.FindClass("java/lang/String");
  const jmethodID construct = env.GetMethodID(type, "<init>", "([BLjava/lang/String;)V");
  return static_cast<jstring>(env.NewObject(type, construct, bytes, env.NewStringUTF("UTF-8")));
}

std::optional<std::string> TakeException(JNIEnv& env) {
  const jthrowable exception = env.ExceptionOccurred();
  if (!exception) return std::nullopt;
  // Must precede the calls below, which are not allowed while an exception is pending.
  env.ExceptionClear();
  const jmethodID describe =
      env.GetMethodID(env.GetObjectClass(exception), "toString", "()Ljava/lang/String;");
  std::string text = ToUtf8(env, static_cast<jstring>(env.CallObjectMethod(exception, describe)));
  // Drops whatever toString itself threw; the text is empty then.
  env.ExceptionClear();
  return text;
}

}  // namespace tamrik::java
