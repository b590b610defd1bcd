#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/skeleton/data/attachment.h"

namespace tamrik::skeleton {

/// Attachments by slot and name.
class Skin {
 public:
  explicit Skin(std::string skinName) : name(std::move(skinName)) {}

  void SetAttachment(int slot, std::string attachmentName,
                     std::shared_ptr<const Attachment> attachment);
  /// Null if there is none.
  std::shared_ptr<const Attachment> GetAttachment(int slot, std::string_view attachmentName) const;
  /// The name under which the slot has this attachment; null if it hasn't.
  const std::string* NameOf(int slot, const Attachment* attachment) const;
  void Clear() { _slots.clear(); }

  std::string name;
  /// Of the bones and constraints that work only with some skins, those that work with this one.
  std::vector<int> bones;
  std::vector<int> ikConstraints;
  std::vector<int> transformConstraints;
  std::vector<int> pathConstraints;

 private:
  std::map<int, std::map<std::string, std::shared_ptr<const Attachment>, std::less<>>> _slots;
};

}  // namespace tamrik::skeleton
