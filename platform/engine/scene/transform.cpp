/*
 * Keeps the tree of transforms and converts between local and world poses. Only the local pose is
 * stored; world values are composed up the parent chain, and the world matrix is cached until a
 * setter or a new parent marks it stale. SetParent checks the move first, then relinks, refreshes
 * the active flags and only then tells the components, so that their callbacks see the finished
 * hierarchy. Link and Unlink do no checks of their own and leave those to their callers.
 */
#include "platform/engine/scene/transform.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "platform/base/error.h"
#include "platform/engine/scene/scene.h"

namespace tamrik::engine {
namespace {

Vector3 Finite(Vector3 vector, const char* what) {
  if (!IsFinite(vector)) {
    throw Error("a {} must be finite", what);
  }
  return vector;
}

// An axis of scale 0 gives 0 instead of an infinity or NaN: (6, 4, 2) by (2, 0, 1) is (3, 0, 2).
Vector3 Divided(Vector3 vector, Vector3 scale) {
  for (int axis = 0; axis < 3; ++axis)
    vector[axis] = scale[axis] == 0 ? 0 : vector[axis] / scale[axis];
  return vector;
}

}  // namespace

void Transform::CheckParent(const Transform* parent) const {
  if (!Owner().IsIntact()) throw Error("'{}' is being destroyed", Name());
  if (!parent) return;
  if (!parent->Owner().IsIntact()) throw Error("'{}' is being destroyed", parent->Name());
  // IsChildOf is true for the transform itself, so this also refuses an object as its own parent.
  if (parent->IsChildOf(*this)) throw Error("'{}' cannot be put below itself", Name());
  // The levels of the moved subtree plus the parent and its ancestors. An object with children but
  // no grandchildren has height 2; below a root's child it reaches depth 4. The limit also bounds
  // the recursion of the walks up and down the tree.
  int depth = Height();
  for (; parent; parent = parent->_parent) ++depth;
  if (depth > deepestNesting)
    throw Error("objects cannot be nested deeper than {}", deepestNesting);
}

int Transform::Height() const {
  int below = 0;
  for (const auto& child : _children) below = std::max(below, child->GetTransform().Height());
  return below + 1;
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
  if (parent == _parent) return;
  CheckParent(parent);
  // Without a parent the object must already be in the scene, since Link would enter it among the
  // scene's roots.
  if (parent ? parent->Owner().IsInScene() != Owner().IsInScene() : !Owner().IsInScene()) {
    throw Error("an object cannot move into or out of a template; instantiate it instead");
  }

  // Unlink drops the parent's shared pointer, perhaps the last one, and the callbacks below may
  // destroy objects. This keeps the owner, and through it this transform, alive to the end.
  const auto object = Shared(Owner());
  const Ref<Transform> oldParent = _parent;
  const Ref<Transform> newParent = parent;
  // The world pose has to be read while the old parent is still linked.
  const Vector3 position = Position();
  const Quaternion rotation = Rotation();
  const Vector3 scale = LossyScale();

  Unlink();
  Link(parent);
  if (keepWorldPose) {
    // Link has already marked the matrix stale, so the fields can be set directly. Below an
    // unrotated root at (10, 0, 0) with scale 2, world position (14, 0, 0) becomes local (2, 0, 0)
    // and world scale 1 becomes 0.5.
    _localPosition = parent ? parent->InverseTransformPoint(position) : position;
    _localRotation = parent ? glm::conjugate(parent->Rotation()) * rotation : rotation;
    _localScale = parent ? Divided(scale, parent->LossyScale()) : scale;
  }

  object->RefreshActive();
  AnnounceParentChanged();
  if (oldParent) oldParent->AnnounceChildrenChanged();
  if (newParent) newParent->AnnounceChildrenChanged();
}

void Transform::Link(Transform* parent) {
  _parent = parent;
  if (parent) {
    parent->_children.push_back(Shared(Owner()));
  } else {
    Scene::Current().AddRoot(Shared(Owner()));
  }
  Invalidate();
}

void Transform::Unlink() {
  if (_parent) {
    auto& siblings = _parent->_children;
    siblings.erase(siblings.begin() + SiblingIndex());
    _parent = nullptr;
  } else if (Owner().IsInScene()) {
    Scene::Current().RemoveRoot(Owner());
  }
}

void Transform::AnnounceParentChanged() {
  if (IsDestroyed()) return;
  for (const auto& object : Owner().Hierarchy()) {
    object->Notify<Component>([](Component& component) { component.OnTransformParentChanged(); });
  }
}

void Transform::AnnounceChildrenChanged() {
  if (IsDestroyed()) return;
  Owner().Notify<Component>([](Component& component) { component.OnTransformChildrenChanged(); });
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  return this == &ancestor || (_parent && _parent->IsChildOf(ancestor));
}

Transform& Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) throw Error("'{}' has no child {}", Name(), index);
  return _children[index]->GetTransform();
}

