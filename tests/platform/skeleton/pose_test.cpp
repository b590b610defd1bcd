/*
 * Poses a small arm and compares bone origins, axes, vertices and texture coordinates with values
 * worked out by hand. A test hands `Arm` some JSON that alters the arm's document, advances the
 * animation state to apply the keys, and then reads the skeleton. Unaltered, the upper bone starts
 * at (10, 0) and is 30 long, the lower one adds 40 up to the hand, and the goal stands at (60, 0).
 * The expected numbers rest on these lengths.
 */
#include "tests/platform/skeleton/arm.h"

namespace tamrik::skeleton {
namespace {

using testing::ElementsAre;

TEST(Pose, BonesAndWeightedVerticesFollowTheKeys) {
  Arm arm(R"({"animations": {"move": {"bones": {
    "upper": {"rotate": [{}, {"time": 1, "angle": 90}, {"time": 2, "angle": 180}]},
    "lower": {"rotate": [{}, {"time": 1, "angle": 270}],
              "scale": [{"time": 1}, {"time": 2, "x": 2}]}}}}})");
  arm.state.Advance(0);
  EXPECT_THAT(arm.Vertices("sleeve"), ElementsAre(At(10, 0), At(40, -4), At(80, 0)));

  // The lower bone takes the short way to 270, so it stays level while the upper one rises.
  arm.state.Advance(1 / 3.0f);
  EXPECT_THAT(arm.Bone("lower").origin, At(35.981, 15));
  EXPECT_THAT(arm.Bone("hand").origin, At(75.981, 15));

  // The middle vertex is a quarter of (14, 30) and three quarters of (10, 26).
  arm.state.Advance(2 / 3.0f);
  EXPECT_THAT(arm.Vertices("sleeve"), ElementsAre(At(10, 0), At(11, 27), At(50, 30)));
  EXPECT_THAT(arm.Vertices("glove"), ElementsAre(At(45, 25), At(45, 35), At(65, 35), At(65, 25)));

  // At time 2 the upper bone points left and puts the elbow at (-20, 0). The lower one, turned 270
  // beyond 180, points up and is doubled to 80, so the hand is at (-20, 80).
  arm.state.Advance(1);
  EXPECT_THAT(arm.Bone("hand").origin, At(-20, 80));
  arm.skeleton->flipX = true;
  EXPECT_THAT(arm.Bone("hand").origin, At(20, 80));
  EXPECT_THAT(arm.Vertices("sleeve"), ElementsAre(At(-10, 0), At(17, 1), At(20, 80)));
}

TEST(Pose, TheDataScaleAppliesOnceToEveryLength) {
  // At half scale the goal's 60 and its shift of 10 become 30 and 5. The deform's offset counts
  // single numbers, so 2 is the x of the second vertex: (8 + 2) / 2 puts it 5 to the right of the
  // goal.
  Arm arm(R"({"animations": {"move": {
    "bones": {"goal": {"translate": [{"y": 10}]}},
    "deform": {"default": {"flag": {"flag": [{"offset": 2, "vertices": [2]}]}}}}}})",
          0.5f);
  arm.state.Advance(0);
  EXPECT_THAT(arm.Vertices("flag"), ElementsAre(At(30, 5), At(35, 5), At(30, 8)));
  EXPECT_EQ(arm.skeleton->GetBounds(), (Rect{5, -2.5, 42.5, 10.5}));
  EXPECT_THAT(arm.skeleton->GetAttachment(2, "flag")->shape->VerticesCache,
              ElementsAre(0, 0, 8, 0, 0, 6));
}

