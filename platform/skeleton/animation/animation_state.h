#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/base/event.h"
#include "platform/skeleton/animation/animation.h"

namespace tamrik::skeleton {

/// An animation that is playing on a track.
struct TrackEntry {
  int trackIndex = 0;
  std::shared_ptr<const Animation> animation;
  bool loop = false;
  /// Seconds into the animation.
  float time = 0;
  /// Whether the entry has been advanced: events at its very start fire the first time.
  bool begun = false;
};

/// Plays animations on one skeleton. Where two tracks key the same property, the higher one wins.
class AnimationState {
 public:
  explicit AnimationState(std::shared_ptr<Skeleton> skeleton) : _skeleton(std::move(skeleton)) {}

  /// Starts the animation in place of what the track played, whose properties go back to the setup
  /// pose. Fails, changing nothing, if there is no such animation.
  void SetAnimation(int track, std::string_view name, bool loop);
  /// Null for an empty track.
  const TrackEntry* GetCurrent(int track) const;
  /// These leave the skeleton as it stands.
  void ClearTrack(int track) { _tracks.erase(track); }
  void ClearTracks() { _tracks.clear(); }

  float TimeScale() const { return _timeScale; }
  /// Below 0 animations run backwards, and tell the listeners nothing.
  void SetTimeScale(float scale);

  /// Moves the tracks on, poses the skeleton, and then tells the listeners, whose failures are
  /// logged. They may change anything, but the caller must keep this state alive.
  void Advance(float seconds);

  /// An animation has reached its end; a looping one does so each time round.
  Event<const TrackEntry&> completed;
  Event<const TrackEntry&, const AnimationEvent&> eventFired;

 private:
  /// Of an event, or with none, of a completion.
  struct Notice {
    TrackEntry entry;
    const AnimationEvent* event;
  };

  void MoveOn(TrackEntry& entry, float seconds);
  void NoteEvents(const TrackEntry& entry, float after, float until);
  void Pose();
  void TellListeners();

  std::shared_ptr<Skeleton> _skeleton;
  std::map<int, TrackEntry> _tracks;
  /// What was replaced since the last pose, and has yet to let go of its properties.
  std::vector<std::shared_ptr<const Animation>> _replaced;
  std::vector<Notice> _notices;
  float _timeScale = 1;
};

}  // namespace tamrik::skeleton
