#pragma once

#include <string>

#include "platform/base/json.h"
#include "platform/skeleton/reading/json_view.h"
#include "runtime/skeletal/composition/part_filter.h"

namespace tamrik {

/// The skeleton JSON of a body, into which parts are merged. It holds the seven sections
/// "skeleton", "bones", "slots", "ik", "transform", "skins" and "animations", in this order, and no
/// others.
class BodyDocument {
 public:
  /// The "skeleton" section comes from `current`, the others from `body`.
  BodyDocument(const Json& current, const Json& body);

  /// Takes from the part what the filter lets through. `drawOrder` gives every slot's position.
  /// After a failure the document is half merged, and of no further use.
  void Merge(const Json& part, const PartFilter& filter, const Json& drawOrder);

  std::string FirstSkinName() const;
  std::string Text() const { return WriteJson(_sections); }

 private:
  using JsonView = skeleton::JsonView;

  JsonView Section(std::string_view name) const { return JsonView(_sections, "body")[name]; }
  void MergeBones(const JsonView& part, const PartFilter& filter);
  void MergeSlots(const JsonView& part, const PartFilter& filter, const JsonView& drawOrder);
  void MergeAttachments(const JsonView& part, const PartFilter& filter);
  void MergeAnimations(const JsonView& part, const PartFilter& filter);

  Json _sections;
};

}  // namespace tamrik
