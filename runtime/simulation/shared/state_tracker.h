#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace tamrik {

/// The state outside the physics world that a rollback puts back. Main thread only.
class StateTracker {
 public:
  /// Puts one piece of state back as it was when this was made. May run more than once.
  using Restorer = std::function<void()>;
  using Saver = std::function<Restorer()>;

  /// All that was tracked at one moment.
  class Snapshot {
   public:
    void Save();
    void Restore() const;

   private:
    struct Piece {
      std::weak_ptr<const void> owner;
      Restorer restore;
    };
    std::vector<Piece> _pieces;
  };

  /// Tracks what `save` saves for as long as `owner` lives; neither it nor its restorers run later.
  static void AddTracking(std::weak_ptr<const void> owner, Saver save);

  /// Tracks `field`, which must live as long as `owner`.
  template <class Value>
  static void AddField(std::weak_ptr<const void> owner, Value& field) {
    AddTracking(std::move(owner), [&field] { return [&field, saved = field] { field = saved; }; });
  }

  /// Stops tracking everything.
  static void CleanUp();
};

}  // namespace tamrik
