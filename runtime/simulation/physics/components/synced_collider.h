#pragma once

#include "platform/engine/scene/component.h"
#include "platform/fixed/fixed.h"

namespace tamrik {

class WorldManager;

/// How a body meets others.
struct BodySurface {
  /// A trigger reports overlaps and stops nothing.
  bool isTrigger = false;
  fixed::Fixed friction = fixed::Fixed(3) / 5;
  fixed::Fixed restitution;
};

/// What a world manager knows of a 2D or 3D collider. Each collider is one body, from the moment a
/// launcher adds it until one removes it or the collider is destroyed.
class SyncedCollider : public engine::Component {
 public:
  bool HasBody() const;

  /// As snapshots name the body; -1 without one.
  int BodyId() const { return HasBody() ? _bodyId : -1; }

  /// The body's while there is one, so a rollback takes a change back.
  BodySurface Surface() const { return HasBody() ? ReadSurface() : _surface; }
  void SetSurface(const BodySurface& surface);

 protected:
  /// Only while it has a body.
  WorldManager& Manager() const { return *_manager; }
  int UncheckedBodyId() const { return _bodyId; }

  /// The body has been made.
  virtual void OnJoined() = 0;
  /// The body is about to go: the components take over what they read from it.
  virtual void OnLeaving() { _surface = ReadSurface(); }

  virtual BodySurface ReadSurface() const = 0;
  virtual void WriteSurface(const BodySurface& surface) = 0;

 private:
  friend class WorldManager;

  void OnDestroy() override;

  /// Whether a component of its object listens to contacts.
  bool IsHeard();

  /// Set and cleared by the manager, at the latest when that goes.
  WorldManager* _manager = nullptr;
  int _bodyId = -1;
  BodySurface _surface;

  bool _isHeard = false;
  /// The number of the object's components and the last one's id when `_isHeard` was worked out.
  std::pair<size_t, int> _componentsSeen;
};

}  // namespace tamrik
