/*
 * Plays the state machine of one layer. `GoTo` only records a request; `Advance` lets time pass,
 * ends a fade that is over, begins a requested or automatic change and then updates the
 * behaviours. `_current` is the state being played, and `_next` is set only during a fade. The
 * constructor checks each state first, so later steps can count on valid lengths and names.
 */
#include "platform/engine/animation/layer_player.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/base/error.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/scene/instantiate.h"

namespace tamrik::engine {
namespace {

constexpr float shortestLength = 0.001f;
// An update that passes more loops than this sends the events of only so many.
constexpr int mostLoopsAnnounced = 16;

// Also turns away NaN and infinity.
bool IsDuration(float seconds) { return std::isfinite(seconds) && seconds >= 0; }

}  // namespace

LayerPlayer::LayerPlayer(Animator& animator, std::shared_ptr<AnimatorController> controller,
                         int index)
    : _animator(animator),
      _controller(std::move(controller)),
      _index(index),
      _layer(_controller->layers[index]) {
  if (_layer.states.empty()) throw Error("the layer '{}' has no state", _layer.name);
  for (AnimatorState& state : _layer.states) {
    // Comes before the loop below, which dereferences the behaviours. The events are sorted
    // because `PassTime` stops at the first one not yet due.
    CheckState(state);
    std::ranges::stable_sort(state.events, {}, &AnimationEvent::time);
    for (auto& behaviour : state.behaviours) {
      behaviour = std::static_pointer_cast<StateBehaviour>(InstantiateObject(*behaviour));
    }
  }
  _current.state = &_layer.states.front();
}

void LayerPlayer::CheckState(const AnimatorState& state) const {
  const auto require = [&](bool holds, std::string_view fault) {
    if (!holds) throw Error("the state '{}.{}' {}", _layer.name, state.name, fault);
  };
  // The search returns the first state of that name, so a second one finds an address other than
  // its own.
  require(&FindState(state.name) == &state, "is there twice");
  require(IsDuration(state.length) && state.length >= shortestLength, "needs a length above 0");
  require(IsDuration(state.exitTime) && IsDuration(state.transitionDuration),
          "needs an exit time and a transition duration of 0 or more");
  for (const AnimationEvent& event : state.events)
    require(event.time >= 0 && event.time <= state.length, "has an event outside its length");
  for (const auto& behaviour : state.behaviours) require(IsAlive(behaviour), "lacks a behaviour");
  // Called for its error alone, if `next` names no state.
  if (!state.next.empty()) FindState(state.next);
}

const AnimatorState& LayerPlayer::FindState(std::string_view name) const {
  const auto found = std::ranges::find(_layer.states, name, &AnimatorState::name);
  if (found == _layer.states.end())
    throw Error("the layer '{}' has no state '{}'", _layer.name, name);
  return *found;
}

AnimatorStateInfo LayerPlayer::Describe(const Visit& visit) const {
  const AnimatorState& state = *visit.state;
  return {.fullPathHash = HashStateName(_layer.name + "." + state.name),
          .shortNameHash = HashStateName(state.name),
          .normalizedTime = static_cast<float>(visit.seconds / state.length),
          .length = state.length,
          .loop = state.loop};
}

void LayerPlayer::GoTo(std::string_view state, float transitionDuration) {
  if (!IsDuration(transitionDuration))
    throw Error("a transition cannot last {} s", transitionDuration);
  // A later request replaces one still waiting.
  _requested = {&FindState(state), transitionDuration};
}

void LayerPlayer::Advance(double seconds) {
  // The first update passes no time and enters the first state. An immediate request made before
  // it replaces that state, which is then never entered.
  if (!std::exchange(_started, true)) {
    if (_requested && _requested->duration == 0)
      _current.state = std::exchange(_requested, std::nullopt)->state;
    Raise(Moment::Enter, _current);
  } else {
    PassTime(_current, seconds);
    if (_next) PassTime(*_next, seconds);
  }

  // Ending the fade first lets the state just reached begin its own automatic change in the same
  // update.
  if (_next && _next->seconds >= _transitionDuration) FinishTransition();
  if (const auto change = TakeDueChange()) Begin(*change);

  Raise(Moment::Update, _current);
  if (_next) Raise(Moment::Update, *_next);
}

void LayerPlayer::PassTime(Visit& visit, double seconds) {
  const AnimatorState& state = *visit.state;
  const double from = std::exchange(visit.seconds, visit.seconds + seconds);
  // From the loop before, which an event at its very end belongs to.
  const double firstLoop = state.loop ? std::max(std::floor(from / state.length) - 1, 0.0) : 0;
  // With length 1 and an event at 1, an update from 1.0 to 1.2 starts at loop 0, finds the event
  // at 0 + 1 = 1.0 and sends it.
  for (int loop = 0; loop < (state.loop ? mostLoopsAnnounced : 1); ++loop) {
    for (const AnimationEvent& event : state.events) {
      const double time = (firstLoop + loop) * state.length + event.time;
      // An event exactly at the new time waits for the next update, which starts there, so it is
      // sent once. A message may also destroy the animator.
      if (time >= visit.seconds || _animator.IsDestroyed()) return;
      if (time >= from) _animator.Owner().SendMessage(event.functionName, event.stringParameter);
    }
  }
}

std::optional<LayerPlayer::Change> LayerPlayer::TakeDueChange() {
  // A request goes ahead even during a fade, whereas an automatic change waits for its end.
  if (_requested) return std::exchange(_requested, std::nullopt);
  const AnimatorState& state = *_current.state;
  if (_next || state.next.empty() || _current.seconds < state.exitTime * state.length)
    return std::nullopt;
  return Change{&FindState(state.next), state.transitionDuration};
}

void LayerPlayer::Begin(Change change) {
  // If C is requested while A fades into B, A exits and B becomes current, and the change to C
  // starts from B.
  if (_next) FinishTransition();
  if (change.duration > 0) {
    _transitionDuration = change.duration;
    Raise(Moment::Enter, _next.emplace(Visit{change.state}));
  } else {
    Raise(Moment::Exit, _current);
    _current = {change.state};
    Raise(Moment::Enter, _current);
  }
}

void LayerPlayer::FinishTransition() {
  // The new state keeps the time it gathered during the fade.
  const Visit left = std::exchange(_current, *std::exchange(_next, std::nullopt));
  Raise(Moment::Exit, left);
}

void LayerPlayer::Raise(Moment moment, const Visit& visit) {
  if (visit.state->behaviours.empty()) return;
  const AnimatorStateInfo info = Describe(visit);
  for (const auto& behaviour : visit.state->behaviours) {
    const auto call = [&](const auto&... controller) {
      if (behaviour->IsDestroyed() || _animator.IsDestroyed()) return;
      Guarded([&] {
        if (moment == Moment::Enter)
          behaviour->OnStateEnter(_animator, info, _index, controller...);
        if (moment == Moment::Update)
          behaviour->OnStateUpdate(_animator, info, _index, controller...);
        if (moment == Moment::Exit) behaviour->OnStateExit(_animator, info, _index, controller...);
      });
    };
    // Each behaviour hears a moment twice, without and then with the controller. `call` checks for
    // destruction each time, as the first call may cause it.
    call();
    call(*_controller);
  }
}

}  // namespace tamrik::engine
