/*
 * Passes what the nodes report to whichever owner is set. A native owner is tried first and a
 * script's table second; with neither, the report is dropped.
 */
#include "runtime/quadtree/quad_tree.h"

#include "platform/lua/convert.h"

namespace tamrik::quadtree {
namespace {

void CallIfDefined(lua::Table owner, std::string_view method, const auto& argument) {
  if (!owner) return;
  // Looked up at each call, so a script may define or replace the method later; a table without it
  // is simply not told.
  if (const lua::Function function = owner.GetFunction(method)) function.Invoke(owner, argument);
}

}  // namespace

QuadTree::QuadTree(const Bounds& box, const Owner& owner) : INode(box), root(box, 0, *this) {
  SetOwner(owner);
}

QuadTree::Owner QuadTree::GetOwner() const {
  return _scriptOwner ? Owner(_scriptOwner) : Owner(iQtmLanucher.lock());
}

void QuadTree::SetOwner(const Owner& owner) {
  const auto* table = std::get_if<lua::Table>(&owner);
  _scriptOwner = table ? *table : nullptr;
  // Setting one kind of owner clears the other, or a native owner still alive would hide the
  // table.
  iQtmLanucher = table ? nullptr : std::get<std::shared_ptr<IQTMLanucher>>(owner);
}

void QuadTree::Announce(const std::shared_ptr<ObjData>& record) const {
  if (const auto owner = iQtmLanucher.lock()) return owner->LoadAsync(record);
  CallIfDefined(_scriptOwner, "LoadAsync", record);
}

void QuadTree::Withdraw(int rid) const {
  if (const auto owner = iQtmLanucher.lock()) return owner->UnloadAsync(rid);
  CallIfDefined(_scriptOwner, "UnloadAsync", rid);
}

}  // namespace tamrik::quadtree
