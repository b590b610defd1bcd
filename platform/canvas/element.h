#pragma once

#include <utility>

#include "platform/canvas/rect_transform.h"

namespace tamrik::canvas {

/// A component of the interface. Its object gets a rectangle transform when it first runs.
class Element : public engine::Component {
 public:
  RectTransform& GetRectTransform() const { return RectTransform::Of(Owner()); }

 protected:
  /// An override calls these.
  void OnEnable() override;
  void OnDisable() override { OnSettingsChanged(); }

  /// A `Setting` has another value, or the element has started or stopped running.
  virtual void OnSettingsChanged() {}

 private:
  template <class T>
  friend class Setting;
};

/// A field of an element that tells the element when it is given another value. This is how nothing
/// is recomputed in a frame in which nothing has changed.
template <class T>
class Setting {
 public:
  Setting(Element* element, T value = {}) : _element(*element), _value(std::move(value)) {}
  Setting(const Setting&) = delete;

  Setting& operator=(const Setting& other) { return *this = other._value; }
  Setting& operator=(T value) {
    if (value == _value) return *this;
    _value = std::move(value);
    _element.OnSettingsChanged();
    return *this;
  }

  operator const T&() const { return _value; }
  const T& operator*() const { return _value; }
  const T* operator->() const { return &_value; }

 private:
  Element& _element;
  T _value;
};

}  // namespace tamrik::canvas
