/*
 * Turns the items of a "skins" list into finished skins in two stages. First each source gets a
 * skin whose listed bones and constraints are resolved to indices in the data; then the
 * attachments are filled in. `_skins[i]` belongs to `_sources[i]` throughout, and the parent
 * lookup relies on that. The data is only read, so an error halfway leaves it as it was.
 */
#include "platform/skeleton/reading/skin_reader.h"

#include "platform/skeleton/reading/attachment_reader.h"

namespace tamrik::skeleton {
namespace {

// The indices keep the order of the names: "b", "a" against items a, b give 1, 0. The first
// unknown name ends the whole read.
template <class Item>
std::vector<int> ReadListed(const JsonView& names, const std::vector<Item>& items,
                            std::string_view notFoundText) {
  std::vector<int> indices;
  for (const JsonView& name : names.Items()) {
    indices.push_back(IndexOf(items, name.Text()));
    if (indices.back() == notFound) throw Error("{}{}", notFoundText, name.Text());
  }
  return indices;
}

class SkinReader {
 public:
  SkinReader(const std::vector<SkinSource>& sources, const Atlas& atlas, const SkeletonData& data,
             float scale)
      : _sources(sources), _atlas(atlas), _data(data), _scale(scale) {}

  std::vector<std::shared_ptr<Skin>> Read() {
    for (const SkinSource& source : _sources) _skins.push_back(ReadLists(source));
    // The first pass covers every skin before linked meshes begin, so a linked mesh finds an
    // ordinary parent even in a skin further down the list.
    for (const bool linkedMeshes : {false, true}) {
      for (size_t i = 0; i < _sources.size(); ++i) {
        ReadAttachments(_sources[i].json["attachments"], *_skins[i], linkedMeshes);
      }
    }
    return _skins;
  }

 private:
  std::shared_ptr<Skin> ReadLists(const SkinSource& source) const {
    const JsonView& json = source.json;
    auto skin = std::make_shared<Skin>(source.name);
    skin->bones = ReadListed(json["bones"], _data.bones, "Skin bone not found: ");
    skin->ikConstraints =
        ReadListed(json["ik"], _data.ikConstraints, "Skin IK constraint not found: ");
    skin->transformConstraints = ReadListed(json["transform"], _data.transformConstraints,
                                            "Skin transform constraint not found: ");
    skin->pathConstraints =
        ReadListed(json["path"], _data.pathConstraints, "Skin path constraint not found: ");
    return skin;
  }

  /// Reads either the linked meshes or all the others.
  void ReadAttachments(const JsonView& slots, Skin& skin, bool linkedMeshes) const {
    for (const JsonView& entries : slots.Members()) {
      const int slot = entries.KeyAmong(_data.slots, "slot");
      const AttachmentReader reader(_atlas, _data, _scale,
                                    [&](const JsonView& mesh) { return FindParent(mesh, slot); });
      for (const JsonView& json : entries.Members()) {
        try {
          if (AttachmentReader::IsLinkedMesh(json) != linkedMeshes) continue;
          const std::string name = json["name"].Text(json.Key());
          // Stored under its key, whatever its name: key "head" with name "face" and no path is
          // kept under "head" and read with "face" as both name and path.
          skin.SetAttachment(slot, json.Key(), reader.Read(json, name, json["path"].Text(name)));
        } catch (const Error& cause) {
          throw Error("Error reading attachment: {}, skin: {} ({})", json.Key(), skin.name,
                      cause.what());
        }
      }
    }
  }

  std::shared_ptr<const Attachment> FindParent(const JsonView& mesh, int slot) const {
    const std::string skinName = mesh["skin"].Text("default");
    const std::string parentName = mesh["parent"].Text();
    // Matched by the name in the JSON, not by `SkinSource::name`, which may differ. A match
    // without the attachment does not end the search: a later source of that name, or the loaded
    // data, may still have it.
    for (size_t i = 0; i < _sources.size(); ++i) {
      if (_sources[i].json["name"].Text("") != skinName) continue;
      if (auto parent = _skins[i]->GetAttachment(slot, parentName)) return parent;
    }
    const auto skin = _data.FindSkin(skinName);
    return skin ? skin->GetAttachment(slot, parentName) : nullptr;
  }

  const std::vector<SkinSource>& _sources;
  const Atlas& _atlas;
  const SkeletonData& _data;
  float _scale;
  std::vector<std::shared_ptr<Skin>> _skins;
};

}  // namespace

std::vector<std::shared_ptr<Skin>> ReadSkins(const std::vector<SkinSource>& sources,
                                             const Atlas& atlas, const SkeletonData& data,
                                             float scale) {
  return SkinReader(sources, atlas, data, scale).Read();
}

}  // namespace tamrik::skeleton
