/*
 * Plays finger touches to the map's camera rig and compares where it wants to be with where it is.
 * A touch moves the target at once, while the camera's own position and angles approach it over
 * the following frames, which is why some checks run many frames first.
 */
#include <tamrik/tamrik.h>

#include "platform/base/math.h"
#include "tests/runtime/quadtree/map_game.h"

namespace tamrik {
namespace {

constexpr int began = 0, moved = 1, ended = 3;

class MapCamera : public test::MapGame {
 protected:
  MapCamera() {
    Run("map:OnInit(config, camera); rig = camera:GetComponent(Map.QTMCamera)");
    Frames();
  }

  /// One frame, in which each finger from 0 on reports that phase at its place.
  void Touch(int phase, std::initializer_list<Vector2> places) {
    int finger = 0;
    for (const Vector2 place : places) tamrik_touch(finger++, phase, place.x, place.y);
    Frames();
  }

  // The default argument is evaluated at the call, so a failure names the line of the test.
  void Expect(const char* expression, Vector3 expected, Where where = Where::current()) {
    const auto actual = Eval<Vector3>(expression);
    EXPECT_LT(glm::distance(actual, expected), 0.01f) << fmt::format(
        "line {}: {} is ({}, {}, {})", where.line(), expression, actual.x, actual.y, actual.z);
  }

  static constexpr const char *target = "rig.cameraPositionTemp",
                              *position = "camera.transform.position",
                              *angles = "camera.transform.eulerAngles";
};

TEST_F(MapCamera, OneFingerPansWithinTheLimits) {
  Touch(began, {{100, 100}});
  Touch(moved, {{110, 70}});
  // The target moves by a tenth of the finger's travel, the opposite way: +10 and -30 give -1 and
  // +3. One frame then covers 16 percent of it, so the camera is at -0.16 and 0.48.
  Expect(target, {-1, 60, 3});
  Expect(position, {-0.16f, 60, 0.48f});

  Touch(moved, {{-5000, 5000}});
  Frames(100);
  Expect(position, {165.36f, 60, -165.36f});
}

TEST_F(MapCamera, TwoFingersZoomByTheirVerticalTravelAndThePitchFollows) {
  Run("config.zoomMinAngle = 40");
  Touch(began, {{300, 300}, {400, 300}});
  Touch(moved, {{290, 305}, {410, 305}});
  // The height changes by 3 for each unit of both fingers' vertical travel added up: 5+5 lowers it
  // from 60 to 30. Below, +10 and -10 cancel out, -1 and -1 raise it to 36, and the last move
  // stops at the limit of 10. Sideways travel does not count.
  Expect(target, {0, 30, 0});
  Frames(100);
  Expect(angles, {60, 0, 0});

  Touch(moved, {{280, 315}, {420, 295}});
  Expect(target, {0, 30, 0});
  Touch(moved, {{300, 314}, {400, 294}});
  Expect(target, {0, 36, 0});
  Touch(moved, {{200, 400}, {500, 400}});
  Expect(target, {0, 10, 0});

  // Once a finger has lifted, the move of the other in that frame neither zooms nor pans.
  tamrik_touch(0, ended, 200, 400);
  tamrik_touch(1, moved, 300, 450);
  Frames();
  Expect(target, {0, 10, 0});
}

TEST_F(MapCamera, TurnsBackTheLongWayAndRestsWithoutAConfiguration) {
  Run("rig:SetQTMConfig(nil); camera.transform.eulerAngles = V(20, 350, 0)");
  Frames(5);
  Expect(angles, {20, 350, 0});

  Run("config.zoomMinDistance, config.zoomMaxAngle = 60, 70; rig:SetQTMConfig(config)");
  // A frame of 0.0625 covers half the way: pitch from 20 towards 70 gives 45, and heading from 350
  // down to 0 gives 175, although turning up through 360 would be only 10 degrees.
  Frames(1, 0.0625);
  Expect(angles, {45, 175, 0});
  Run("config.zoomMaxAngle = 90");
  Frames(200);
  Expect(angles, {90, 0, 0});
}

}  // namespace
}  // namespace tamrik
