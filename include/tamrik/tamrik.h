/* Tamrik's embedding API.
 *
 * There is one engine in a process; it can be started again after it has unloaded. The thread that
 * calls tamrik_start is the main thread, and every call belongs to it unless it says otherwise.
 * Texts are UTF-8. No call lets an exception out: a failure is a line in the log. */
#ifndef TAMRIK_H
#define TAMRIK_H

#include <stdint.h>

#if defined(__GNUC__)
#define TAMRIK_API __attribute__((visibility("default")))
#else
#define TAMRIK_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The callbacks may call this API, and are not called again once the engine has unloaded. */
typedef struct TamrikOptions {
  const char* files_dir; /* The application's files folder; the cache is <files_dir>/cache. */
  int width, height;     /* Of the screen, in pixels. */
  int headless;          /* No window, no sound device; draws only when pixels are asked for. */
  void* user;
  void (*on_command)(void* user, const char* url);         /* From the runtime to the host. */
  void (*on_log)(void* user, int level, const char* line); /* 0 info, 1 warning, 2 error; any
                                                              thread. Null: standard error. */
} TamrikOptions;

/* How far the launch has come or, after the unload, how far it came. */
typedef enum TamrikPhase {
  TAMRIK_WAITING, /* For the launch arguments. */
  TAMRIK_REFUSED, /* They could not be read; the runtime waits for others. */
  TAMRIK_LOADING,
  TAMRIK_FAILED, /* The failure screen is up. */
  TAMRIK_RUNNING /* The game's scripts have been started. */
} TamrikPhase;

typedef struct TamrikStatus {
  TamrikPhase phase;
  int downloads; /* Catalogs and bundles on their way, at the launch or later. */
  uint64_t received_bytes, total_bytes; /* Of those bundles. */
} TamrikStatus;

/* Loads the first scene. 0, or -1 with a log line. */
TAMRIK_API int tamrik_start(const TamrikOptions* options);

/* Runs one frame of that length. 1 while loaded, 0 once unloaded. */
TAMRIK_API int tamrik_frame(double seconds);

/* Calls a method of a scene object in the next frame; the game's messages go to the method
 * "N2U_CallLua" of "NativeBridge". Any thread. */
TAMRIK_API void tamrik_send(const char* object, const char* method, const char* text);

/* While paused, frames only deliver messages. From another thread these three take effect in the
 * next frame. */
TAMRIK_API void tamrik_set_paused(int paused);
TAMRIK_API void tamrik_set_focus(int focused);

/* Phase 0 began, 1 moved, 3 ended, 4 cancelled; in pixels from the bottom left. */
TAMRIK_API void tamrik_touch(int finger, int phase, float x, float y);

/* Writes the screen as a PNG file. 0, or -1 with a log line. */
TAMRIK_API int tamrik_screenshot(const char* png_path);

TAMRIK_API TamrikStatus tamrik_status(void);

/* From inside on_command: the script that sent the command gets an error with this text. */
TAMRIK_API void tamrik_fail_command(const char* reason);

/* Unloads now or, from inside a callback, as soon as the running call ends. */
TAMRIK_API void tamrik_stop(void);

#ifdef __cplusplus
}
#endif

#endif
