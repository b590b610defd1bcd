#pragma once

#include "runtime/quadtree/interfaces.h"
#include "runtime/quadtree/record_list.h"
#include "runtime/quadtree/view.h"

namespace tamrik::quadtree {

class QuadTree;

/// A square of the map, and the records that lie in it but in no single quarter of it. A node lives
/// as long as its tree.
class Node final : public INode {
 public:
  Node(const Bounds& box, int nodeDepth, QuadTree& tree)
      : INode(box), depth(nodeDepth), belongTree(tree) {}

  const int depth;
  QuadTree& belongTree;

  /// None until a record first passes through; then (-x, -z), (-x, +z), (+x, -z) and (+x, +z).
  const std::vector<std::unique_ptr<Node>>& Children() const { return childList; }
  const std::vector<std::shared_ptr<ObjData>>& Records() const { return objDataList.All(); }
  bool IsInside() const { return isInside; }

  void InsertObjData(const std::shared_ptr<ObjData>& objData) override;
  void Inside(const engine::Camera& camera) override;
  void Outside() override;
  void DrawBound() const override;
  std::shared_ptr<ObjData> FindObjData(int rid) const override;
  void Remove(int rid) override;

  /// Withdraws and drops every record here and below. Nodes in view stay so.
  void Clear();

 private:
  void CreateChild();
  /// Null unless the box meets exactly one child.
  Node* OnlyChildMeeting(const Bounds& box) const;
  void Enter(const View& view);

  // Filled once and never changed, so a walk over the children survives whatever the owner does.
  std::vector<std::unique_ptr<Node>> childList;
  RecordList objDataList;
  bool isInside = false;
};

}  // namespace tamrik::quadtree
