/*
 * Declares to scripts the deterministic world, its random numbers, the float conversions, the grab
 * spring and the views that show bodies on screen. A game creates the worlds with `NewSimulation`,
 * fills them through `Add`, and steps them itself. Views are tied to bodies by binding, or driven
 * directly by id through the `ObjectSet…` functions, which one template generates. Fixed-point
 * values belong to the simulation and floats to the display, so the setters convert from the first
 * to the second at this border.
 */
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
  // The type is tested before the conversion, so nil and unrelated values give null, which `Add`
  // and `Remove` below take as nothing to do.
  return value.Is<WorldObject>() ? value.As<std::shared_ptr<WorldObject>>() : nullptr;
}

// Both static worlds start out null, so `OnlineSimulation`, `OfflineSimulation` and `Inst` are
// empty until a script has called `NewSimulation`.
void DeclareSimulation() {
  using T = GameSimulation;
  Declare<T>("Simulation.GameSimulation")
      .DescribeType(
          "A deterministic 3D world that scripts step by themselves, and the count of its steps.")
      .StaticField("OnlineSimulation", &T::OnlineSimulation)
      .Describe(
          "The world that peers keep in step, which also drives `SimRandom` and the views; it "
          "outlives a game.")
      .StaticField("OfflineSimulation", &T::OfflineSimulation)
      .Describe("A second world, for whatever peers need not agree on.")
      .StaticProperty("Inst", [] { return T::OnlineSimulation; })
      .Describe("The same as `OnlineSimulation`.")
      .Static("NewSimulation()", &T::NewSimulation)
      .Describe("Replaces both worlds with empty ones: gravity −19.62, a step of 0.05 s, tick 0.")
      .Static("GetInput()", &T::GetInput)
      .Describe(
          "The keyboard's direction (arrows or W, A, S and D), as `GetCameraDirInput` turns it.")
      .Static("GetCameraDirInput(inputX, inputY)", &T::GetCameraDirInput)
      .Describe(
          "The raw x and z of a planar input seen from the main camera; zeros without one. This "
          "goes through floats: send the result to the peers rather than have each work it out.")
      .Property("PhysicsWorld", &T::PhysicsWorld)
      .Describe("The world that `Update` steps, and `Add` and `Remove` fill.")
      .Property("UpdateStepTime", &T::UpdateStepTime)
      .Describe("Seconds of one step, 0.05 by default.")
      .Property("UpdateStepTimeFloat", &T::UpdateStepTimeFloat)
      .Describe("The same as a float, for the views.")
      .Transient("CurrentTick", &T::CurrentTick)
      .Describe("Steps taken.")
      .Property("CurrentTime", &T::CurrentTime)
      .Describe("`CurrentTick` times `UpdateStepTime`.")
      .Method("SetUpdateTime(time)", &T::SetUpdateTime)
      .Describe("Sets the step; the world's other time-step settings return to their defaults.")
      .Method("Update()", &T::Update)
      .Describe("Steps the world once, and counts it in `CurrentTick`.")
      .Method("Add(obj)",
              [](T& self, lua::Value value) {
                // The parameter is a plain script value rather than a `WorldObject`, so that a
                // wrong argument reaches this null test and is dropped quietly.
                if (const auto object = AsWorldObject(value)) self.PhysicsWorld().Add(object);
              })
      .Describe(
          "Adds a body, constraint, motor or updateable to the world; anything else is ignored.")
      .Method("Remove(obj)",
              [](T& self, lua::Value value) {
                // `Remove` takes a reference, so the test must come first; `object` keeps the body
                // alive until the call is over.
                if (const auto object = AsWorldObject(value)) self.PhysicsWorld().Remove(*object);
              })
      .Describe("Takes it out of the world; anything else is ignored.");
  // Puts the physics library's ray casts on the simulation itself, and tells them which world to
  // search. The return type must be spelt out: without it the lambda would return the world by
  // value.
  physics3d::DeclareRayCasts<T>([](T& self) -> physics3d::World& { return self.PhysicsWorld(); });

  // `NewSimulation` sets the online tick back to 0 but touches neither field here. For a new game
  // to draw the same numbers on every peer, the seed and the count of draws must be made equal
  // too, with `SetSeed` and `Reset`.
  Declare<SimRandom>("Simulation.SimRandom")
      .DescribeType(
          "Random numbers that depend only on the seed, the online world's tick and the count of "
          "draws since `Reset`, so that every peer draws the same.")
      .StaticField("CurrentRandomTimes", &SimRandom::CurrentRandomTimes)
      .Describe("Draws since the last `Reset`; stepping does not clear it.")
      .StaticField("SeedOffset", &SimRandom::SeedOffset)
      .Describe("The seed, which `SetSeed` sets; 1 by default.")
      .Static("Reset()", &SimRandom::Reset)
      .Describe("Sets the count of draws back to 0.")
      .Static("SetSeed(seed)", &SimRandom::SetSeed)
      .Describe("Logs an error once the game has begun, but takes the seed all the same.")
      .Static("RandomInt(minValue, maxValue)", &SimRandom::RandomInt)
      .Describe("From `minValue` up to, not including, `maxValue`.");

  // `ToFixed` and `ToEngine` are overloaded, so each lambda's parameter type selects the
  // conversion.
  Declare<FixedPointTool>("Simulation.FixedPointTool")
      .DescribeType(
          "Between the engine's float values and the fixed-point ones. A float converts by "
          "truncation toward zero.")
      .Static("UV3_To_FixV3(vector)", [](Vector3 v) { return ToFixed(v); })
      .Static("UQuaternion_To_FixQuaternion(rotation)", [](Quaternion q) { return ToFixed(q); })
      .Static("FixV3_To_UV3(vector)", [](fixed::Vector3 v) { return ToEngine(v); })
      .Static("FixV2_To_UV2(vector)", [](fixed::Vector2 v) { return ToEngine(v); })
      .Static("FixQuaternion_To_UQuaternion(rotation)",
              [](fixed::Quaternion q) { return ToEngine(q); })
      .Static("FixedToFloat(number)", [](fixed::Fixed number) { return number.ToFloat(); })
      .Describe("For showing only: floats differ between machines.");

  // Only fields are declared, so scripts must copy a body's state in and out themselves.
  Declare<SnapshotData>("Simulation.SnapshotData")
      .DescribeType("A record in which scripts keep the state of one body.")
      .Constructor<>()
      .Field("InstanceId", &SnapshotData::InstanceId)
      .Field("MotionState", &SnapshotData::MotionState)
      .Field("LinearMomentum", &SnapshotData::LinearMomentum)
      .Field("AngularMomentum", &SnapshotData::AngularMomentum);
}

