/*
 * Lists contact manifolds, the dynamic tree and the broad phase as named members, with one list
 * for both reading and writing. When reading, the tree and the broad phase are checked as a whole
 * once their parts are in, since links, counts and ids must agree with each other.
 */
#include <algorithm>

#include "platform/physics2d/snapshot/fields.h"

namespace tamrik::physics2d {

void ListFields(StateFields& fields, Features& features) {
  using Type = Features::Type;
  fields.Nested("Features", [&] {
    fields("IndexA", features.indexA);
    fields("IndexB", features.indexB);
    fields.Ranged("TypeA", features.typeA, Type::Vertex, Type::Face);
    fields.Ranged("TypeB", features.typeB, Type::Vertex, Type::Face);
  });
  // Packs the four parts a byte apart: indexA 2, indexB 1, typeA 1 and typeB 0 give 2 + 256 +
  // 65536 = 65794. Indices below 256 do not run into the next part.
  fields.Derived("Key", features.indexA | features.indexB << 8 | int(features.typeA) << 16 |
                            int(features.typeB) << 24);
}

void ListFields(StateFields& fields, ManifoldPoint& point) {
  fields("Id", point.features);
  fields("LocalPoint", point.localPoint);
  fields("NormalImpulse", point.normalImpulse);
  fields("TangentImpulse", point.tangentImpulse);
}

void ListFields(StateFields& fields, Manifold& manifold) {
  fields("LocalNormal", manifold.localNormal);
  fields("LocalPoint", manifold.localPoint);
  // A count above the array's size would reach past its points.
  fields.Ranged("PointCount", manifold.pointCount, 0, int(manifold.points.size()));
  fields("Points", manifold.points);
  fields.Ranged("Type", manifold.type, Manifold::Type::Points, Manifold::Type::FaceB);
}

void ListFields(StateFields& fields, ProxyPair& pair) {
  fields("keyA", pair.first);
  fields("keyB", pair.second);
}

void ListFields(StateFields& fields, DynamicTree& tree) {
  fields.Derived("_raycastStack", std::vector<int>());
  fields.Derived("_queryStack", std::vector<int>());
  fields("_freeList", tree._freeList);
  // The capacity is listed before the nodes, so it is held here and compared once they are read.
  int capacity = int(tree._nodes.size());
  const bool hasCapacity = fields("_nodeCapacity", capacity);
  fields("_nodeCount", tree._nodeCount);
  fields("_root", tree._root);
  fields.List("_nodes", tree._nodes, [&](DynamicTree::Node& node) {
    fields("AABB", node.bounds);
    fields("Child1", node.children[0]);
    fields("Child2", node.children[1]);
    fields("Height", node.height);
    fields("ParentOrNext", node.parentOrNext);
    fields.Nested("UserData", [&] {
      // A leaf's proxy id is its own index in the node list: the leaf at index 3 must list 3, an
      // inner node none. The node's own members come first, so that IsLeaf judges the node as just
      // read.
      const int proxyId = node.IsLeaf() ? int(&node - tree._nodes.data()) : none;
      int listedId = proxyId;
      fields("AABB", node.proxy.bounds);
      fields("ChildIndex", node.proxy.childIndex);
      fields.Ranged("ProxyId", listedId, proxyId, proxyId);
      fields("fixtureId", node.proxy.fixtureId);
    });
  });

  if (!fields.IsReading()) return;
  if (hasCapacity && capacity != int(tree._nodes.size())) {
    fields.Fail("the capacity is not the number of nodes");
  }
  if (!tree.IsWellFormed()) fields.Fail("the nodes do not form one tree and one free list");
}

void ListFields(StateFields& fields, BroadPhase& broadPhase) {
  const DynamicTree& tree = broadPhase._tree;
  fields("_moveBuffer", broadPhase._moved);
  // The buffer is listed first, so that these counts are held against the new one when reading.
  ListCount(fields, "_moveCapacity", broadPhase._moved.size());
  ListCount(fields, "_moveCount", broadPhase._moved.size());
  fields.Derived("_pairBuffer", std::vector<int>());
  ListCount(fields, "_pairCapacity", 0);
  ListCount(fields, "_pairCount", 0);
  // Listed ahead of the tree, so when reading it can be compared with the leaves only further
  // down.
  int proxyCount = tree.LeafCount();
  const bool hasProxyCount = fields("_proxyCount", proxyCount);
  fields.Derived("_queryProxyId", none);
  fields("dynamicTreeClone", broadPhase._tree);

  if (!fields.IsReading()) return;
  if (hasProxyCount && proxyCount != tree.LeafCount()) {
    fields.Fail("the proxy count is not the number of leaves");
  }
  // The reference sees the tree just read; any earlier, the ids would be looked up in the old one.
  if (!std::ranges::all_of(broadPhase._moved, [&](int proxy) { return tree.IsLeaf(proxy); })) {
    fields.Fail("the move buffer names a proxy that does not exist");
  }
}

}  // namespace tamrik::physics2d
