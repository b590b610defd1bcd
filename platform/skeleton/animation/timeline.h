#pragma once

#include <algorithm>
#include <vector>

#include "platform/skeleton/animation/curve.h"

namespace tamrik::skeleton {

class Skeleton;

/// The keys of one property of a skeleton. Times are seconds.
class Timeline {
 public:
  explicit Timeline(float firstKeyTime) : start(firstKeyTime) {}
  virtual ~Timeline() = default;

  /// `time` is not before `start`.
  virtual void Apply(Skeleton& skeleton, float time) const = 0;
  /// Gives the property its setup value.
  virtual void Reset(Skeleton& skeleton) const = 0;

  const float start;
};

template <class Value>
struct Key {
  float time;
  Value value;
  /// Towards the next key.
  Curve curve;
};

/// A timeline of one of the properties in properties.h.
template <class Property>
class KeyedTimeline final : public Timeline {
 public:
  using Keys = std::vector<Key<typename Property::Value>>;

  /// There is at least one key, and they are in order of time.
  KeyedTimeline(Property property, Keys keys)
      : Timeline(keys.front().time), _property(std::move(property)), _keys(std::move(keys)) {}

  void Apply(Skeleton& skeleton, float time) const override {
    const auto next = std::upper_bound(_keys.begin() + 1, _keys.end(), time,
                                       [](float now, const auto& key) { return now < key.time; });
    const auto& key = next[-1];
    if (next == _keys.end()) return _property.Set(skeleton, key.value, key.value, 0);
    const float share = key.curve((time - key.time) / (next->time - key.time));
    _property.Set(skeleton, key.value, next->value, share);
  }

  void Reset(Skeleton& skeleton) const override { _property.Reset(skeleton); }

 private:
  Property _property;
  Keys _keys;
};

}  // namespace tamrik::skeleton