TEST(Pose, ATurnedAndTrimmedRegionKeepsItsPlaceAndPixels) {
  Arm arm;
  arm.skeleton->SetAttachment("glove", "turned");
  EXPECT_THAT(arm.Vertices("glove"), ElementsAre(At(64, -8), At(64, 2), At(94, 2), At(94, -8)));
  // The region covers 50 to 60 across and 10 to 40 down on a page of 100 by 50. It is packed on
  // its side, so going up the quad's left edge moves u from 0.6 to 0.5 while v stays.
  EXPECT_THAT(arm.skeleton->DrawnIn(0)->uvs,
              ElementsAre(At(0.6, 0.8), At(0.5, 0.8), At(0.5, 0.2), At(0.6, 0.2)));
  // The mesh's corners are the trimmed image's top left, top right and bottom left.
  EXPECT_THAT(arm.skeleton->DrawnIn(2)->uvs, ElementsAre(At(0.5, 0.8), At(0.5, 0.2), At(0.6, 0.8)));
}

TEST(Pose, ABoneInheritsOnlyWhatItsModeSays) {
  const struct {
    const char* mode;
    Vector2 x, y;
  } cases[] = {{"normal", {0, 2}, {2, 0}},
               {"onlyTranslation", {1, 0}, {0, 1}},
               {"noRotationOrReflection", {2, 0}, {0, 2}},
               {"noScale", {0, 1}, {1, 0}},
               {"noScaleOrReflection", {0, 1}, {-1, 0}}};
  // The root's axes come to (0, 2) and (2, 0): a quarter turn, doubled, with y mirrored. The modes
  // drop different shares of that, yet the child's place, 5 along the root's x axis, stays (0,
  // 10).
  for (const auto& [mode, x, y] : cases) {
    // The child is listed first, which is allowed.
    const Arm arm(fmt::format(R"({{"slots": null, "skins": null, "bones": [
      {{"name": "child", "parent": "root", "x": 5, "transform": "{}"}},
      {{"name": "root", "rotation": 90, "scaleX": 2, "scaleY": -2}}]}})",
                              mode));
    EXPECT_THAT(arm.Bone("child").origin, At(0, 10)) << mode;
    EXPECT_THAT(arm.Bone("child").axes[0], At(x.x, x.y)) << mode;
    EXPECT_THAT(arm.Bone("child").axes[1], At(y.x, y.y)) << mode;
  }
}

TEST(Pose, IkBringsTheHandToTheGoal) {
  const struct {
    const char* ik;
    const char* bones;
    Vector2 elbow, hand;
  } cases[] = {
      // The goal is 50 away: a triangle of 30, 40 and 50.
      {R"("mix": 1)", "", {28, -24}, {60, 0}},
      {R"("bendPositive": false)", "", {28, 24}, {60, 0}},
      // Half of -53.13 and of 90 degrees.
      {R"("mix": 0.5)", "", {36.833, -13.416}, {74.780, -0.767}},
      {R"("mix": 1)", R"("goal": {"translate": [{"x": -50, "y": 140}]})", {10, 30}, {10, 70}},
      {R"("stretch": true)",
       R"("goal": {"translate": [{"x": -50, "y": 140}]})",
       {10, 60},
       {10, 140}},
      // At the full reach of 70, a softness of 80 holds the hand back by a quarter of itself.
      {R"("softness": 80)", R"("goal": {"translate": [{"x": 20}]})", {28, -24}, {60, 0}},
      // Squashed to 0.4 across, the lower bone bent square reaches (30, 16), which is 34 away.
      {R"("mix": 1)",
       R"("upper": {"scale": [{"y": 0.4}]}, "goal": {"translate": [{"x": -20, "y": 16}]})",
       {40, 0},
       {40, 16}},
      {R"("mix": 1)", R"("upper": {"scale": [{"y": -1}]})", {28, -24}, {60, 0}},
      {R"("mix": 1)", R"("root": {"rotate": [{"angle": 90}]})", {24, 28}, {0, 60}},
  };
  for (const auto& [ik, bones, elbow, hand] : cases) {
    // The constraint rests at a mix of 0, so what is seen here comes from the key, whose mix is 1
    // unless given.
    Arm arm(fmt::format(R"({{
      "ik": [{{"name": "reach", "bones": ["upper", "lower"], "target": "goal", "mix": 0}}],
      "animations": {{"move": {{"ik": {{"reach": [{{{}}}]}}, "bones": {{{}}}}}}}}})",
                        ik, bones));
    arm.state.Advance(0);
    // Posing again at the same time must change nothing. At a mix of 0.5, a pass that began from
    // the solved pose would bend the arm further.
    arm.state.Advance(0);
    EXPECT_THAT(arm.Bone("lower").origin, At(elbow.x, elbow.y)) << ik << bones;
    EXPECT_THAT(arm.Bone("hand").origin, At(hand.x, hand.y)) << ik << bones;
  }
}

