/*
 * Turns the JSON of one animation into timelines, events and a duration, replacing names with
 * indices into the skeleton's data. Keys of all sections pass through `ForEachKey`, which checks
 * their times and extends the duration; `Add` builds a timeline from them, while events are
 * collected in a list of their own. Because names are looked up and deforms are checked against
 * their shapes, the skeleton's bones, slots, constraints, skins and events must have been read
 * before.
 */
#include "platform/skeleton/reading/animation_reader.h"

#include <set>

#include "platform/base/json.h"
#include "platform/skeleton/animation/properties.h"
#include "platform/skeleton/reading/rig_reader.h"

namespace tamrik::skeleton {
namespace {

Curve ReadCurve(const JsonView& key) {
  const JsonView curve = key["curve"];
  if (!curve || curve.Value().is_string())
    return {curve.Choice<Curve::Kind>({"linear", "stepped"})};

  // The numbers come either as an array or with the first in `curve` and the rest beside it:
  // `curve` 0.25 with only `c3` 0.75 gives 0.25, 0, 0.75, 1.
  const std::vector<float> controls = curve.Value().is_array()
                                          ? curve.Numbers()
                                          : std::vector{curve.Number(), key["c2"].Number(0),
                                                        key["c3"].Number(1), key["c4"].Number(1)};
  if (controls.size() != 4) curve.Fail("must hold four numbers");
  // The x values are held within 0 to 1 so that time never runs backwards along the curve. The y
  // values may go beyond, which lets a value overshoot.
  return {Curve::Kind::Bezier,
          {std::clamp(controls[0], 0.0f, 1.0f), controls[1]},
          {std::clamp(controls[2], 0.0f, 1.0f), controls[3]}};
}

SlotDeform::Value ReadDeformKey(const JsonView& key, const Shape& shape, float scale) {
  if (!key["vertices"]) return {};
  SlotDeform::Value value{key["offset"].Integer(0), key["vertices"].Numbers()};
  // Both numbers count single coordinates, two to a point. A shape of 4 points has 8, so two
  // offsets from 6 on just fit and three do not. A negative start needs its own test because the
  // sum is unsigned.
  if (value.first < 0 || value.first + value.offsets.size() > 2 * shape.points.size()) {
    key.Fail("moves vertices that the attachment does not have");
  }
  for (float& offset : value.offsets) offset *= scale;
  return value;
}

DrawOrder::Value ReadDrawOrderKey(const JsonView& key, const SkeletonData& data) {
  DrawOrder::Value moves;
  std::set<int> slots;
  std::set<int64_t> positions;
  for (const JsonView& json : key["offsets"].Items()) {
    const int slot = json["slot"].TextAmong(data.slots, "slot");
    // Added in 64 bits, so that the sum does not overflow an `int` before the range check. Slot 1
    // with offset 2 goes to position 3, which takes at least four slots.
    const int64_t position = int64_t{slot} + json["offset"].Integer();
    if (position < 0 || position >= std::ssize(data.slots))
      json.Fail("moves a slot out of the order");
    // `insert` reports whether the value was new. A slot can go to only one position, and a
    // position can hold only one slot.
    if (!slots.insert(slot).second || !positions.insert(position).second) {
      json.Fail("repeats a slot or a position");
    }
    moves.push_back({slot, static_cast<int>(position)});
  }
  // Puts the moves in order of position, however the JSON lists them.
  std::ranges::sort(moves, {}, &DrawOrder::Move::position);
  return moves;
}

class AnimationReader {
 public:
  explicit AnimationReader(const SkeletonData& data) : _data(data) {}

  // Deforms come after the slots: they depend on which attachment is shown.
  Animation Read(const JsonView& json) && {
    _animation.name = json.Key();
    for (const JsonView& slot : json["slots"].Members()) ReadSlot(slot);
    for (const JsonView& bone : json["bones"].Members()) ReadBone(bone);
    ReadConstraints(json);
    for (const JsonView& skin : json["deform"].Members()) ReadDeforms(skin);
    // Either spelling is read, and one without keys adds no timeline.
    for (const char* spelling : {"drawOrder", "draworder"}) {
      Add(DrawOrder{}, json[spelling],
          [&](const JsonView& key) { return ReadDrawOrderKey(key, _data); });
    }
    ReadEvents(json["events"]);
    // Moves the result out, so a reader serves for one animation only; the `&&` on `Read` asks for
    // a temporary.
    return std::move(_animation);
  }

 private:
  /// Calls `visit` with each key and its time, and has the animation last until the last of them.
  template <class Visit>
  void ForEachKey(const JsonView& keys, Visit visit) {
    // Starting from 0 makes a negative time fail as well. Equal times pass.
    float previous = 0;
    for (const JsonView& key : keys.Items()) {
      const float time = key["time"].Number(0);
      if (time < previous) key.Fail("goes back in time");
      visit(key, time);
      previous = time;
    }
    // The longest run of keys decides: timelines that end at 1.5 and 2 give a duration of 2, in
    // whatever order they are read.
    _animation.duration = std::max(_animation.duration, previous);
  }

