#pragma once

#include "runtime/quadtree/obj_data.h"

namespace tamrik::engine {
class Camera;
}

namespace tamrik::quadtree {

/// The owner of a tree, which it tells of records. Either call may use the tree in turn.
class IQTMLanucher {
 public:
  virtual ~IQTMLanucher() = default;

  /// The record has come into view.
  virtual void LoadAsync(const std::shared_ptr<ObjData>& objData) = 0;
  /// The record has left the view or, in view or not, the tree.
  virtual void UnloadAsync(int uid) = 0;
};

/// What a tree and its nodes have in common.
class INode {
 public:
  explicit INode(const Bounds& box) : bound(box) {}
  INode(const INode&) = delete;
  virtual ~INode() = default;

  Bounds bound;

  /// Announces nothing: the record waits until its node next comes into view.
  virtual void InsertObjData(const std::shared_ptr<ObjData>& objData) = 0;

  /// Counts this as in view, and each node below as the camera sees it. The records of every node
  /// that enters or leaves are announced, children's before their parent's.
  virtual void Inside(const engine::Camera& camera) = 0;
  /// Counts this and all below it as out of view.
  virtual void Outside() = 0;

  /// Hands each node's box to the gizmos: red in view, else blue with records and green without.
  virtual void DrawBound() const = 0;

  /// The first of that id, depth first; or null.
  virtual std::shared_ptr<ObjData> FindObjData(int rid) const = 0;
  virtual void Remove(int rid) = 0;
};

}  // namespace tamrik::quadtree
