#pragma once

#include <map>
#include <vector>

#include "platform/engine/scene/transform.h"
#include "platform/physics3d/bodies/body.h"

namespace tamrik {

/// Ties bodies to the transforms that show them, their *views*, and moves those smoothly between
/// steps. Around each step call `UpdateViewBefore` and `UpdateViewAfter`; in each frame, `Update`.
///
/// Entities go by their instance ids and views by their transforms'. All of it outlives a game.
class PhysicViewManager {
 public:
  using Entity = std::shared_ptr<physics3d::Body>;
  using Entities = std::map<int64_t, Entity>;
  using ViewIds = std::map<int64_t, int>;

  static inline std::map<int, Ref<engine::Transform>> ViewObjects;
  static inline ViewIds EntityViewMap;
  static inline Entities EntityList;
  static inline ViewIds OfflineEntityViewMap;
  static inline Entities OfflineEntityList;
  static inline std::vector<Entity> PlayerList;

  /// Which bindings are captured and moved.
  static inline bool IsOnline = true;

  /// Each fails if the entity is bound that way already. Only the first places the view at once.
  static void BindEntityView(const Entity& entity, engine::Transform& view);
  static void BindOfflineEntityView(const Entity& entity, engine::Transform& view);

  /// Only the first destroys the view.
  static void RemoveEntityView(const physics3d::Body& entity);
  static void RemoveOfflineEntityView(const physics3d::Body& entity);

  /// Gives the view's id.
  static int AddViewObject(engine::Transform& view);
  /// Whether it was registered and is not destroyed.
  static bool RemoveViewObject(const engine::Transform& view);
  /// Null if there is none. One that has been destroyed is unregistered.
  static std::shared_ptr<engine::Transform> GetViewTransform(int id);

  static void AddPlayerEntity(const Entity& entity) { PlayerList.push_back(entity); }

  /// Destroys every registered view, and forgets every binding and player.
  static void ClearView();

  /// The first and the last fail at a view that was destroyed while still bound.
  static void UpdateViewBefore();
  static void UpdateViewAfter();
  static void Update();

  /// Of the poses of the online entities, and of the players. Their order does not matter.
  static int64_t GetAllHash();
  static int64_t GetPlayerHash();
};

}  // namespace tamrik
