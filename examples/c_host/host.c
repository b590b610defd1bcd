/* The smallest host: runs one game, headless, until it ends.
 *
 *   host FILES_DIR "$(base64 -w0 ARGS.json)" */
#include <stdio.h>
#include <string.h>
#include <tamrik/tamrik.h>
#include <threads.h>

/* `answer` is the `user` pointer from the options: the text built in main's own buffer, which
   outlives the loop. Each command is printed, but only a request for launch arguments gets a
   reply. */
static void on_command(void* answer, const char* url) {
  puts(url);
  if (strstr(url, "://engine/getLaunchArgs?")) tamrik_send("NativeBridge", "N2U_CallLua", answer);
}

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  char answer[8192];
  snprintf(answer, sizeof answer, "quilloFenlowVantor://engine/getLaunchArgs?_info=%s", argv[2]);

  const TamrikOptions options = {.files_dir = argv[1],
                                 .width = 1280,
                                 .height = 720,
                                 .headless = 1,
                                 .user = answer,
                                 .on_command = on_command};
  if (tamrik_start(&options) != 0) return 1;

  while (tamrik_frame(0.02)) {
    const TamrikPhase phase = tamrik_status().phase;
    if (phase == TAMRIK_REFUSED || phase == TAMRIK_FAILED) tamrik_stop();
    /* 20,000,000 ns matches the 0.02 passed to tamrik_frame and holds the loop to about 50 frames
       a second. */
    thrd_sleep(&(struct timespec){.tv_nsec = 20000000}, NULL);
  }
  /* Exits with 0 only if the phase still reads TAMRIK_RUNNING once the loop is over. */
  return tamrik_status().phase != TAMRIK_RUNNING;
}
