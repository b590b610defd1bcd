#pragma once

namespace tamrik::lua {

struct Link;
struct BoxPlaces;

/// A base for what scripts are handed in great numbers, one after another, such as the events of a
/// socket. Such an instance keeps the place of its box in the state that made one, so that handing
/// it over again finds that box by its place, still as the one Lua value that stands for it,
/// without hashing its address into a table of every box of its type. A new one whose only share
/// goes to its box takes no place until a share is taken out of that box, so that such a class
/// must not hand out shares of itself. That share is kept with those of a few dozen others handed
/// over about then, and let go of with them once all their boxes are collected, which spares each
/// box a finaliser of its own.
class Boxed {
 protected:
  Boxed() = default;
  /// A copy is an instance of its own, with no box yet.
  Boxed(const Boxed&) {}
  Boxed& operator=(const Boxed&) { return *this; }
  ~Boxed() = default;

 private:
  friend BoxPlaces;
  const Link* _boxLink = nullptr;
  int _boxPlace = 0;
};

}  // namespace tamrik::lua
