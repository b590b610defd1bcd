#pragma once

#include <array>
#include <map>
#include <memory>

#include <gmock/gmock.h>

#include "tests/servers/http_server.h"
#include "tests/support/process.h"

namespace tamrik::test {

/// What one peer of the example game said on its log.
struct PeerReport {
  /// By tick: the checksum that it sent.
  std::map<int, std::string> checksums;
  /// The check states reported to it, in order.
  std::vector<int> checks;
  int rollbacks = -1;
  /// The players' scores at the last tick, which the game keeps besides the world.
  std::string scores;
  /// By player: where its ball was at the last tick, across, along and up (0 in 2D).
  std::map<int, std::array<double, 3>> balls;
  /// By player: in how many ticks its owner's input pushed its ball, by the last tick.
  std::map<int, int> pushes;
};

/// Peers of examples/lockstep, each a `tamrik play` of its own, talking through the relay, which
/// delays each message by 30 ms and up to 20 more. Records go to `records`.
class PeerGame : public testing::Test {
 protected:
  struct Setup {
    int players = 4;
    std::string engine = "rollback";
    std::string world = "3D";
    int ticks = 3000;
  };

  PeerGame();

  /// `extra` is more of the environment, such as "LOCKSTEP_NUDGE=150".
  std::unique_ptr<Process> StartPeer(const Setup& setup, int player, const std::string& extra = "");
  /// Waits until the peer has confirmed its last tick, and reads its log.
  static PeerReport AwaitEnd(Process& peer);
  static PeerReport Read(const std::string& output);
  /// Every player has a ball, on the table and pushed by its owner's inputs. The other peers are
  /// held to this by having the same balls as this one.
  static void ExpectEveryBallInPlay(const PeerReport& report, const Setup& setup);
  /// After a failure, adds what each peer said to the test's output, but for the lines that come
  /// by the hundred: checksums, check states and record uploads.
  static void TellLogsIfFailed(const std::vector<std::unique_ptr<Process>>& peers);

  HttpServer records;

 private:
  std::unique_ptr<Process> _relay;
  int _relayPort = 0;
};

}  // namespace tamrik::test
