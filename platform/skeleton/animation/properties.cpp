/*
 * Writes keyed values into a skeleton, with one type for each kind of property. Set builds on the
 * setup data and the keys, not on the last pose, so repeated calls do not add up. Numbers are
 * blended, while attachment names and draw orders hold the earlier key until the next one.
 */
#include "platform/skeleton/animation/properties.h"

#include <algorithm>

#include "platform/skeleton/pose/skeleton.h"

namespace tamrik::skeleton {
namespace {

template <class Value>
Value Between(Value from, Value to, float share) {
  return from + (to - from) * share;
}

void AddOffsets(std::vector<Vector2>& deform, const SlotDeform::Value& key, float weight) {
  int coordinate = key.first;
  for (const float offset : key.offsets) {
    // Coordinate 5 is the y of point 2, and 6 the x of point 3. The run must end within the
    // shape's points.
    deform[coordinate / 2][coordinate % 2] += offset * weight;
    ++coordinate;
  }
}

}  // namespace

void BoneRotation::Set(Skeleton& skeleton, float from, float to, float share) const {
  // Only the difference is cut to the short way; `from` counts as it stands.
  skeleton.bones[bone].pose.rotation =
      skeleton.data->bones[bone].setup.rotation + from + ShortestTurn(to - from) * share;
}

void BoneRotation::Reset(Skeleton& skeleton) const { Set(skeleton, 0, 0, 0); }

void BoneVector::Set(Skeleton& skeleton, Vector2 from, Vector2 to, float share) const {
  const Vector2 setup = skeleton.data->bones[bone].setup.*member;
  const Vector2 keyed = Between(from, to, share);
  // At share 0.5, a setup scale of 2 with keys 1 and 1.5 gives 2.5; a setup position of 10 with
  // keys 0 and 4 gives 12.
  skeleton.bones[bone].pose.*member = member == &BonePose::scale ? setup * keyed : setup + keyed;
}

void BoneVector::Reset(Skeleton& skeleton) const {
  skeleton.bones[bone].pose.*member = skeleton.data->bones[bone].setup.*member;
}

void SlotColor::Set(Skeleton& skeleton, const Color& from, const Color& to, float share) const {
  for (const auto channel : {&Color::r, &Color::g, &Color::b, &Color::a}) {
    // A curve can overshoot, as the y of its control points is not bounded: 0.8 to 1 at share 1.2
    // gives 1.04, which is stored as 1.
    skeleton.slots[slot].color.*channel =
        std::clamp(Between(from.*channel, to.*channel, share), 0.0f, 1.0f);
  }
}

void SlotColor::Reset(Skeleton& skeleton) const {
  skeleton.slots[slot].color = skeleton.data->slots[slot].color;
}

void SlotAttachment::Set(Skeleton& skeleton, const std::string& from, const std::string&,
                         float) const {
  skeleton.slots[slot].Show(skeleton.GetAttachment(slot, from));
}

void SlotAttachment::Reset(Skeleton& skeleton) const {
  const std::string& name = skeleton.data->slots[slot].attachmentName;
  // Goes through Set, so the setup name too is looked up in the skins worn now.
  Set(skeleton, name, name, 0);
}

bool SlotDeform::IsShown(const Skeleton& skeleton) const {
  const Attachment* attachment = skeleton.slots[slot].Shown();
  return attachment && attachment->shape == shape;
}

void SlotDeform::Set(Skeleton& skeleton, const Value& from, const Value& to, float share) const {
  if (!IsShown(skeleton)) return;
  std::vector<Vector2>& deform = skeleton.slots[slot].deform;
  // Starts from zeros, so a coordinate that one key lacks counts as 0 there. Offsets 4 and 8 at
  // share 0.25 make 3 + 2 = 5.
  deform.assign(shape->points.size(), {});
  AddOffsets(deform, from, 1 - share);
  AddOffsets(deform, to, share);
}

void SlotDeform::Reset(Skeleton& skeleton) const {
  if (IsShown(skeleton)) skeleton.slots[slot].deform.clear();
}

void DrawOrder::Set(Skeleton& skeleton, const Value& from, const Value&, float) const {
  // Take the moved slots out of the setup order, then put each in at its place, lowest first.
  skeleton.ResetDrawOrder();
  std::vector<int>& order = skeleton.drawOrder;
  // Indexing by slot relies on the setup order having each slot at its own index. If slot 0 of
  // four moves to position 2, the erasure leaves 1, 2, 3 and the insertion makes 1, 2, 0, 3.
  for (const Move& move : from) order[move.slot] = notFound;
  std::erase(order, notFound);
  for (const Move& move : from) order.insert(order.begin() + move.position, move.slot);
}

void DrawOrder::Reset(Skeleton& skeleton) const { skeleton.ResetDrawOrder(); }

void IkProperty::Set(Skeleton& skeleton, const Value& from, const Value& to, float share) const {
  // Copies the earlier key whole, so whatever is not blended below holds until the next key.
  IkSettings& settings = skeleton.ikSettings[constraint] = from;
  settings.mix = Between(from.mix, to.mix, share);
  settings.softness = Between(from.softness, to.softness, share);
}

void IkProperty::Reset(Skeleton& skeleton) const {
  skeleton.ikSettings[constraint] = skeleton.data->ikConstraints[constraint].setup;
}

void TransformProperty::Set(Skeleton& skeleton, const Value& from, const Value& to,
                            float share) const {
  for (const auto mix : {&Value::rotate, &Value::translate, &Value::scale, &Value::shear}) {
    skeleton.transformMixes[constraint].*mix = Between(from.*mix, to.*mix, share);
  }
}

void TransformProperty::Reset(Skeleton& skeleton) const {
  skeleton.transformMixes[constraint] = skeleton.data->transformConstraints[constraint].setup;
}

}  // namespace tamrik::skeleton
