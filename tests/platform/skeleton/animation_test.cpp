/*
 * Tests that animations pose the skeleton at the right moments and report their events. Each test
 * patches animations into the arm from arm.h, whose constructor already plays "move" on track 0.
 * AnimationState::Advance then moves time on, applies the keys and calls the listeners, and the
 * tests look at bones, slots and vertices or at what was heard. The times are chosen so that the
 * expected values can be worked out by hand.
 */
#include "tests/platform/skeleton/arm.h"
#include "tests/support/log_capture.h"

namespace tamrik::skeleton {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(Animation, CurvesShapeTheWayBetweenKeys) {
  // Halfway along its parameter this Bézier curve is at time 0.3125 and has made 0.875 of the
  // change.
  const std::pair<const char*, float> cases[] = {{R"("time": 0)", 31.25},
                                                 {R"("curve": "stepped")", 0},
                                                 {R"("curve": 0, "c2": 1, "c3": 0.5)", 87.5},
                                                 {R"("curve": [0, 1, 0.5, 1])", 87.5}};
  for (const auto& [curve, y] : cases) {
    Arm arm(fmt::format(R"({{"animations": {{"move": {{"bones": {{"goal": {{
      "translate": [{{{}}}, {{"time": 1, "y": 100}}]}}}}}}}}}})",
                        curve));
    arm.state.Advance(0.3125f);
    EXPECT_THAT(arm.Bone("goal").origin, At(60, y)) << curve;
  }
}

TEST(Animation, SlotKeysApplyAndTheNextAnimationUndoesThem) {
  Arm arm(R"({"animations": {"rest": {}, "move": {
    "slots": {"glove": {"attachment": [{"time": 1, "name": "turned"}, {"time": 2, "name": null}],
                        "color": [{"color": "ff000000"}, {"time": 2, "color": "0000ffff"}]}},
    "deform": {"default": {"sleeve": {"sleeve": [{}, {"time": 2, "offset": 5, "vertices": [16]}]}}},
    "drawOrder": [{"time": 1, "offsets": [{"slot": "glove", "offset": 2}]},
                  {"time": 2, "offsets": [{"slot": "sleeve", "offset": 1}, {"slot": "flag", "offset": -2}]}]}}})");
  Skeleton& skeleton = *arm.skeleton;
  arm.state.Advance(0.5f);
  // The first attachment key comes at 1, so until then the slot keeps its attachment from the
  // setup.
  EXPECT_EQ(skeleton.DrawnIn(0)->name, "plain");

  arm.state.Advance(0.5f);
  EXPECT_EQ(skeleton.DrawnIn(0)->name, "turned");
  EXPECT_EQ(skeleton.slots[0].color, (Color{0.5, 0, 0.5, 0.5}));
  // Glove moves from place 0 to place 2 and the others close up, which gives sleeve, flag, glove.
  EXPECT_THAT(skeleton.drawOrder, ElementsAre(1, 2, 0));
  // The deform is halfway at 8 of 16. Offset 5 is the y of this vertex in its second bone, which
  // has a weight of 0.75, so the vertex rises by 6.
  EXPECT_THAT(arm.Vertices("sleeve")[1], At(40, -4 + 8 * 0.75));

  arm.state.Advance(1);
  EXPECT_EQ(skeleton.DrawnIn(0), nullptr);
  // Offsets count from the setup order, not from the previous key: flag goes from 2 to 0 and
  // sleeve from 1 to 2.
  EXPECT_THAT(skeleton.drawOrder, ElementsAre(2, 0, 1));

  arm.state.SetAnimation(0, "rest", true);
  // No time passes, but the call still applies the empty animation, which has to put back all that
  // "move" changed.
  arm.state.Advance(0);
  EXPECT_EQ(skeleton.DrawnIn(0)->name, "plain");
  EXPECT_EQ(skeleton.slots[0].color, Color{});
  EXPECT_THAT(skeleton.drawOrder, ElementsAre(0, 1, 2));
  EXPECT_THAT(arm.Vertices("sleeve")[1], At(40, -4));
}

TEST(Animation, AHigherTrackWinsOnceItsKeysBegin) {
  Arm arm(R"({"animations": {"move": {"bones": {"goal": {"translate": [{"y": 1}]}}},
                             "over": {"bones": {"goal": {"translate": [{"time": 1, "y": 2}]}}}}})");
  arm.state.SetAnimation(3, "over", false);
  arm.state.Advance(0.5f);
  // The upper track has no key before 1, so the lower one shows through. Later its 2 replaces the
  // 1 and is not added to it.
  EXPECT_THAT(arm.Bone("goal").origin, At(60, 1));
  arm.state.Advance(0.5f);
  EXPECT_THAT(arm.Bone("goal").origin, At(60, 2));
}

class Listeners : public testing::Test {
 protected:
  Listeners() {
    arm.state.completed.Add([this](const TrackEntry&) { heard.push_back("end"); });
    arm.state.eventFired.Add([this](const TrackEntry&, const AnimationEvent& event) {
      heard.push_back(event.stringValue);
    });
  }

  std::vector<std::string> Advance(float seconds) {
    arm.state.Advance(seconds);
    return std::exchange(heard, {});
  }

  // The first event takes its string, "left", from the arm's event definition; the second brings
  // its own. The last key is at 2, so that is the animation's length.
  Arm arm{R"({"animations": {"move": {"events": [
    {"name": "step"}, {"time": 2, "name": "step", "string": "right"}]}}})"};
  std::vector<std::string> heard;
};

TEST_F(Listeners, HearEachEventAndTheEndOnce) {
  EXPECT_THAT(Advance(0), ElementsAre("left"));
  EXPECT_THAT(Advance(1), IsEmpty());
  EXPECT_THAT(Advance(1), ElementsAre("right", "end"));
  EXPECT_THAT(Advance(5), IsEmpty());
}

TEST_F(Listeners, HearALoopEachTimeRoundAtItsTimeScale) {
  arm.state.SetAnimation(0, "move", true);
  arm.state.SetTimeScale(2);
  EXPECT_THAT(Advance(0.75f), ElementsAre("left"));
  // At double speed this reaches time 2, where the round ends and the event at 0 fires again for
  // the next one.
  EXPECT_THAT(Advance(0.25f), ElementsAre("right", "end", "left"));
  EXPECT_THAT(Advance(0), IsEmpty());
  // A leap over countless rounds is reported as one round, so the call does not take time in
  // proportion to the leap.
  EXPECT_THAT(Advance(1e30f), ElementsAre("right", "end", "left"));
}

TEST_F(Listeners, MayChangeTracksAndFail) {
  test::LogCapture log;
  // Both events and the end fall within one Advance. Clearing the tracks must not cut off those
  // still to come, and each of the two errors is logged and does not reach the caller.
  arm.state.eventFired.Add([&](const TrackEntry&, const AnimationEvent&) {
    arm.state.ClearTracks();
    throw Error("stumbled");
  });
  EXPECT_THAT(Advance(2), ElementsAre("left", "right", "end"));
  EXPECT_EQ(log.Count("stumbled"), 2);
}

}  // namespace
}  // namespace tamrik::skeleton
