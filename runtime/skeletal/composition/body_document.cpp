/*
 * Merges the skeleton JSON of parts into that of a body, one part per call of Merge. Each step
 * reads the part through the filter and changes _sections in place, so a later part meets what
 * earlier ones have added. Weighted vertices refer to bones by index, so bones are merged before
 * attachments, and the indices are translated through the bones' names. Slots are put into draw
 * order again at each merge.
 */
#include "runtime/skeletal/composition/body_document.h"

#include <map>

#include "platform/base/log.h"

namespace tamrik {
namespace {

using skeleton::JsonView;

std::vector<std::string> NamesOf(const JsonView& list) {
  std::vector<std::string> names;
  for (const JsonView& item : list.Required().Items()) names.push_back(item["name"].Text());
  return names;
}

// Of a repeated name the first position stays, yet the count goes on: a, b, a gives a 0 and b 1.
std::map<std::string, size_t> PositionsByName(const JsonView& list) {
  std::map<std::string, size_t> positions;
  size_t position = 0;
  for (const std::string& name : NamesOf(list)) positions.emplace(name, position++);
  return positions;
}

JsonView FirstSkin(const JsonView& skins) {
  const std::vector<JsonView> items = skins.Required().Items();
  if (items.empty()) skins.Fail("is empty");
  return items.front();
}

/// The slots' indices, in order of their draw positions.
std::vector<size_t> GetSlotListOrder(const JsonView& slots, const JsonView& drawOrderDic) {
  // Slots "body", "hat", "arm" at the positions 5, 1, 3 give {1:1, 3:2, 5:0}, so the order is 1,
  // 2, 0. Positions may have gaps, and those of names that are not among the slots go unread.
  std::map<int, size_t> indexAt;
  for (const std::string& name : NamesOf(slots)) {
    const JsonView position = drawOrderDic[name];
    // The map's size is the slot's index only because each earlier slot has added one entry. A
    // repeated position would break that count and drop a slot.
    if (!indexAt.emplace(position.Integer(), indexAt.size()).second) {
      position.Fail("repeats the position {}", position.Integer());
    }
  }
  std::vector<size_t> order;
  for (const auto& [position, index] : indexAt) order.push_back(index);
  return order;
}

bool IsMesh(const JsonView& attachment) {
  return attachment && attachment.Value().is_object() && attachment["type"] &&
         attachment["type"].Value() == "mesh";
}

bool IsWeightedMesh(const JsonView& attachment) {
  // Three plain vertices have 6 numbers, like their 6 uvs. Bound to one bone each, they have 3 *
  // (1 + 4) = 15.
  return IsMesh(attachment) &&
         attachment["vertices"].Numbers().size() != attachment["uvs"].Numbers().size();
}

/// Turns the positions of a part's bones into those of the merged body's.
struct BoneRenumbering {
  std::vector<std::string> partBones;
  std::map<std::string, size_t> bodyBones;

  /// A bone that cannot be found is logged, and keeps its number.
  void Renumber(Json& bone, const std::string& attachmentName) const {
    const int index = TruncateToInt(bone.get<double>());
    if (index < 0 || index >= std::ssize(partBones)) {
      LogError("AttName:{}, partBoneMap Cannot find boneIdx = {}", attachmentName, index);
    } else if (const auto found = bodyBones.find(partBones[index]); found != bodyBones.end()) {
      bone = found->second;
    } else {
      LogError("AttName:{}, rawBoneMap Cannot find boneName = {}", attachmentName,
               partBones[index]);
    }
  }

  // For each vertex: a count, and that many times a bone, x, y and a weight.
  Json RenumberedVertices(const JsonView& mesh) const {
    Json vertices = mesh["vertices"].Value();
    for (size_t next = 0; next < vertices.size();) {
      // If the first vertex has 2 bones, its count is at 0, the bones are at 1 and 5, and the next
      // count is at 9.
      for (int left = TruncateToInt(vertices[next++].get<double>()); left > 0; --left, next += 4) {
        if (next >= vertices.size()) mesh["vertices"].Fail("ends in the middle of a vertex");
        Renumber(vertices[next], mesh.Key());
      }
    }
    return vertices;
  }

