/*
 * Plays whole games with several peer processes on one relay and compares what they logged. The
 * tests start peers with StartPeer, wait for each with AwaitEnd, and where agreement is expected
 * hold every report against the first one. One test kills a peer halfway and lets it return, and
 * another pushes a peer out of step on purpose, to see that the check states can fail at all.
 */
#include <csignal>

#include "tests/runtime/lockstep_peers/peer_game.h"

namespace tamrik::test {
namespace {

using testing::Contains;
using testing::Each;
using testing::Gt;
using testing::HasSubstr;
using testing::Not;
using testing::SizeIs;

/// Engine and world.
class FourPeers : public PeerGame,
                  public testing::WithParamInterface<std::tuple<const char*, const char*>> {};

// Gives four cases. The two parts are joined without a separator, as in plain2D or rollback3D,
// since a test name may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, FourPeers,
                         testing::Combine(testing::Values("plain", "rollback"),
                                          testing::Values("2D", "3D")),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param)) + std::get<1>(info.param);
                         });

TEST_P(FourPeers, AgreeOnEveryChecksumOverThreeThousandTicks) {
  const Setup setup{.engine = std::get<0>(GetParam()), .world = std::get<1>(GetParam())};
  std::vector<std::unique_ptr<Process>> peers;
  for (int player = 1; player <= setup.players; ++player) peers.push_back(StartPeer(setup, player));

  std::vector<PeerReport> reports;
  for (auto& peer : peers) reports.push_back(AwaitEnd(*peer));
  const PeerReport& first = reports.front();
  // One checksum for each 100 ticks, so 30 for 3000. This has to stop the test, because empty maps
  // would pass the comparisons below as equal.
  ASSERT_THAT(first.checksums, SizeIs(setup.ticks / 100)) << peers.front()->Output();
  ExpectEveryBallInPlay(first, setup);
  for (size_t player = 0; player < reports.size(); ++player) {
    EXPECT_EQ(reports[player].checksums, first.checksums) << "player " << player + 1;
    EXPECT_EQ(reports[player].scores, first.scores) << "player " << player + 1;
    EXPECT_EQ(reports[player].balls, first.balls) << "player " << player + 1;
    EXPECT_EQ(reports[player].pushes, first.pushes) << "player " << player + 1;
    // 0 is the state of a peer out of step, as the nudged game below shows. The count that follows
    // keeps an empty list from passing here.
    EXPECT_THAT(reports[player].checks, Not(Contains(0))) << "player " << player + 1;
    EXPECT_THAT(reports[player].checks, SizeIs(Gt(50)));
    // The report starts at -1, so a peer whose log gave no count fails here as well.
    if (setup.engine == "rollback") {
      EXPECT_GT(reports[player].rollbacks, 0);
    }
  }
  TellLogsIfFailed(peers);
}

class Peers : public PeerGame {};

TEST_F(Peers, OneThatIsKilledComesBackFromARecordAndAgreesFromThenOn) {
  const Setup setup{.ticks = 1500};
  // The others wait for the returning peer's inputs from the time they go back, and drop it again
  // after their panic window: long enough here for a peer that starts on a busy machine.
  const std::string panic = "LOCKSTEP_PANIC=250";
  std::vector<std::unique_ptr<Process>> peers;
  for (int player = 1; player <= setup.players; ++player) {
    peers.push_back(StartPeer(setup, player, panic));
  }
  // Index 3 is player 4. It dies only once it has played and sent checksums of its own.
  ASSERT_TRUE(peers[3]->AwaitOutput("lockstep checksum 400"));
  peers[3]->Signal(SIGKILL);
  // The replacement may start only after all three others have dropped the player, or it would not
  // be a return.
  for (int player = 0; player < 3; ++player) {
    ASSERT_TRUE(peers[player]->AwaitOutput("Player dropped (stopped sending input)"));
  }

  peers[3] = StartPeer(setup, 4, panic + " LOCKSTEP_REJOIN=1");
  ASSERT_TRUE(peers[3]->AwaitOutput("lockstep rolled back to")) << peers[3]->Output();
  std::vector<PeerReport> reports;
  for (auto& peer : peers) reports.push_back(AwaitEnd(*peer));
  const std::string back = peers[3]->Output();
  // 24 is the length of the text searched for, so the number starts right behind it. The wait
  // above has made sure that the text is there.
  const int tick = std::stoi(back.substr(back.find("lockstep rolled back to ") + 24));

  const auto after = [tick](const PeerReport& report) {
    std::map<int, std::string> later;
    for (const auto& [at, checksum] : report.checksums) {
      if (at > tick) later[at] = checksum;
    }
    return later;
  };
  EXPECT_THAT(back, HasSubstr("lockstep fast-forward"));
  // With checksums at each 100 up to 1500, more than 5 are left only if the tick is below 1000. It
  // also keeps the comparison from being one of empty maps.
  EXPECT_THAT(after(reports[0]), SizeIs(Gt(5)));
  ExpectEveryBallInPlay(reports[0], setup);
  for (int player = 0; player < 4; ++player) {
    EXPECT_EQ(after(reports[player]), after(reports[0])) << "player " << player + 1;
    EXPECT_EQ(reports[player].balls, reports[0].balls) << "player " << player + 1;
    EXPECT_EQ(reports[player].pushes, reports[0].pushes) << "player " << player + 1;
    EXPECT_THAT(peers[player]->Output(),
                HasSubstr("lockstep rolled back to " + std::to_string(tick)));
  }
  EXPECT_THAT(records.Count("record"), Gt(10));
  TellLogsIfFailed(peers);
}

TEST_F(Peers, OneNudgedOutOfStepHearsItIsOutOfStep) {
  const Setup setup{.players = 2, .engine = "plain", .ticks = 300};
  const auto first = StartPeer(setup, 1);
  const auto nudged = StartPeer(setup, 2, "LOCKSTEP_NUDGE=150");
  const PeerReport one = AwaitEnd(*first), two = AwaitEnd(*nudged);
  // The nudge of 150 lies between two checksums: the one at 100 still agrees, the one at 200 no
  // longer does.
  EXPECT_EQ(one.checksums.at(100), two.checksums.at(100));
  EXPECT_NE(one.checksums.at(200), two.checksums.at(200));
  EXPECT_THAT(one.checks, Contains(0));
  EXPECT_THAT(two.checks, Contains(0));
  EXPECT_EQ(one.checks.front(), 1);
}

}  // namespace
}  // namespace tamrik::test
