#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/skeleton/pose/bone_tree.h"
#include "platform/skeleton/pose/slot.h"

namespace tamrik::skeleton {

/// One posed figure. It starts in the setup pose, with no skin but the data's default one.
class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<SkeletonData> skeletonData);

  void SetBonesToSetupPose();
  void SetSlotsToSetupPose();
  void ResetDrawOrder();

  /// Works out which bones and constraints the current skin leaves active.
  void UpdateCache();
  /// Places the bones by their poses, then by the constraints.
  void UpdateWorldTransform();

  /// From a bone into the skeleton, flips included.
  Affine BoneTransform(int bone) const;
  /// Null unless the slot has something to draw.
  const Attachment* DrawnIn(int slot) const;
  /// Fills in the vertices of the slot's attachment, flips included; `vertices` has their number.
  void PlaceVertices(int slot, std::span<Vector2> vertices) const;
  /// Around all that is drawn.
  Rect GetBounds() const;

  /// Null while only the default skin is worn.
  const std::shared_ptr<Skin>& GetSkin() const { return _skin; }
  /// Drops the custom skin. Slots that show an attachment of the old skin change to the new skin's
  /// attachment of that name; after no skin, slots take their setup attachment from the new one.
  void SetSkin(std::shared_ptr<Skin> skin);
  /// Fails, changing nothing, if the data has no such skin.
  void SetSkin(std::string_view name) { SetSkin(data->GetSkin(name)); }

  /// Makes the custom skin if there is none.
  const std::shared_ptr<Skin>& GetCustomSkin();
  /// Slots that show one of its attachments go back to what that one stood in for.
  void RemoveCustomSkin();

  /// From the custom skin, else the current skin, else the default one; null if none has it.
  std::shared_ptr<const Attachment> GetAttachment(int slot,
                                                  std::optional<std::string_view> name) const;
  /// An empty name empties the slot. Fails if there is no such slot or attachment.
  void SetAttachment(std::string_view slotName, std::string_view attachmentName);

  /// These fail if there is none.
  int BoneIndex(std::string_view name) const;
  int SlotIndex(std::string_view name) const;

  const std::shared_ptr<SkeletonData> data;
  BoneTree bones;
  std::vector<Slot> slots;
  /// Slots, from back to front.
  std::vector<int> drawOrder;
  std::vector<IkSettings> ikSettings;
  std::vector<TransformMix> transformMixes;
  Color color;
  bool flipX = false;
  bool flipY = false;
  /// This skeleton's own attachments, which stand in for those of its skins; null until needed.
  std::shared_ptr<Skin> customskin;

 private:
  struct ActiveConstraint {
    int order;
    bool isIk;
    int index;
  };

  Vector2 Flip() const { return {flipX ? -1 : 1, flipY ? -1 : 1}; }
  void ActivateBones();
  void ActivateConstraints();

  std::shared_ptr<Skin> _skin;
  std::vector<ActiveConstraint> _constraints;
};

}  // namespace tamrik::skeleton
