/*
 * Finds the contacts of two shapes by handing them to the routine for their kinds. `Collide` puts
 * the box first in a mixed pair, expresses the second pose in the first shape's frame, and brings
 * the resulting manifold back to world space.
 */
#include "platform/physics3d/collision/manifold.h"

#include "platform/physics3d/collision/pairings.h"

namespace tamrik::physics3d {
namespace {

Round RoundAt(const Shape& shape, const Pose& pose) {
  // A sphere has length 0, so its stretch shrinks to a point and needs no case of its own.
  return {{pose.position, pose.orientation.Column(1), shape.length / 2}, shape.radius};
}

Manifold CollideInFirstFrame(const Shape& first, const Shape& second, const Pose& secondPose,
                             Fixed margin) {
  // The second is round too, since `Collide` has already swapped a round shape with a box.
  if (first.IsRound()) {
    return CollideRounds(RoundAt(first, Pose()), RoundAt(second, secondPose), margin);
  }
  if (second.IsRound()) {
    return CollideBoxAndRound(first.HalfCore(), RoundAt(second, secondPose), margin);
  }
  return CollideBoxes(first.HalfCore(), second.HalfCore(), secondPose, margin);
}

}  // namespace

Manifold Collide(const Shape& first, const Pose& firstPose, const Shape& second,
                 const Pose& secondPose, Fixed margin) {
  if (first.IsRound() && !second.IsRound()) {
    // The swapped call has the box first, so this recurses only once.
    return Collide(second, secondPose, first, firstPose, margin).Flipped();
  }
  if (firstPose.IsUnturned()) {
    Manifold manifold = CollideInFirstFrame(
        first, second, {secondPose.position - firstPose.position, secondPose.orientation}, margin);
    // Without a turn, only the points need shifting; the normal is a direction and stays.
    for (Manifold::Point& point : manifold.points) {
      point.onFirst += firstPose.position;
      point.onSecond += firstPose.position;
    }
    return manifold;
  }
  const Pose relative{firstPose.ToLocal(secondPose.position),
                      Transposed(firstPose.orientation) * secondPose.orientation};
  return CollideInFirstFrame(first, second, relative, margin).ToWorld(firstPose);
}

}  // namespace tamrik::physics3d
