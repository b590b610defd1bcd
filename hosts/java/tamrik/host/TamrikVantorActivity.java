package tamrik.host;

import static java.nio.charset.StandardCharsets.UTF_8;

import java.io.BufferedReader;
import java.io.IOException;
import java.io.InputStreamReader;
import java.io.PrintStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Base64;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import tamrik.Tamrik;

/**
 * A small host for the desktop, in the shape of an application's activity. It launches one game,
 * prints the game's commands, and sends it each line of standard input, "NAME JSON", as a message.
 */
public final class TamrikVantorActivity {
  /** The runtime reads this field by name. */
  public static TamrikVantorActivity instance;

  private static final Pattern COMMAND = Pattern.compile(".*://engine/(.*)\\?_info=(.*)");
  private static final int FRAME_MILLISECONDS = 16;
  private static final PrintStream out = new PrintStream(System.out, true, UTF_8);

  private final String launchArguments;

  private TamrikVantorActivity(String launchArguments) {
    this.launchArguments = launchArguments;
  }

  public static void main(String[] args) throws IOException, InterruptedException {
    boolean headless = args.length == 3 && args[2].equals("--headless");
    if (args.length != 2 && !headless) {
      System.err.println("Usage: java -jar tamrik.jar ARGS.json FILES_DIR [--headless]");
      System.exit(2);
    }
    instance = new TamrikVantorActivity(Files.readString(Path.of(args[0])));
    System.exit(run(args[1], headless) ? 0 : 1);
  }

  /** The runtime calls this by name, on the main thread. */
  public void CallNative(String url) {
    Matcher command = COMMAND.matcher(url);
    if (!command.matches()) throw new IllegalArgumentException("not a command: " + url);
    String name = command.group(1);
    String json = new String(Base64.getDecoder().decode(command.group(2)), UTF_8);
    out.println("to host: " + name + " " + json);
    if (name.equals("getLaunchArgs")) send(name, launchArguments);
  }

  /** Returns when the game ends: false if it never started. */
  private static boolean run(String filesDir, boolean headless) throws InterruptedException {
    Tamrik.setLog((level, line) -> out.println(line));
    if (!Tamrik.start(filesDir, 1280, 720, headless)) return false;

    while (Tamrik.phase() == Tamrik.Phase.WAITING || Tamrik.phase() == Tamrik.Phase.LOADING) {
      if (!runFrame()) break;
    }
    if (Tamrik.phase() != Tamrik.Phase.RUNNING) {
      Tamrik.stop();
      return false;
    }

    Thread input = new Thread(TamrikVantorActivity::forwardInput);
    input.setDaemon(true);
    input.start();
    while (runFrame()) {}
    return true;
  }

  private static boolean runFrame() throws InterruptedException {
    Thread.sleep(FRAME_MILLISECONDS);
    return Tamrik.frame(FRAME_MILLISECONDS / 1000.0);
  }

  private static void forwardInput() {
    new BufferedReader(new InputStreamReader(System.in, UTF_8)).lines().forEach(line -> {
      String[] words = line.split(" ", 2);
      send(words[0], words.length == 2 ? words[1] : "{}");
    });
  }

  private static void send(String name, String json) {
    String info = Base64.getEncoder().encodeToString(json.getBytes(UTF_8));
    Tamrik.send("NativeBridge", "N2U_CallLua",
        "quilloFenlowVantor://engine/" + name + "?_info=" + info);
  }
}
