// The native methods of tamrik.Tamrik, and the way back to the host's activity.

#include <tamrik/tamrik.h>

#include "hosts/java/java.h"

namespace tamrik::java {
namespace {

// Set in JNI_OnLoad, before any callback can need it. The callbacks build a Scope from it on
// whichever thread they run.
JavaVM* machine;
// Found while the library loads: the runtime's own threads cannot see the application's classes.
jclass tamrikClass;
// Stays valid as long as the class is loaded, which the global reference above ensures.
jmethodID onLog;

// The activity's class and object. Once found, they serve for the rest of the process.
jclass s_jc;
jobject s_jo;

// Looks again on each call until the activity is found, so a command that comes too early fails
// without spoiling later ones. On failure an exception is pending if the class or the field is
// missing, but none if the field is merely null.
bool FindActivity(JNIEnv& env) {
  if (s_jo) return true;
  const jclass type = env.FindClass(TAMRIK_ACTIVITY_CLASS);
  if (!type) return false;
  const jfieldID field = env.GetStaticFieldID(type, "instance", "L" TAMRIK_ACTIVITY_CLASS ";");
  const jobject activity = field ? env.GetStaticObjectField(type, field) : nullptr;
  if (!activity) return false;
  // Local references would die with the caller's Scope. The object is stored last, as it is the
  // one that marks both as found.
  s_jc = static_cast<jclass>(env.NewGlobalRef(type));
  s_jo = env.NewGlobalRef(activity);
  return true;
}

// Leaves any exception pending for the caller to take, including the one raised when the text
// could not be made.
bool CallActivity(JNIEnv& env, const char* url) {
  if (!FindActivity(env)) return false;
  const jmethodID callNative = env.GetMethodID(s_jc, "CallNative", "(Ljava/lang/String;)V");
  const jstring text = callNative ? FromUtf8(env, url) : nullptr;
  if (text) env.CallVoidMethod(s_jo, callNative, text);
  return !env.ExceptionCheck();
}

void OnCommand(void*, const char* url) {
  const Scope scope(*machine);
  if (!scope.Env() || CallActivity(*scope.Env(), url)) return;
  // With no exception pending, the one cause left is an activity that is still null. The
  // exception's text becomes the error that the script sees.
  const auto exception = TakeException(*scope.Env());
  tamrik_fail_command(exception.value_or(TAMRIK_ACTIVITY_CLASS ".instance is null").c_str());
}

void OnLog(void*, int level, const char* line) {
  const Scope scope(*machine);
  JNIEnv* env = scope.Env();
  if (!env) return;
  const jstring text = FromUtf8(*env, line);
  // If the text could not be made, the pending exception is described below instead.
  if (text) env->CallStaticVoidMethod(tamrikClass, onLog, level, text);
  if (env->ExceptionCheck()) env->ExceptionDescribe();  // Which also clears it.
}

}  // namespace

extern "C" {

// The class lookup works here because Java runs this with the class loader that loads the library.
// Returning JNI_ERR makes that load fail.
JNIEXPORT jint JNI_OnLoad(JavaVM* loadedBy, void*) {
  machine = loadedBy;
  const Scope scope(*machine);
  JNIEnv* env = scope.Env();
  const jclass type = env ? env->FindClass("tamrik/Tamrik") : nullptr;
  if (!type) return JNI_ERR;
  tamrikClass = static_cast<jclass>(env->NewGlobalRef(type));
  onLog = env->GetStaticMethodID(type, "onLog", "(ILjava/lang/String;)V");
  return onLog ? JNI_VERSION_1_6 : JNI_ERR;
}

JNIEXPORT jboolean Java_tamrik_Tamrik_start(JNIEnv* env, jclass, jstring filesDir, jint width,
                                            jint height, jboolean headless) {
  const std::string folder = ToUtf8(*env, filesDir);
  // The user pointer is null because the callbacks find what they need in the globals above.
  const TamrikOptions options{folder.c_str(), width, height, headless, nullptr, OnCommand, OnLog};
  return tamrik_start(&options) == 0;
}

JNIEXPORT jboolean Java_tamrik_Tamrik_frame(JNIEnv*, jclass, jdouble seconds) {
  return tamrik_frame(seconds) != 0;
}

JNIEXPORT void Java_tamrik_Tamrik_send(JNIEnv* env, jclass, jstring object, jstring method,
                                       jstring text) {
  // The converted texts are temporaries that last until the call returns. A null string arrives as
  // an empty one.
  tamrik_send(ToUtf8(*env, object).c_str(), ToUtf8(*env, method).c_str(),
              ToUtf8(*env, text).c_str());
}

JNIEXPORT void Java_tamrik_Tamrik_setPaused(JNIEnv*, jclass, jboolean paused) {
  tamrik_set_paused(paused);
}

JNIEXPORT void Java_tamrik_Tamrik_setFocus(JNIEnv*, jclass, jboolean focused) {
  tamrik_set_focus(focused);
}

// The values pass through unchanged, so the Java side must itself count y from the bottom of the
// screen.
JNIEXPORT void Java_tamrik_Tamrik_touch(JNIEnv*, jclass, jint finger, jint phase, jfloat x,
                                        jfloat y) {
  tamrik_touch(finger, phase, x, y);
}

JNIEXPORT jboolean Java_tamrik_Tamrik_screenshot(JNIEnv* env, jclass, jstring pngPath) {
  return tamrik_screenshot(ToUtf8(*env, pngPath).c_str()) == 0;
}

JNIEXPORT void Java_tamrik_Tamrik_stop(JNIEnv*, jclass) { tamrik_stop(); }

// Java gets the bare number, from 0 for TAMRIK_WAITING to 4 for TAMRIK_RUNNING, so the order of
// the enum matters to it.
JNIEXPORT jint Java_tamrik_Tamrik_phaseNumber(JNIEnv*, jclass) { return tamrik_status().phase; }

}  // extern "C"

}  // namespace tamrik::java
