#include "runtime/simulation/light/bindings.h"

#include "runtime/simulation/light/game_simulation.h"
#include "runtime/simulation/light/motorized_grab_spring.h"
#include "runtime/simulation/light/physic_view_manager.h"
#include "runtime/simulation/light/physics_bindings.h"
#include "runtime/simulation/light/sim_random.h"
#include "runtime/simulation/light/snapshot_data.h"
#include "runtime/simulation/numbers/conversions.h"

namespace tamrik {
namespace {

using engine::Transform;
using lua::Declare;
using lua::Required;
using physics3d::Body;
using physics3d::WorldObject;
using Views = PhysicViewManager;

/// The conversions of conversions.h, as scripts find them.
struct FixedPointTool {};

/// Null for any other value.
std::shared_ptr<WorldObject> AsWorldObject(const lua::Value& value) {
  return value.Is<WorldObject>() ? value.As<std::shared_ptr<WorldObject>>() : nullptr;
}

void DeclareSimulation() {
  using T = GameSimulation;
  Declare<T>("Simulation.GameSimulation")
      .StaticField("OnlineSimulation", &T::OnlineSimulation)
      .StaticField("OfflineSimulation", &T::OfflineSimulation)
      .StaticProperty("Inst", [] { return T::OnlineSimulation; })
      .Static("NewSimulation()", &T::NewSimulation)
      .Static("GetInput()", &T::GetInput)
      .Static("GetCameraDirInput(inputX, inputY)", &T::GetCameraDirInput)
      .Property("PhysicsWorld", &T::PhysicsWorld)
      .Property("UpdateStepTime", &T::UpdateStepTime)
      .Property("UpdateStepTimeFloat", &T::UpdateStepTimeFloat)
      .Transient("CurrentTick", &T::CurrentTick)
      .Property("CurrentTime", &T::CurrentTime)
      .Method("SetUpdateTime(time)", &T::SetUpdateTime)
      .Method("Update()", &T::Update)
      .Method("Add(obj)",
              [](T& self, lua::Value value) {
                if (const auto object = AsWorldObject(value)) self.PhysicsWorld().Add(object);
              })
      .Method("Remove(obj)", [](T& self, lua::Value value) {
        if (const auto object = AsWorldObject(value)) self.PhysicsWorld().Remove(*object);
      });
  physics3d::DeclareRayCasts<T>([](T& self) -> physics3d::World& { return self.PhysicsWorld(); });

  Declare<SimRandom>("Simulation.SimRandom")
      .StaticField("CurrentRandomTimes", &SimRandom::CurrentRandomTimes)
      .StaticField("SeedOffset", &SimRandom::SeedOffset)
      .Static("Reset()", &SimRandom::Reset)
      .Static("SetSeed(seed)", &SimRandom::SetSeed)
      .Static("RandomInt(minValue, maxValue)", &SimRandom::RandomInt);

  Declare<FixedPointTool>("Simulation.FixedPointTool")
      .Static("UV3_To_FixV3(vector)", [](Vector3 v) { return ToFixed(v); })
      .Static("UQuaternion_To_FixQuaternion(rotation)", [](Quaternion q) { return ToFixed(q); })
      .Static("FixV3_To_UV3(vector)", [](fixed::Vector3 v) { return ToEngine(v); })
      .Static("FixV2_To_UV2(vector)", [](fixed::Vector2 v) { return ToEngine(v); })
      .Static("FixQuaternion_To_UQuaternion(rotation)",
              [](fixed::Quaternion q) { return ToEngine(q); })
      .Static("FixedToFloat(number)", [](fixed::Fixed number) { return number.ToFloat(); });

  Declare<SnapshotData>("Simulation.SnapshotData")
      .Constructor<>()
      .Field("InstanceId", &SnapshotData::InstanceId)
      .Field("MotionState", &SnapshotData::MotionState)
      .Field("LinearMomentum", &SnapshotData::LinearMomentum)
      .Field("AngularMomentum", &SnapshotData::AngularMomentum);
}

void DeclareUpdateables() {
  Declare<Updateable, WorldObject>("Simulation.Updateable")
      .Transient("Tag", &Updateable::Tag)
      .Transient("IsUpdating", &Updateable::IsUpdating)
      .Property("IsUpdatedSequentially", &Updateable::IsUpdatedSequentially,
                &Updateable::SetIsUpdatedSequentially);

  using T = MotorizedGrabSpring;
  Declare<T, Updateable>("Simulation.MotorizedGrabSpring")
      .Constructor<>()
      .Method("Setup(entity, grabLocation)",
              [](T& self, Required<Body> entity, fixed::Vector3 at) { self.Setup(entity, at); })
      .Method("Release()", &T::Release)
      .Property("Entity", &T::Entity)
      .Property("IsGrabbing", &T::IsGrabbing)
      .Property("GoalPosition", &T::GoalPosition, &T::SetGoalPosition)
      .Property("LocalOffset", &T::LocalOffset)
      .Property("GrabbedPosition", &T::GrabbedPosition)
      .Property("linearMotor", [](T& self) { return self.linearMotor; })
      .Property("angularMotor", [](T& self) { return self.angularMotor; });
}

/// A function that takes a view's id and then a `Given`, or the components of one.
template <class... Given, class Value>
void ViewSetter(std::string_view signature, void (Transform::*set)(Value)) {
  lua::Extend<Views>().Static(signature, [set](int id, Given... given) {
    const auto view = Views::GetViewTransform(id);
    if (!view) return;
    if constexpr (requires { ToEngine(given...); }) {
      (*view.*set)(ToEngine(given...));
    } else if constexpr (sizeof...(Given) == 4) {
      const Vector4 q(given...);
      (*view.*set)(Quaternion(q.w, q.x, q.y, q.z));
    } else {
      (*view.*set)(Value(given...));
    }
  });
}

void DeclareViewAccess() {
  ViewSetter<fixed::Vector3>("ObjectSetScaleBV(id, scale)", &Transform::SetLocalScale);
  ViewSetter<Vector3>("ObjectSetScaleUV(id, scale)", &Transform::SetLocalScale);
  ViewSetter<fixed::Vector3>("ObjectSetPositionBV(id, pos)", &Transform::SetPosition);
  ViewSetter<Vector3>("ObjectSetPositionUV(id, pos)", &Transform::SetPosition);
  ViewSetter<float, float, float>("ObjectSetPositionFloat(id, x, y, z)", &Transform::SetPosition);
  ViewSetter<fixed::Quaternion>("ObjectSetRotationBQ(id, qua)", &Transform::SetRotation);
  ViewSetter<Quaternion>("ObjectSetRotationUQ(id, qua)", &Transform::SetRotation);
  ViewSetter<fixed::Vector3>("ObjectSetRotationBEuler(id, euler)", &Transform::SetEulerAngles);
  ViewSetter<Vector3>("ObjectSetRotationUEuler(id, euler)", &Transform::SetEulerAngles);
  ViewSetter<float, float, float, float>("ObjectSetRotationFloat(id, x, y, z, w)",
                                         &Transform::SetRotation);
  lua::Extend<Views>()
      .Static("GetViewTransform(id)", &Views::GetViewTransform)
      .Static("GetViewObjectPosition(id)",
              [](int id) {
                const auto view = Views::GetViewTransform(id);
                return view ? view->Position() : Vector3(0);
              })
      .Static("GetViewObjectRotation(id)", [](int id) {
        const auto view = Views::GetViewTransform(id);
        return view ? view->Rotation() : noRotation;
      });
}

void DeclareViews() {
  Declare<Views>("Simulation.PhysicViewManager")
      .StaticField("ViewObjects", &Views::ViewObjects)
      .StaticField("EntityViewMap", &Views::EntityViewMap)
      .StaticField("EntityList", &Views::EntityList)
      .StaticField("OfflineEntityViewMap", &Views::OfflineEntityViewMap)
      .StaticField("OfflineEntityList", &Views::OfflineEntityList)
      .StaticField("PlayerList", &Views::PlayerList)
      .StaticField("IsOnline", &Views::IsOnline)
      .Static("BindEntityView(entity, transform)",
              [](Required<Body> entity, Transform& view) { Views::BindEntityView(entity, view); })
      .Static("BindOfflineEntityView(entity, transform)",
              [](Required<Body> entity, Transform& view) {
                Views::BindOfflineEntityView(entity, view);
              })
      .Static("RemoveEntityView(entity)", &Views::RemoveEntityView)
      .Static("RemoveOfflineEntityView(entity)", &Views::RemoveOfflineEntityView)
      .Static("AddViewObject(transform)", &Views::AddViewObject)
      .Static(
          "RemoveViewObject(transform)",
          [](std::shared_ptr<Transform> view) { return view && Views::RemoveViewObject(*view); })
      .Static("AddPlayerEntity(entity)",
              [](Required<Body> entity) { Views::AddPlayerEntity(entity); })
      .Static("ClearView()", &Views::ClearView)
      .Static("UpdateViewBefore()", &Views::UpdateViewBefore)
      .Static("UpdateViewAfter()", &Views::UpdateViewAfter)
      .Static("Update()", &Views::Update)
      .Static("GetAllHash()", &Views::GetAllHash)
      .Static("GetPlayerHash()", &Views::GetPlayerHash);
  DeclareViewAccess();
}

}  // namespace

void DeclareLightSimulationTypes() {
  physics3d::DeclareTypes();
  DeclareSimulation();
  DeclareUpdateables();
  DeclareViews();
}

}  // namespace tamrik
