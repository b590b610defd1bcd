/*
 * Sorts records into nested squares and tells the owner which of them come into view or leave it.
 * An insert sinks for as long as the record's box meets a single child, and rests where it does
 * not. A walk checks the view against `isInside`, so the owner hears only of changes. The owner
 * may call back into the same nodes, so `isInside` is set before the records are passed on.
 */
#include "runtime/quadtree/node.h"

#include "platform/render/world/gizmos.h"
#include "runtime/quadtree/quad_tree.h"

namespace tamrik::quadtree {

void Node::CreateChild() {
  // Only x and z are halved: a root of 1000 by 1 by 1000 around 0 gets children of 500 by 1 by
  // 500, centred at -250 or 250 in x and in z.
  const Vector3 size = bound.size * Vector3(0.5f, 1, 0.5f);
  for (const float x : {-0.25f, 0.25f}) {
    for (const float z : {-0.25f, 0.25f}) {
      const Bounds quarter{bound.center + bound.size * Vector3(x, 0, z), size};
      childList.push_back(std::make_unique<Node>(quarter, depth + 1, belongTree));
    }
  }
}

Node* Node::OnlyChildMeeting(const Bounds& box) const {
  Node* met = nullptr;
  for (const auto& child : childList) {
    if (!child->bound.Intersects(box)) continue;
    // A box that straddles a border stays with the parent, and so does one that meets no child, as
    // when it lies off the map.
    if (met) return nullptr;
    met = child.get();
  }
  return met;
}

void Node::InsertObjData(const std::shared_ptr<ObjData>& objData) {
  if (depth < QuadTree::maxDepth && childList.empty()) CreateChild();
  if (Node* child = OnlyChildMeeting(objData->GetObjBounds())) {
    child->InsertObjData(objData);
  } else {
    objDataList.Add(objData);
  }
}

void Node::Inside(const engine::Camera& camera) { Enter(View(camera, belongTree.viewRatio)); }

void Node::Enter(const View& view) {
  for (const auto& child : childList)
    view.Sees(child->bound) ? child->Enter(view) : child->Outside();
  if (isInside) return;
  isInside = true;
  // The owner may run another walk meanwhile, which turns this node again.
  objDataList.ForEach([&](const auto& record) {
    if (isInside) belongTree.Announce(record);
  });
}

void Node::Outside() {
  for (const auto& child : childList) child->Outside();
  if (!isInside) return;
  isInside = false;
  objDataList.ForEach([&](const auto& record) {
    if (!isInside) belongTree.Withdraw(record->rid);
  });
}

void Node::Clear() {
  for (const auto& child : childList) child->Clear();
  objDataList.ForEach([&](const auto& record) { belongTree.Withdraw(record->rid); });
  objDataList.Clear();
}

void Node::Remove(int rid) {
  if (const auto record = objDataList.Find(rid)) {
    // The owner may remove the same record during this call. `record` holds a share in it, and the
    // removal below then finds nothing to do.
    belongTree.Withdraw(rid);
    objDataList.Remove(record);
  } else {
    for (const auto& child : childList) child->Remove(rid);
  }
}

std::shared_ptr<ObjData> Node::FindObjData(int rid) const {
  if (auto record = objDataList.Find(rid)) return record;
  for (const auto& child : childList) {
    if (auto record = child->FindObjData(rid)) return record;
  }
  return nullptr;
}

void Node::DrawBound() const {
  constexpr Color red{1, 0, 0}, green{0, 1, 0}, blue{0, 0, 1};
  render::Gizmos& gizmos = render::Gizmos::Get();
  gizmos.color = isInside ? red : Records().empty() ? green : blue;
  gizmos.DrawWireCube(bound.center, bound.size);
  for (const auto& child : childList) child->DrawBound();
}

}  // namespace tamrik::quadtree
