#pragma once

#include <memory>
#include <vector>

#include "platform/skeleton/data/attachment.h"

namespace tamrik::skeleton {

/// The place on a bone where one attachment is shown at a time.
class Slot {
 public:
  /// Null while it shows nothing.
  const Attachment* Shown() const { return _attachment.get(); }

  void Show(std::shared_ptr<const Attachment> attachment) {
    if (attachment == _attachment) return;
    _attachment = std::move(attachment);
    deform.clear();
  }

  Color color;
  /// Empty, or an offset for each point of the attachment's shape.
  std::vector<Vector2> deform;

 private:
  std::shared_ptr<const Attachment> _attachment;
};

}  // namespace tamrik::skeleton