  // Copies the whole entry, so regions and plain meshes beside a weighted one come along
  // unchanged.
  Json RenumberedEntry(const JsonView& slotEntry) const {
    Json entry = slotEntry.Value();
    for (const JsonView& attachment : slotEntry.Members()) {
      if (!IsWeightedMesh(attachment)) continue;
      entry[attachment.Key()]["vertices"] = RenumberedVertices(attachment);
    }
    return entry;
  }
};

/// A part's slot entry is judged by its first attachment. A weighted mesh replaces what the body
/// has; a region or a plain mesh only fills a slot of its own name that the body leaves empty.
bool IsTaken(const JsonView& slotEntry, const JsonView& bodyEntries, const PartFilter& filter) {
  const std::vector<JsonView> attachments = slotEntry.Required().Members();
  if (attachments.empty()) return false;
  const JsonView& first = attachments.front();
  if (!first || !first.Value().is_object() || !filter.IsPartData(first.Key())) return false;
  // A region passes by having no type at all; a written type other than "mesh" is turned away.
  if (first.Value().contains("type") && !IsMesh(first)) return false;
  return IsWeightedMesh(first) || (!bodyEntries[slotEntry.Key()] && slotEntry.Key() == first.Key());
}

}  // namespace

BodyDocument::BodyDocument(const Json& current, const Json& body) {
  _sections["skeleton"] = JsonView(current, "current")["skeleton"].Value();
  for (const std::string_view name : {"bones", "slots", "ik", "transform", "skins", "animations"}) {
    const JsonView section = JsonView(body, "body")[name];
    _sections[std::string(name)] =
        name == "transform" && !section ? Json::array() : section.Value();
  }
}

void BodyDocument::Merge(const Json& part, const PartFilter& filter, const Json& drawOrder) {
  const JsonView view(part, "part");
  // Bones come first, since MergeAttachments needs the positions of the bones that this step may
  // add.
  MergeBones(view, filter);
  MergeSlots(view, filter, JsonView(drawOrder, "drawOrder"));
  MergeAttachments(view, filter);
  MergeAnimations(view, filter);
}

std::string BodyDocument::FirstSkinName() const {
  return FirstSkin(Section("skins"))["name"].Text();
}

void BodyDocument::MergeBones(const JsonView& part, const PartFilter& filter) {
  const auto positions = PositionsByName(Section("bones"));
  Json& bones = _sections["bones"];
  for (const JsonView& bone : part["bones"].Required().Items()) {
    const std::string name = bone["name"].Text();
    if (!filter.IsPartData(name)) continue;
    const auto found = positions.find(name);
    // A known bone is replaced where it stands, so that the body's own vertices still point at it;
    // a new one goes to the end. Onto "root", "arm" a part's "arm" lands at 1 and its "hat" at 2.
    bones[found == positions.end() ? bones.size() : found->second] = bone.Value();
  }
}

void BodyDocument::MergeSlots(const JsonView& part, const PartFilter& filter,
                              const JsonView& drawOrder) {
  const auto positions = PositionsByName(Section("slots"));
  Json& slots = _sections["slots"];
  for (const JsonView& slot : part["slots"].Required().Items()) {
    const std::string name = slot["name"].Text();
    if (!positions.contains(name) && filter.IsPartData(name)) slots.push_back(slot.Value());
  }

  Json ordered = Json::array();
  // The order is complete before the first slot is moved out, and holds each index once, so no
  // emptied slot is read again.
  for (const size_t index : GetSlotListOrder(Section("slots"), drawOrder)) {
    ordered.push_back(std::move(slots[index]));
  }
  slots = std::move(ordered);
}

void BodyDocument::MergeAttachments(const JsonView& part, const PartFilter& filter) {
  // Takes the part's bones without filtering them, because its vertices count through the full
  // list.
  const BoneRenumbering bones{NamesOf(part["bones"]), PositionsByName(Section("bones"))};
  const JsonView bodyEntries = FirstSkin(Section("skins"))["attachments"].Required();
  if (!bodyEntries.Value().is_object()) bodyEntries.Fail("must be an object");

  for (const JsonView& entry : FirstSkin(part["skins"])["attachments"].Required().Members()) {
    if (!IsTaken(entry, bodyEntries, filter)) continue;
    // Replaces the slot's whole entry, with whatever attachments the body had there.
    _sections["skins"][0]["attachments"][entry.Key()] = bones.RenumberedEntry(entry);
  }
}

void BodyDocument::MergeAnimations(const JsonView& part, const PartFilter& filter) {
  const JsonView partAnimations = part["animations"].Required();
  for (const JsonView& animation : Section("animations").Members()) {
    // The part must have each animation of the body; those it has beyond these are left out.
    const JsonView partAnimation = partAnimations[animation.Key()].Required();
    for (const char* group : {"slots", "bones"}) {
      if (!partAnimation[group]) continue;
      const JsonView present = animation[group].Required();
      for (const JsonView& timelines : partAnimation[group].Members()) {
        // A timeline that is there already wins, be it the body's or an earlier part's.
        if (present[timelines.Key()] || !filter.IsPartData(timelines.Key())) continue;
        _sections["animations"][animation.Key()][group][timelines.Key()] = timelines.Value();
      }
    }
  }
}

}  // namespace tamrik
