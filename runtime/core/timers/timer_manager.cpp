/*
 * Runs callbacks once their game time or pass number is reached. `Register` appends records with
 * rising serials, so `_handlers` stays sorted by serial and a pass goes in creation order. Cleared
 * and fired records move to `_pool` for reuse. `Update` advances the entries of `timerList`, where
 * `OnInit` puts this manager.
 */
#include "runtime/core/timers/timer_manager.h"

#include <algorithm>

#include "platform/engine/time.h"
#include "runtime/core/timers/timer.h"

namespace tamrik {

void TimerManager::Register(TimerHandler timer) {
  if (_pool.empty()) _pool.push_back(std::make_unique<TimerHandler>());
  timer.exeTime = ClockOf(timer) + timer.delay;
  timer.serial = ++_lastSerial;
  *_pool.back() = std::move(timer);
  _handlers.push_back(std::move(_pool.back()));
  _pool.pop_back();
  LogInfo("创建定时器");
}

void TimerManager::Clear(const void* handle) {
  const auto found = std::ranges::find(_handlers, handle, &TimerHandler::handle);
  if (found != _handlers.end()) Recycle(found);
}

void TimerManager::clearAllTimer() {
  while (!_handlers.empty()) Recycle(_handlers.end() - 1);
}

void TimerManager::Recycle(Records::iterator record) {
  _pool.push_back(std::move(*record));
  _handlers.erase(record);
  // Resets the serial to 0, by which `CatchUp` notices that its timer is gone.
  _pool.back()->clear();
}

TimerManager::Records::iterator TimerManager::FirstAfter(uint64_t serial) {
  // With serials 3, 5 and 8, the place after 5 is 8, whether or not 5 is still there.
  return std::ranges::upper_bound(_handlers, serial, {}, &TimerHandler::serial);
}

void TimerManager::AdvanceTime() {
  // Counted first, so a frame timer with delay 1 fires on the next pass after its creation.
  ++_currFrame;
  for (auto next = _handlers.begin(); next != _handlers.end();) {
    TimerHandler& timer = **next;
    const int64_t now = ClockOf(timer);
    if (now < timer.exeTime) {
      ++next;
      continue;
    }

    const uint64_t serial = timer.serial;
    if (timer.repeat) {
      CatchUp(timer, now);
    } else {
      // Copied and recycled before the call: the callback may register a timer that reuses this
      // record, and a failing one is not run again.
      const Action method = timer.method;
      Recycle(next);
      method();
    }
    next = FirstAfter(serial);  // The callback may have added and removed any timers.
  }
}

// From a copy: a timer that clears itself still gets the calls that were due, and its record may
// by then serve another timer.
void TimerManager::CatchUp(TimerHandler& timer, int64_t now) {
  for (TimerHandler due = timer; due.exeTime <= now;) {
    due.exeTime += due.delay;
    // With delay 100, due at 100 and now 350, there are three calls and the next is due at 400.
    // The time is stored before each call, so a failure does not repeat it.
    if (timer.serial == due.serial) timer.exeTime = due.exeTime;
    due.method();
    // The callback may have run a pass itself and so moved the timer on.
    if (timer.serial == due.serial) due.exeTime = timer.exeTime;
  }
}

int64_t TimerManager::ClockOf(const TimerHandler& timer) const {
  return timer.userFrame ? _currFrame : currentTime();
}

int64_t TimerManager::currentTime() const {
  // The cap keeps the conversion within the range of `int64_t`.
  return static_cast<int64_t>(std::min(static_cast<float>(engine::Time::Now()) * 1000.0f, 1e18f));
}

double TimerManager::GetTimeStamp() const { return MillisecondsSince1970(); }

void TimerManager::OnInit() {
  MonoSingleton::OnInit();
  timerList.push_back(Shared(*this));
}

void TimerManager::Update() {
  // Goes by index and holds a copy of the entry, as a callback may change the list.
  for (size_t i = 0; i < timerList.size(); ++i) {
    if (const auto entry = timerList[i]) entry->AdvanceTime();
  }
}

void TimerManager::OnDestroy() {
  clearAllTimer();
  // The list is static and would otherwise outlive this manager with its entries.
  timerList.clear();
}

}  // namespace tamrik