Transform* Transform::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  for (const auto& child : _children) {
    if (child->Name() != path.substr(0, slash)) continue;
    Transform* found = &child->GetTransform();
    // If this child lacks the rest of the path, the loop goes on to the next sibling of the same
    // name: with two children "a", "a/b" is found even if only the second has a "b".
    if (slash != path.npos) found = found->Find(path.substr(slash + 1));
    if (found) return found;
  }
  return nullptr;
}

int Transform::SiblingIndex() const {
  if (!_parent) return 0;
  // From the back, where objects are added and from where a hierarchy is destroyed.
  int index = _parent->ChildCount() - 1;
  while (&_parent->_children[index]->GetTransform() != this) --index;
  return index;
}

void Transform::SetSiblingIndex(int index) {
  if (!_parent) return;
  const auto first = _parent->_children.begin();
  const auto from = first + SiblingIndex();
  const auto to = first + std::clamp(index, 0, _parent->ChildCount() - 1);
  if (from == to) return;
  // Shifts the siblings in between by one and keeps their order: in a, b, c, d, moving b to 3
  // gives a, c, d, b, and moving d to 1 gives a, d, b, c.
  from < to ? std::rotate(from, from + 1, to + 1) : std::rotate(to, from, from + 1);
  _parent->AnnounceChildrenChanged();
}

void Transform::SetLocalPosition(Vector3 position) {
  _localPosition = Finite(position, "position");
  Invalidate();
}

void Transform::SetLocalRotation(Quaternion rotation) {
  if (!std::isfinite(glm::length(rotation))) throw Error("a rotation must be finite");
  // Unit length is what lets the conjugate serve as the inverse elsewhere. A zero quaternion
  // passes the test above, and glm normalizes it to the identity.
  _localRotation = glm::normalize(rotation);
  Invalidate();
}

void Transform::SetLocalScale(Vector3 scale) {
  _localScale = Finite(scale, "scale");
  Invalidate();
}

Quaternion Transform::Rotation() const {
  return _parent ? _parent->Rotation() * _localRotation : _localRotation;
}

Vector3 Transform::LossyScale() const {
  return _parent ? _parent->LossyScale() * _localScale : _localScale;
}

void Transform::SetPosition(Vector3 position) {
  SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quaternion rotation) {
  SetLocalRotation(_parent ? glm::conjugate(_parent->Rotation()) * rotation : rotation);
}

const Matrix4& Transform::LocalToWorld() const {
  if (_stale) {
    Matrix4 local = glm::mat4_cast(_localRotation);
    // Scaling the columns of the rotation applies the scale first, then the rotation, and the
    // position last.
    for (int axis = 0; axis < 3; ++axis) local[axis] *= _localScale[axis];
    local[3] = Vector4(_localPosition, 1);
    _localToWorld = _parent ? _parent->LocalToWorld() * local : local;
    _stale = false;
  }
  return _localToWorld;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Vector3 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
  // Undoes position, rotation and scale in that order, from the root down. The matrix is not
  // inverted, as one with a zero scale has no inverse.
  return Divided(glm::conjugate(_localRotation) * (inParent - _localPosition), _localScale);
}

void Transform::Invalidate() {
  // A stale transform has only stale descendants, so the walk can stop here. LocalToWorld keeps
  // this true by bringing the parent up to date before it clears its own flag.
  if (std::exchange(_stale, true)) return;
  for (const auto& child : _children) child->GetTransform().Invalidate();
}

}  // namespace tamrik::engine
