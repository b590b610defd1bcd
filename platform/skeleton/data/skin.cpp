/*
 * Keeps attachments in a map from slot to a second map from name, and searches it both ways: by
 * name, and by the attachment's address.
 */
#include "platform/skeleton/data/skin.h"

namespace tamrik::skeleton {

void Skin::SetAttachment(int slot, std::string attachmentName,
                         std::shared_ptr<const Attachment> attachment) {
  // Makes the slot's map on first use, and replaces what the name held before.
  _slots[slot][std::move(attachmentName)] = std::move(attachment);
}

std::shared_ptr<const Attachment> Skin::GetAttachment(int slot,
                                                      std::string_view attachmentName) const {
  const auto entries = _slots.find(slot);
  if (entries == _slots.end()) return nullptr;
  const auto entry = entries->second.find(attachmentName);
  return entry == entries->second.end() ? nullptr : entry->second;
}

const std::string* Skin::NameOf(int slot, const Attachment* attachment) const {
  const auto entries = _slots.find(slot);
  if (entries == _slots.end()) return nullptr;
  // Compares addresses, not contents. Names come in sorted order, so an attachment stored twice
  // gives the first of them.
  for (const auto& [entryName, entry] : entries->second) {
    if (entry.get() == attachment) return &entryName;
  }
  return nullptr;
}

}  // namespace tamrik::skeleton