void DeclareUpdateables() {
  Declare<Updateable, WorldObject>("Simulation.Updateable")
      .DescribeType("The base of what a game puts into a world to be called with each step.")
      .Transient("Tag", &Updateable::Tag)
      .Describe("Free for the scripts.")
      .Transient("IsUpdating", &Updateable::IsUpdating)
      .Describe("Whether the world calls it with each step.")
      .Property("IsUpdatedSequentially", &Updateable::IsUpdatedSequentially,
                &Updateable::SetIsUpdatedSequentially);

  using T = MotorizedGrabSpring;
  // Its base is `Updateable`, which is a `WorldObject`, so a spring can be given to `Add`. The
  // order for a script is to construct it, add it, call `Setup`, move `GoalPosition` as the finger
  // moves, and call `Release`. A goal set before `Setup` is lost, because `Setup` makes the
  // grabbed point the goal.
  Declare<T, Updateable>("Simulation.MotorizedGrabSpring")
      .DescribeType(
          "Holds a body at a point and pulls that point toward a goal, for dragging it with a "
          "finger. Its strength grows with the body's mass, so light and heavy bodies follow "
          "alike. Add it to a world first.")
      .Constructor<>()
      .Method("Setup(entity, grabLocation)",
              [](T& self, Required<Body> entity, fixed::Vector3 at) { self.Setup(entity, at); })
      .Describe("Grabs `entity` at a point in the world, which is also the first goal.")
      .Method("Release()", &T::Release)
      .Describe("Lets go of the body: the motors stop, and `Entity` is nil.")
      .Property("Entity", &T::Entity)
      .Describe("The grabbed body; nil once released.")
      .Property("IsGrabbing", &T::IsGrabbing)
      .Describe("Whether it holds a body; the motors and the updates run only while it does.")
      .Property("GoalPosition", &T::GoalPosition, &T::SetGoalPosition)
      .Describe("Where the grabbed point is pulled, in the world.")
      .Property("LocalOffset", &T::LocalOffset)
      .Describe("The grabbed point in the body's own frame.")
      .Property("GrabbedPosition", &T::GrabbedPosition)
      .Describe("The grabbed point in the world, as of the last step.")
      .Property("linearMotor", [](T& self) { return self.linearMotor; })
      .Describe(
          "Pulls the grabbed point toward the goal, with the stiffness, damping, maximum force "
          "and softness that `Setup` scaled by the body's mass.")
      .Property("angularMotor", [](T& self) { return self.angularMotor; })
      .Describe("Damps the grabbed body's spin, with settings scaled alike.");
}

