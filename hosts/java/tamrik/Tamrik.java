package tamrik;

/**
 * The embedding API for a Java host; tamrik.h describes the calls and their threads.
 *
 * <p>The runtime's commands go to the method {@code CallNative(String)} of the object in the static
 * field {@code instance} of the host's {@code TamrikVantorActivity}, which is read once in a
 * process. An exception from that method is an error for the script that sent the command.
 */
public final class Tamrik {
  /** How far the launch has come. In the order of TamrikPhase. */
  public enum Phase { WAITING, REFUSED, LOADING, FAILED, RUNNING }

  /** Called on any thread, with the level 0 for info, 1 for a warning and 2 for an error. */
  public interface Log {
    void write(int level, String line);
  }

  private static volatile Log log = (level, line) -> System.err.println(line);

  static {
    System.loadLibrary("tamrik_jni");
  }

  private Tamrik() {}

  public static void setLog(Log newLog) {
    log = newLog;
  }

  public static Phase phase() {
    return Phase.values()[phaseNumber()];
  }

  public static native boolean start(String filesDir, int width, int height, boolean headless);

  /** False once the engine has unloaded. */
  public static native boolean frame(double seconds);

  public static native void send(String object, String method, String text);

  public static native void setPaused(boolean paused);

  public static native void setFocus(boolean focused);

  public static native void touch(int finger, int phase, float x, float y);

  public static native boolean screenshot(String pngPath);

  public static native void stop();

  private static native int phaseNumber();

  // Called by the glue.
  private static void onLog(int level, String line) {
    log.write(level, line);
  }
}