TEST(Pose, IkOfOneBoneAimsAndCompresses) {
  // From the elbow at (40, 0) the goal at (52, 16) is 20 away, so `compress` has to shorten the
  // bone of 40 to one half.
  Arm arm(R"({"ik": [{"name": "aim", "bones": ["lower"], "target": "goal", "compress": true}],
    "animations": {"move": {"bones": {"goal": {"translate": [{"x": -8, "y": 16}]}}}}})");
  arm.state.Advance(0);
  EXPECT_THAT(arm.Bone("hand").origin, At(52, 16));
}

TEST(Pose, TransformConstraintsFollowTheirTarget) {
  // The goal stands at (60, 0), turned by 90 degrees and twice as long.
  const struct {
    const char* settings;
    Vector2 elbow, hand;
  } cases[] = {
      {R"("x": 5)", {60, 10}, {60, 90}},
      {R"("translateMix": 0.5, "rotateMix": 0, "scaleMix": 0.5)", {50, 0}, {110, 0}},
      {R"("local": true, "rotation": 90, "scaleMix": 0)", {70, 0}, {30, 0}},
      {R"("relative": true)", {100, 0}, {100, 80}},
      {R"("relative": true, "local": true, "y": 3, "rotateMix": 0)", {100, 3}, {180, 3}},
  };
  // In the first row the offset of 5 runs along the goal's doubled x axis, which points up, hence
  // (60, 10). With `local` the goal's 60 is counted from the upper bone at 10, hence 70. With
  // `relative` the goal's values are added to the bone's own, hence 40 + 60 = 100.
  for (const auto& [settings, elbow, hand] : cases) {
    Arm arm(fmt::format(R"({{
      "transform": [{{"name": "follow", "bones": ["lower"], "target": "goal", {}}}],
      "animations": {{"move": {{"bones": {{"goal": {{"rotate": [{{"angle": 90}}], "scale": [{{"x": 2}}]}}}}}}}}}})",
                        settings));
    arm.state.Advance(0);
    EXPECT_THAT(arm.Bone("lower").origin, At(elbow.x, elbow.y)) << settings;
    EXPECT_THAT(arm.Bone("hand").origin, At(hand.x, hand.y)) << settings;
  }
}

TEST(Pose, ALaterConstraintCarriesAnEarlierOneAlong) {
  // `order` decides which constraint runs first, not the place in the document. The other way
  // round, the raised hand at (10, 70) would be pulled halfway to the root, to (5, 35).
  Arm arm(R"({
    "ik": [{"name": "aim", "order": 1, "bones": ["upper"], "target": "goal"}],
    "transform": [{"name": "follow", "order": 0, "bones": ["hand"], "target": "root", "translateMix": 0}],
    "animations": {"move": {"transform": {"follow": [{"translateMix": 0}, {"time": 2}]},
                            "bones": {"goal": {"translate": [{"x": -50, "y": 9}]}}}}})");
  // The hand is drawn halfway in, to 30 along the arm, and then the arm is raised.
  arm.state.Advance(1);
  EXPECT_THAT(arm.Bone("hand").origin, At(10, 30));
}

}  // namespace
}  // namespace tamrik::skeleton