/// A function that takes a view's id and then a `Given`, or the components of one.
template <class... Given, class Value>
lua::Declaration<Views> ViewSetter(std::string_view signature, void (Transform::*set)(Value)) {
  // The caller lists `Given`, which become the script's arguments after the id, while `Value` is
  // deduced from the setter. `set` is captured by copy because the function runs after
  // `ViewSetter` has returned.
  return lua::Extend<Views>().Static(signature, [set](int id, Given... given) {
    // Looked up in each call, never kept, since a view can be destroyed between two calls.
    const auto view = Views::GetViewTransform(id);
    if (!view) return;
    // Chosen at compile time, and the branches not taken are not instantiated, so each needs to
    // compile only for its own arguments. A fixed-point vector or quaternion takes the first, four
    // floats the second. Engine values and three floats take the last, which passes on or builds
    // the setter's own type.
    if constexpr (requires { ToEngine(given...); }) {
      (*view.*set)(ToEngine(given...));
    } else if constexpr (sizeof...(Given) == 4) {
      // Scripts give w last, but this constructor takes it first: the arguments 0, 0, 0, 1, which
      // mean no rotation, must become `Quaternion(1, 0, 0, 0)`. The last branch would put x in the
      // place of w.
      const Vector4 q(given...);
      (*view.*set)(Quaternion(q.w, q.x, q.y, q.z));
    } else {
      (*view.*set)(Value(given...));
    }
  });
}

void DeclareViewAccess() {
  ViewSetter<fixed::Vector3>("ObjectSetScaleBV(id, scale)", &Transform::SetLocalScale)
      .Describe(
          "Sets the local scale of the view with that id (from `AddViewObject`); nothing for an "
          "unknown id. The `B…` forms take fixed-point values, the `U…` forms the engine's floats, "
          "and `…Float` plain numbers.");
  ViewSetter<Vector3>("ObjectSetScaleUV(id, scale)", &Transform::SetLocalScale);
  // For example, id 7 with the fixed-point position (1, 2, 3) finds view 7, turns the position
  // into floats and calls `SetPosition` on it.
  ViewSetter<fixed::Vector3>("ObjectSetPositionBV(id, pos)", &Transform::SetPosition)
      .Describe("In the world, as are the other positions and rotations.");
  ViewSetter<Vector3>("ObjectSetPositionUV(id, pos)", &Transform::SetPosition);
  // Takes the last branch, where the three numbers form the `Vector3` that the setter wants.
  ViewSetter<float, float, float>("ObjectSetPositionFloat(id, x, y, z)", &Transform::SetPosition);
  ViewSetter<fixed::Quaternion>("ObjectSetRotationBQ(id, qua)", &Transform::SetRotation);
  ViewSetter<Quaternion>("ObjectSetRotationUQ(id, qua)", &Transform::SetRotation);
  // Has the same argument type as the position form; only the setter makes the three numbers
  // angles.
  ViewSetter<fixed::Vector3>("ObjectSetRotationBEuler(id, euler)", &Transform::SetEulerAngles)
      .Describe("Degrees, applied z, then x, then y.");
  ViewSetter<Vector3>("ObjectSetRotationUEuler(id, euler)", &Transform::SetEulerAngles);
  ViewSetter<float, float, float, float>("ObjectSetRotationFloat(id, x, y, z, w)",
                                         &Transform::SetRotation)
      .Describe("The components of a quaternion, w last.");
  lua::Extend<Views>()
      .Static("GetViewTransform(id)", &Views::GetViewTransform)
      .Describe("Nil if there is none; one that has been destroyed is unregistered.")
      .Static("GetViewObjectPosition(id)",
              [](int id) {
                const auto view = Views::GetViewTransform(id);
                // Zero is also a real position, so a script that must tell a missing view from one
                // at the origin should ask `GetViewTransform` for nil.
                return view ? view->Position() : Vector3(0);
              })
      .Describe("In the world; zero for an unknown id.")
      .Static("GetViewObjectRotation(id)",
              [](int id) {
                const auto view = Views::GetViewTransform(id);
                // As with the position, the fallback looks like a real answer: a view that is not
                // turned gives the same.
                return view ? view->Rotation() : noRotation;
              })
      .Describe("In the world; no rotation for an unknown id.");
}

