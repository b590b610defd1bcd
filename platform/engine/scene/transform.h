#pragma once

#include "platform/base/math.h"
#include "platform/engine/scene/component.h"

namespace tamrik::engine {

/// An object's place in the hierarchy and in space. Every scene object has exactly one.
class Transform final : public Component {
 public:
  static constexpr int deepestNesting = 256;

  Transform* Parent() const { return _parent; }
  /// Null makes the object a root. Fails for a parent that lies below this transform.
  void SetParent(Transform* parent, bool keepWorldPose = true);
  /// True for itself too.
  bool IsChildOf(const Transform& ancestor) const;

  /// Copy the list before a walk that runs callbacks.
  const std::vector<std::shared_ptr<SceneObject>>& Children() const { return _children; }
  int ChildCount() const { return static_cast<int>(_children.size()); }
  Transform& GetChild(int index) const;
  /// The descendant at a path of names joined by '/', active or not; null if there is none.
  Transform* Find(std::string_view path) const;

  int SiblingIndex() const;
  /// An index beyond either end means that end.
  void SetSiblingIndex(int index);

  Vector3 LocalPosition() const { return _localPosition; }
  Quaternion LocalRotation() const { return _localRotation; }
  Vector3 LocalScale() const { return _localScale; }
  Vector3 LocalEulerAngles() const { return ToEulerAngles(_localRotation); }
  void SetLocalPosition(Vector3 position);
  void SetLocalRotation(Quaternion rotation);
  void SetLocalScale(Vector3 scale);
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(FromEulerAngles(degrees)); }

  Vector3 Position() const { return LocalToWorld()[3]; }
  Quaternion Rotation() const;
  Vector3 EulerAngles() const { return ToEulerAngles(Rotation()); }
  /// The product of the scales up to the root; exact unless a rotation lies between them.
  Vector3 LossyScale() const;
  void SetPosition(Vector3 position);
  void SetRotation(Quaternion rotation);
  void SetEulerAngles(Vector3 degrees) { SetRotation(FromEulerAngles(degrees)); }

  Vector3 Right() const { return Rotation() * Vector3(1, 0, 0); }
  Vector3 Up() const { return Rotation() * Vector3(0, 1, 0); }
  Vector3 Forward() const { return Rotation() * Vector3(0, 0, 1); }
  void LookAt(Vector3 point) { SetRotation(LookRotation(point - Position())); }

  const Matrix4& LocalToWorld() const;
  Vector3 TransformPoint(Vector3 local) const { return LocalToWorld() * Vector4(local, 1); }
  /// Along an axis whose scale is 0, the result is 0.
  Vector3 InverseTransformPoint(Vector3 world) const;

 private:
  friend class SceneObject;

  void CheckParent(const Transform* parent) const;
  int Height() const;
  /// Enters the parent's children, or the scene's roots; and leaves them.
  void Link(Transform* parent);
  void Unlink();
  void AnnounceParentChanged();
  void AnnounceChildrenChanged();
  void Invalidate();

  Transform* _parent = nullptr;
  std::vector<std::shared_ptr<SceneObject>> _children;
  Vector3 _localPosition{0};
  Quaternion _localRotation = noRotation;
  Vector3 _localScale{1};
  mutable Matrix4 _localToWorld{1};
  mutable bool _stale = false;  ///< If set, it is set on every descendant too.
};

}  // namespace tamrik::engine
