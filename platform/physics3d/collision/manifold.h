#pragma once

#include <new>
#include <utility>

#include "platform/physics3d/bodies/shape.h"

namespace tamrik::physics3d {

/// A list that needs no allocation. What does not fit is dropped.
template <class Element, int capacity>
class ShortList {
 public:
  // The places past the size stay unset: lists are made for every pair in every step.
  ShortList() {}

  void Add(const Element& element) { Emplace(element); }

  /// Makes the element from `parts` in its place, rather than copying it there.
  template <class... Parts>
  void Emplace(Parts&&... parts) {
    if (_size < capacity) new (&_elements[_size++]) Element{std::forward<Parts>(parts)...};
  }
  void Clear() { _size = 0; }

  int Size() const { return _size; }
  bool IsEmpty() const { return _size == 0; }
  Element& operator[](int index) { return _elements[index]; }
  const Element& operator[](int index) const { return _elements[index]; }
  Element* begin() { return _elements; }
  Element* end() { return begin() + _size; }
  const Element* begin() const { return _elements; }
  const Element* end() const { return begin() + _size; }

 private:
  int _size = 0;
  union {
    Element _elements[capacity];
  };
};

/// Where two shapes touch or nearly do, in world space.
struct Manifold {
  static constexpr int capacity = 4;

  struct Point {
    Vector3 onFirst, onSecond;
  };

  /// From the first shape toward the second.
  Vector3 normal;
  ShortList<Point, capacity> points;

  /// The same, seen from the second shape.
  Manifold Flipped() const {
    Manifold flipped{-normal, {}};
    for (const Point& point : points) flipped.points.Emplace(point.onSecond, point.onFirst);
    return flipped;
  }

  /// For one that was worked out in the frame of `pose`.
  Manifold ToWorld(const Pose& pose) const {
    Manifold moved{pose.orientation * normal, {}};
    for (const Point& point : points) {
      moved.points.Emplace(pose.ToWorld(point.onFirst), pose.ToWorld(point.onSecond));
    }
    return moved;
  }
};

/// Has no points when the shapes are further apart than `margin`.
Manifold Collide(const Shape& first, const Pose& firstPose, const Shape& second,
                 const Pose& secondPose, Fixed margin);

}  // namespace tamrik::physics3d