  template <class Property, class ReadValue>
  void Add(Property property, const JsonView& json, ReadValue readValue) {
    typename KeyedTimeline<Property>::Keys keys;
    ForEachKey(json, [&](const JsonView& key, float time) {
      keys.push_back({time, readValue(key), ReadCurve(key)});
    });
    // Keeps empty timelines out, so each one stored has at least one key.
    if (keys.empty()) return;
    _animation.timelines.push_back(
        std::make_unique<KeyedTimeline<Property>>(std::move(property), std::move(keys)));
  }

  /// For keys that have no effect here, but still count towards the duration.
  void Skip(const JsonView& keys) {
    ForEachKey(keys, [](const JsonView&, float) {});
  }

  void ReadSlot(const JsonView& timelines) {
    const int slot = timelines.KeyAmong(_data.slots, "slot");
    for (const JsonView& keys : timelines.Members()) {
      if (keys.Key() == "attachment") {
        Add(SlotAttachment{slot}, keys, [](const JsonView& key) { return key["name"].Text(""); });
      } else if (keys.Key() == "color" || keys.Key() == "twoColor") {
        // Of a `twoColor` key only the `light` member is used.
        const char* member = keys.Key() == "color" ? "color" : "light";
        Add(SlotColor{slot}, keys, [&](const JsonView& key) { return key[member].HexColor(); });
      } else {
        keys.Fail("is not a timeline of a slot");
      }
    }
  }

  void ReadBone(const JsonView& timelines) {
    const int bone = timelines.KeyAmong(_data.bones, "bone");
    for (const JsonView& keys : timelines.Members()) {
      // `fallback` stands in for a missing x or y and is the value that changes nothing: 0 for
      // translate and shear, 1 for scale. A scale key with only x = 2 thus gives (2, 1). Only
      // positions are lengths, so only they take the data's scale.
      const auto addVector = [&](Vector2 BonePose::*member, float fallback, float scale) {
        Add(BoneVector{bone, member}, keys,
            [&](const JsonView& key) { return key.Pair("x", "y", fallback) * scale; });
      };
      if (keys.Key() == "rotate") {
        Add(BoneRotation{bone}, keys, [](const JsonView& key) { return key["angle"].Number(0); });
      } else if (keys.Key() == "translate") {
        addVector(&BonePose::position, 0, _data.scale);
      } else if (keys.Key() == "scale") {
        addVector(&BonePose::scale, 1, 1);
      } else if (keys.Key() == "shear") {
        addVector(&BonePose::shear, 0, 1);
      } else {
        keys.Fail("is not a timeline of a bone");
      }
    }
  }

  void ReadConstraints(const JsonView& json) {
    for (const JsonView& keys : json["ik"].Members()) {
      Add(IkProperty{keys.KeyAmong(_data.ikConstraints, "IK constraint")}, keys,
          [&](const JsonView& key) { return ReadIkSettings(key, _data.scale); });
    }
    for (const JsonView& keys : json["transform"].Members()) {
      Add(TransformProperty{keys.KeyAmong(_data.transformConstraints, "transform constraint")},
          keys, ReadTransformMix);
    }
    for (const char* spelling : {"path", "paths"}) {
      for (const JsonView& constraint : json[spelling].Members()) {
        // The names of these constraints and their timelines are not checked, but their key times
        // still must not go backwards.
        for (const JsonView& keys : constraint.Members()) Skip(keys);
      }
    }
  }

  void ReadDeforms(const JsonView& slots) {
    const Skin& skin = *_data.skins[slots.KeyAmong(_data.skins, "skin")];
    for (const JsonView& attachments : slots.Members()) {
      const int slot = attachments.KeyAmong(_data.slots, "slot");
      for (const JsonView& keys : attachments.Members()) {
        // The levels of the JSON are skin, slot and attachment name. The attachment is looked up
        // in that very skin, with no falling back to the default one.
        const auto attachment = skin.GetAttachment(slot, keys.Key());
        if (!attachment || !attachment->shape) keys.Fail("names no attachment with vertices");
        Add(SlotDeform{slot, attachment->shape}, keys, [&](const JsonView& key) {
          return ReadDeformKey(key, *attachment->shape, _data.scale);
        });
      }
    }
  }

  void ReadEvents(const JsonView& keys) {
    // A composed body keeps its animations but not its "events" section.
    if (_data.events.empty()) return Skip(keys);
    ForEachKey(keys, [&](const JsonView& key, float) {
      // The key's name picks the event whose values fill in what the key leaves out.
      const AnimationEvent& defaults = _data.events[key["name"].TextAmong(_data.events, "event")];
      _animation.events.push_back(ReadEvent(key, defaults));
    });
  }

  const SkeletonData& _data;
  Animation _animation;
};

}  // namespace

Animation ReadAnimation(const JsonView& json, const SkeletonData& data) {
  return AnimationReader(data).Read(json);
}

// With a default `int` of 5, a key that gives only `float` 0.5 gets 5 and 0.5. The time is not
// inherited: without one it is 0. The name comes from `defaults`, not from the JSON.
AnimationEvent ReadEvent(const JsonView& json, const AnimationEvent& defaults) {
  return {.name = defaults.name,
          .time = json["time"].Number(0),
          .intValue = json["int"].Integer(defaults.intValue),
          .floatValue = json["float"].Number(defaults.floatValue),
          .stringValue = json["string"].Text(defaults.stringValue)};
}

}  // namespace tamrik::skeleton