// The views are shared static state, and `GameSimulation::Update` does not touch them. So the
// script itself must call `UpdateViewBefore`, the world's `Update` and `UpdateViewAfter` in that
// order for each step, then `Update` here once a frame. `IsOnline` must match the world being
// stepped, or the other world's bindings are captured.
void DeclareViews() {
  Declare<Views>("Simulation.PhysicViewManager")
      .DescribeType(
          "Ties bodies to the transforms that show them, their views, and moves those smoothly "
          "between steps: call `UpdateViewBefore` and `UpdateViewAfter` around each step, and "
          "`Update` in each frame. All of it outlives a game.")
      .StaticField("ViewObjects", &Views::ViewObjects)
      .Describe("The registered views by their ids.")
      .StaticField("EntityViewMap", &Views::EntityViewMap)
      .Describe("Bodies of the online world, by instance id, and the ids of their views.")
      .StaticField("EntityList", &Views::EntityList)
      .Describe("The bound bodies of the online world, by instance id.")
      .StaticField("OfflineEntityViewMap", &Views::OfflineEntityViewMap)
      .Describe("As `EntityViewMap`, for the offline world.")
      .StaticField("OfflineEntityList", &Views::OfflineEntityList)
      .Describe("As `EntityList`, for the offline world.")
      .StaticField("PlayerList", &Views::PlayerList)
      .Describe("The bodies that `GetPlayerHash` sums.")
      .StaticField("IsOnline", &Views::IsOnline)
      .Describe("Which bindings are captured and moved: the online world's, or the offline one's.")
      .Static("BindEntityView(entity, transform)",
              [](Required<Body> entity, Transform& view) { Views::BindEntityView(entity, view); })
      .Describe(
          "Binds a body of the online world to its view, which it places at once; a body bound "
          "already is an error.")
      .Static("BindOfflineEntityView(entity, transform)",
              [](Required<Body> entity, Transform& view) {
                // Since the view is not placed here, it stays where it was until the offline
                // bindings are captured and moved, which needs `IsOnline` to be false.
                Views::BindOfflineEntityView(entity, view);
              })
      .Describe("The same for the offline world, without placing the view at once.")
      .Static("RemoveEntityView(entity)", &Views::RemoveEntityView)
      .Describe("Forgets the binding and destroys the view.")
      .Static("RemoveOfflineEntityView(entity)", &Views::RemoveOfflineEntityView)
      .Describe("Forgets the binding; the view stays.")
      .Static("AddViewObject(transform)", &Views::AddViewObject)
      .Describe("Registers a view and gives its id, for the `ObjectSet…` functions.")
      .Static(
          "RemoveViewObject(transform)",
          [](std::shared_ptr<Transform> view) { return view && Views::RemoveViewObject(*view); })
      .Describe("True if it was registered and is not destroyed.")
      .Static("AddPlayerEntity(entity)",
              [](Required<Body> entity) { Views::AddPlayerEntity(entity); })
      .Describe("Counts the body in `GetPlayerHash`.")
      .Static("ClearView()", &Views::ClearView)
      .Describe("Destroys every registered view, and forgets every binding and player.")
      .Static("UpdateViewBefore()", &Views::UpdateViewBefore)
      .Describe(
          "Notes the bodies' poses before a step; a view destroyed while still bound is an error.")
      .Static("UpdateViewAfter()", &Views::UpdateViewAfter)
      .Describe("Notes their poses after it; the views glide from one to the other.")
      .Static("Update()", &Views::Update)
      .Describe(
          "Moves each view toward its body's new pose, by the frame's time; with a step of 0 they "
          "jump straight there.")
      .Static("GetAllHash()", &Views::GetAllHash)
      .Describe(
          "A sum of the raw poses of the online bodies and of the players, for peers to compare; "
          "their order does not matter.")
      .Static("GetPlayerHash()", &Views::GetPlayerHash)
      .Describe("The same of the players alone.");
  // Extends the type declared just above, and so follows that declaration.
  DeclareViewAccess();
}

}  // namespace

void DeclareLightSimulationTypes() {
  // Comes first because `Updateable` names the physics type `WorldObject` as its base, and the
  // simulation's signatures use worlds and bodies.
  physics3d::DeclareTypes();
  DeclareSimulation();
  DeclareUpdateables();
  DeclareViews();
}

}  // namespace tamrik
