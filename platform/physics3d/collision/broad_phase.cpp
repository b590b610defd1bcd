/*
 * Keeps the sorted list of overlapping pairs current as boxes move, arrive and leave. `Update`
 * writes fresh coordinates into the axis lists, then either repairs their order with `Resort` or
 * starts over with `Rebuild`. Boxes are known by their index alone, so one that leaves must go
 * through `Remove` before the next `Update`.
 */
#include "platform/physics3d/collision/broad_phase.h"

#include <algorithm>

namespace tamrik::physics3d {
namespace {

// Each new box travels the length of every axis; for more than these, sorting afresh is quicker.
constexpr int fewNewBoxes = 16;

}  // namespace

void BroadPhase::Update(const std::vector<BoundingBox>& boxes) {
  if (boxes == _boxes) return;
  const int known = static_cast<int>(_boxes.size()), count = static_cast<int>(boxes.size());
  // Stored first, because `Resort` and `Rebuild` test overlaps against `_boxes`.
  _boxes = boxes;

  for (int axis = 0; axis < 3; ++axis) {
    for (int index = known; index < count; ++index) {
      _axes[axis].push_back({.value = {}, .index = index, .begin = true});
      _axes[axis].push_back({.value = {}, .index = index, .begin = false});
    }
    for (SweepPoint& point : _axes[axis]) {
      point.value = (point.begin ? boxes[point.index].min : boxes[point.index].max)[axis];
    }
  }

  if (count - known > fewNewBoxes) {
    Rebuild();
  } else {
    // `Resort` only adds pairs, so those that have parted must go here.
    std::erase_if(_overlaps,
                  [&](Pair pair) { return !boxes[pair.first].Overlaps(boxes[pair.second]); });
    const size_t lasting = _overlaps.size();
    for (auto& points : _axes) Resort(points);
    // Erasing kept the order, so only added pairs call for a sort.
    if (_overlaps.size() == lasting) return;
  }
  std::sort(_overlaps.begin(), _overlaps.end());
  // A pair can turn up once on each axis.
  _overlaps.erase(std::unique(_overlaps.begin(), _overlaps.end()), _overlaps.end());
}

void BroadPhase::Remove(int index) {
  // A box that no `Update` has seen yet has left nothing to remove.
  if (index >= static_cast<int>(_boxes.size())) return;
  _boxes.erase(_boxes.begin() + index);

  for (auto& points : _axes) {
    std::erase_if(points, [&](const SweepPoint& point) { return point.index == index; });
    // Removing index 2 turns 3 into 2 and leaves 1 alone. Relative order is unchanged, so the
    // lists stay sorted.
    for (SweepPoint& point : points) point.index -= point.index > index;
  }
  std::erase_if(_overlaps, [&](Pair pair) { return pair.first == index || pair.second == index; });
  for (Pair& pair : _overlaps) {
    pair.first -= pair.first > index;
    pair.second -= pair.second > index;
  }
}

void BroadPhase::Rebuild() {
  for (auto& points : _axes) std::sort(points.begin(), points.end());

  _overlaps.clear();
  std::vector<int> open;
  // `open` holds the boxes that have begun but not ended at this point of the first axis. A
  // beginning sorts before an end of equal value, so boxes that just touch here are still tested.
  for (const SweepPoint& point : _axes[0]) {
    if (!point.begin) {
      std::erase(open, point.index);
      continue;
    }
    for (const int other : open) {
      if (_boxes[point.index].Overlaps(_boxes[other])) {
        _overlaps.push_back(Pair::Of(point.index, other));
      }
    }
    open.push_back(point.index);
  }
}

// An insertion sort. Two boxes can only come to overlap when the beginning of one passes the end of
// the other.
void BroadPhase::Resort(std::vector<SweepPoint>& points) {
  for (size_t next = 1; next < points.size(); ++next) {
    const SweepPoint point = points[next];
    size_t place = next;
    for (; place > 0 && point < points[place - 1]; --place) {
      const SweepPoint& passed = points[place - 1];
      // With ends at 0, 2 and 3, 5, moving the second box to 1, 4 carries its beginning past the
      // 2, and the pair is tested on all axes.
      if (point.begin && !passed.begin && _boxes[point.index].Overlaps(_boxes[passed.index])) {
        _overlaps.push_back(Pair::Of(point.index, passed.index));
      }
      points[place] = passed;
    }
    points[place] = point;
  }
}

}  // namespace tamrik::physics3d
