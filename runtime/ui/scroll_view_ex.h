#pragma once

#include "platform/canvas/controls/scroll_view.h"

namespace tamrik {

/// A scroll view for the inside of another. A drag that begins mainly along an axis that it does
/// not scroll goes, for its whole length, to the drag handlers of every ancestor.
class ScrollViewEx final : public canvas::ScrollView {
 public:
  void OnInitializePotentialDrag(const canvas::PointerEventData& eventData) override;
  void OnBeginDrag(const canvas::PointerEventData& eventData) override;
  void OnDrag(const canvas::PointerEventData& eventData) override;
  void OnEndDrag(const canvas::PointerEventData& eventData) override;

 private:
  /// The nearest first.
  template <class Handler>
  void DoForParents(void (Handler::*action)(const canvas::PointerEventData&),
                    const canvas::PointerEventData& eventData) const;

  bool routeToParent = false;
};

}  // namespace tamrik
