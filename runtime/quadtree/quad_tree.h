#pragma once

#include <variant>

#include "platform/lua/value.h"
#include "runtime/quadtree/node.h"

namespace tamrik::quadtree {

/// Indexes records over x and z, and tells its owner which of them come into a camera's view and
/// which leave it. Whoever starts a walk holds a share in the tree until it has returned.
class QuadTree final : public INode, public std::enable_shared_from_this<QuadTree> {
 public:
  /// A native owner, which the tree does not keep alive; or a script's table with the same two
  /// methods.
  using Owner = std::variant<std::shared_ptr<IQTMLanucher>, lua::Table>;

  static constexpr int maxDepth = 5;
  static constexpr int maxChildCount = 4;

  QuadTree(const Bounds& box, const Owner& owner);

  /// Its own box is never tested: it is in view from the first walk on.
  Node root;

  /// See `View`.
  float viewRatio = 1;

  Owner GetOwner() const;
  void SetOwner(const Owner& owner);

  void InsertObjData(const std::shared_ptr<ObjData>& obj) override { root.InsertObjData(obj); }
  void Inside(const engine::Camera& camera) override { root.Inside(camera); }
  void Outside() override { root.Outside(); }
  void DrawBound() const override { root.DrawBound(); }
  std::shared_ptr<ObjData> FindObjData(int rid) const override { return root.FindObjData(rid); }
  void Remove(int rid) override { root.Remove(rid); }
  void Dispose() { root.Clear(); }

 private:
  friend class Node;

  void Announce(const std::shared_ptr<ObjData>& record) const;
  void Withdraw(int rid) const;

  // At most one is set.
  std::weak_ptr<IQTMLanucher> iQtmLanucher;
  lua::Table _scriptOwner;
};

}  // namespace tamrik::quadtree
