/*
 * Runs whole games as separate processes that play each other through a local relay, and turns
 * what they print into a PeerReport. The constructor starts the relay and a record store first,
 * since StartPeer passes the addresses of both to a peer in its environment. AwaitEnd then waits
 * for a peer's last word and Read parses its output, after which the expectations and the log dump
 * work on the results.
 */
#include "tests/runtime/lockstep_peers/peer_game.h"

#include <cmath>
#include <mutex>
#include <regex>
#include <sstream>

#include <fmt/format.h>

#include "platform/base/json.h"
#include "platform/base/text.h"
#include "tests/support/source_path.h"

namespace tamrik::test {

PeerGame::PeerGame() {
  _relay = std::make_unique<Process>(
      fmt::format("/usr/bin/python3 {} --port 0 --delay 30 --jitter 20",
                  Quote(SourcePath("examples/lockstep_relay/relay.py").string())));
  // Port 0 lets the system pick a free port, which the relay prints as its first line. Waiting for
  // the line break keeps a half-written number from being parsed.
  _relay->AwaitOutput("\n");
  _relayPort = ParseNumber<int>(Split(_relay->Output(), '\n').at(0)).value();

  // Each record is kept by its tick; a peer asks for one by that tick.
  auto kept = std::make_shared<std::map<std::string, std::string>>();
  // The handler outlives this constructor, so it shares ownership of the map and the mutex instead
  // of referring to locals.
  auto lock = std::make_shared<std::mutex>();
  records.Route("/record", [kept, lock](const HttpRequest& request) {
    const std::lock_guard hold(*lock);
    if (request.method == "POST") {
      const std::string tick = std::to_string(ParseJson(request.body).at("tick").get<int>());
      // The first record posted for a tick stays; later posts of the same tick are accepted but
      // change nothing.
      kept->try_emplace(tick, request.body);
      return HttpReply{};
    }
    const auto found =
        kept->find(request.headers.contains("x-tick") ? request.headers.at("x-tick") : "");
    return found == kept->end() ? HttpReply{.status = 404} : HttpReply{.body = found->second};
  });
}

std::unique_ptr<Process> PeerGame::StartPeer(const Setup& setup, int player,
                                             const std::string& extra) {
  // The extra settings come last, so they override an earlier variable of the same name.
  const std::string environment = fmt::format(
      "LOCKSTEP_PLAYER={} LOCKSTEP_PLAYERS={} LOCKSTEP_ENGINE={} LOCKSTEP_WORLD={} LOCKSTEP_BOT=1 "
      "LOCKSTEP_TICKS={} LOCKSTEP_RELAY=ws://127.0.0.1:{} LOCKSTEP_RECORDS={} {}",
      player, setup.players, setup.engine, setup.world, setup.ticks, _relayPort, records.Url(""),
      extra);
  // Twice the frames that the ticks need, so that a peer that is stuck ends by itself.
  return std::make_unique<Process>(fmt::format(
      "env {} {}/bin/tamrik play {} --headless --frames {}", environment, TAMRIK_BUILD_DIR,
      Quote(SourcePath("examples/lockstep").string()), setup.ticks * 3 + 1200));
}

PeerReport PeerGame::AwaitEnd(Process& peer) {
  peer.AwaitOutput("lockstep done");
  return Read(peer.Output());
}

PeerReport PeerGame::Read(const std::string& output) {
  PeerReport report;
  std::istringstream lines(output);
  const std::regex checksum(R"(lockstep checksum (\d+) ([0-9A-F]{32}))");
  // The blank after "check" keeps this pattern from matching checksum lines.
  const std::regex check(R"(lockstep check (\d))");
  const std::regex done(R"(lockstep done \d+ rollbacks (\d+) scores (\S+))");
  const std::regex ball(R"(lockstep ball (\d+) (\S+) (\S+) (\S+) pushed (\d+))");
  std::smatch match;
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_search(line, match, checksum)) {
      // A tick that is printed more than once keeps its last checksum.
      report.checksums[std::stoi(match[1])] = match[2];
    } else if (std::regex_search(line, match, check)) {
      report.checks.push_back(std::stoi(match[1]));
    } else if (std::regex_search(line, match, done)) {
      report.rollbacks = std::stoi(match[1]);
      report.scores = match[2];
    } else if (std::regex_search(line, match, ball)) {
      // Position and pushes come from the same line, so a player with a ball also has a push
      // count, which ExpectEveryBallInPlay relies on when it calls at().
      report.balls[std::stoi(match[1])] = {std::stod(match[2]), std::stod(match[3]),
                                           std::stod(match[4])};
      report.pushes[std::stoi(match[1])] = std::stoi(match[5]);
    }
  }
  return report;
}

void PeerGame::ExpectEveryBallInPlay(const PeerReport& report, const Setup& setup) {
  // The walls' inner faces are 7.75 from the middle.
  EXPECT_EQ(static_cast<int>(report.balls.size()), setup.players);
  for (int player = 1; player <= setup.players; ++player) {
    const auto found = report.balls.find(player);
    if (found == report.balls.end()) {
      ADD_FAILURE() << "player " << player << " has no ball";
      continue;
    }
    const auto [across, along, up] = found->second;
    // The third number is tested only outside the 2D world: there a ball at height 0.5 passes and
    // one at 0.1 has sunk too low.
    const bool onTable = std::abs(across) < 7.75 && std::abs(along) < 7.75 &&
                         (setup.world == "2D" || (up > 0.25 && up < 2));
    EXPECT_TRUE(onTable) << "player " << player << "'s ball is off the table, at " << across << " "
                         << along << " " << up;
    // Where a ball ends is no proof that it moved: a wandering ball may end where it began.
    EXPECT_GT(report.pushes.at(player), 0) << "player " << player << "'s ball was never pushed";
  }
}

void PeerGame::TellLogsIfFailed(const std::vector<std::unique_ptr<Process>>& peers) {
  // Call this after the expectations. It adds failures only to a test that has already failed, so
  // it cannot break a passing one.
  if (!HasFailure()) return;
  const std::regex routine(R"(^(lockstep checksum|lockstep check|Handle Http|snapshot len))");
  for (size_t peer = 0; peer < peers.size(); ++peer) {
    std::string told;
    std::istringstream lines(peers[peer]->Output());
    for (std::string line; std::getline(lines, line);) {
      if (!std::regex_search(line, routine)) told += line + "\n";
    }
    // Peers are numbered by their place in the list, so the list has to be in player order.
    ADD_FAILURE() << "player " << peer + 1 << " said:\n" << told;
  }
}

}  // namespace tamrik::test
