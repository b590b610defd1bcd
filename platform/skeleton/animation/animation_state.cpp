/*
 * Plays one animation per track and poses the skeleton from all of them together. Advance moves
 * each entry on and collects notices, then poses, then tells the listeners, so these find the pose
 * finished. SetAnimation only swaps the entry; the next Advance undoes what the old animation had
 * set.
 */
#include "platform/skeleton/animation/animation_state.h"

#include <cmath>

#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/skeleton/pose/skeleton.h"

namespace tamrik::skeleton {
namespace {

// Below 0, so that an event at time 0 passes the `event.time > after` test.
constexpr float beforeTheStart = -1;

float Wrap(float time, float duration) {
  const float rest = std::fmod(time, duration);
  return rest < 0 ? rest + duration : rest;
}

}  // namespace

void AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
  if (track < 0) throw Error("there is no track {}", track);
  // Looked up before the map is touched, so a failure leaves the tracks as they were.
  auto animation = _skeleton->data->GetAnimation(name);
  TrackEntry& entry = _tracks[track];
  // An entry that was never advanced has posed nothing, so there is nothing to undo.
  if (entry.begun) _replaced.push_back(entry.animation);
  entry = {.trackIndex = track, .animation = std::move(animation), .loop = loop};
}

const TrackEntry* AnimationState::GetCurrent(int track) const {
  const auto found = _tracks.find(track);
  return found == _tracks.end() ? nullptr : &found->second;
}

void AnimationState::SetTimeScale(float scale) {
  if (!std::isfinite(scale)) throw Error("a time scale must be a finite number");
  _timeScale = scale;
}

void AnimationState::Advance(float seconds) {
  const float scaled = seconds * _timeScale;
  for (auto& [track, entry] : _tracks) MoveOn(entry, std::isfinite(scaled) ? scaled : 0);
  Pose();
  TellListeners();
}

void AnimationState::MoveOn(TrackEntry& entry, float seconds) {
  const float duration = entry.animation->duration;
  const float previous = entry.begun ? entry.time : beforeTheStart;
  const float reached = entry.time + seconds;
  const bool wraps = entry.loop && duration > 0;
  entry.time = wraps ? Wrap(reached, duration) : std::clamp(reached, 0.0f, duration);
  entry.begun = true;
  if (seconds < 0) return;

  // From 1.5 with a step of 1, a loop of 2 seconds notes the events up to 2, a completion, and
  // then the events from 0 to 0.5. Without looping the time stays at the end, and `previous <
  // duration` keeps later steps from telling of it again.
  if (reached < duration) return NoteEvents(entry, previous, entry.time);

  // However many times round a long step goes, it is told as one.
  NoteEvents(entry, previous, duration);
  if (wraps || previous < duration) _notices.push_back({entry, nullptr});
  if (wraps) NoteEvents(entry, beforeTheStart, entry.time);
}

void AnimationState::NoteEvents(const TrackEntry& entry, float after, float until) {
  for (const AnimationEvent& event : entry.animation->events) {
    // The notice copies the entry and so shares its animation, which keeps the event alive even if
    // a listener replaces the track.
    if (event.time > after && event.time <= until) _notices.push_back({entry, &event});
  }
}

void AnimationState::Pose() {
  for (const auto& animation : _replaced) {
    for (const auto& timeline : animation->timelines) timeline->Reset(*_skeleton);
  }
  _replaced.clear();

  // All resets come first, so that a timeline waiting for its first key undoes no lower track.
  for (const auto& [track, entry] : _tracks) {
    for (const auto& timeline : entry.animation->timelines) {
      if (entry.time < timeline->start) timeline->Reset(*_skeleton);
    }
  }
  // The map is ordered by track number, which makes the highest track write last.
  for (const auto& [track, entry] : _tracks) {
    for (const auto& timeline : entry.animation->timelines) {
      if (entry.time >= timeline->start) timeline->Apply(*_skeleton, entry.time);
    }
  }
  _skeleton->UpdateWorldTransform();
}

void AnimationState::TellListeners() {
  // Taken out while the listeners run, then put back for the sake of its capacity.
  std::vector<Notice> notices = std::move(_notices);
  for (const Notice& notice : notices) {
    Guarded(
        [&] { notice.event ? eventFired(notice.entry, *notice.event) : completed(notice.entry); });
  }
  notices.clear();
  _notices = std::move(notices);
}

}  // namespace tamrik::skeleton
