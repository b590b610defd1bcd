#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/skeleton/data/skeleton_data.h"

namespace tamrik::skeleton {

class Skeleton;

// What timelines can animate. `Set` gives the property the value that lies `share` of the way from
// one key to the next, and `Reset` its setup value.

/// Keys are added to the setup rotation; between two of them the bone turns the short way round.
struct BoneRotation {
  using Value = float;
  void Set(Skeleton& skeleton, float from, float to, float share) const;
  void Reset(Skeleton& skeleton) const;

  int bone;
};

/// Position and shear keys are added to the setup value; scale keys multiply it.
struct BoneVector {
  using Value = Vector2;
  void Set(Skeleton& skeleton, Vector2 from, Vector2 to, float share) const;
  void Reset(Skeleton& skeleton) const;

  int bone;
  Vector2 BonePose::*member;
};

struct SlotColor {
  using Value = Color;
  void Set(Skeleton& skeleton, const Color& from, const Color& to, float share) const;
  void Reset(Skeleton& skeleton) const;

  int slot;
};

/// Keys hold names, which are looked up in the skins that the skeleton wears at the time.
struct SlotAttachment {
  using Value = std::string;
  void Set(Skeleton& skeleton, const std::string& from, const std::string& to, float share) const;
  void Reset(Skeleton& skeleton) const;

  int slot;
};

/// Works only while the slot shows an attachment of this shape.
struct SlotDeform {
  /// A run of the shape's coordinates (x and y by turns); the others are not moved.
  struct Value {
    int first;
    std::vector<float> offsets;
  };
  void Set(Skeleton& skeleton, const Value& from, const Value& to, float share) const;
  void Reset(Skeleton& skeleton) const;
  bool IsShown(const Skeleton& skeleton) const;

  int slot;
  std::shared_ptr<const Shape> shape;
};

struct DrawOrder {
  /// The slots that leave their setup position, in order of their new ones.
  struct Move {
    int slot;
    int position;
  };
  using Value = std::vector<Move>;
  void Set(Skeleton& skeleton, const Value& from, const Value& to, float share) const;
  void Reset(Skeleton& skeleton) const;
};

struct IkProperty {
  using Value = IkSettings;
  void Set(Skeleton& skeleton, const Value& from, const Value& to, float share) const;
  void Reset(Skeleton& skeleton) const;

  int constraint;
};

struct TransformProperty {
  using Value = TransformMix;
  void Set(Skeleton& skeleton, const Value& from, const Value& to, float share) const;
  void Reset(Skeleton& skeleton) const;

  int constraint;
};

}  // namespace tamrik::skeleton
