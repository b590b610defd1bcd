/*
 * Declares the quadtree map to scripts: its records and configuration, the tree and its nodes, and
 * the launcher and camera that drive them. DeclareTypes runs the three groups, whose chains of
 * calls tie script names to C++ members, or to a small lambda where the two sides differ; a
 * Describe belongs to the entry before it. The quoted names are what scripts use, so renaming one
 * breaks them even though the C++ still builds. Nodes are handed out through Share, so a script's
 * hold on one also holds the tree.
 */
#include "runtime/quadtree/bindings.h"

#include "runtime/core/declare_service.h"
#include "runtime/quadtree/qtm_camera.h"
#include "runtime/quadtree/qtm_launcher.h"

namespace tamrik::quadtree {
namespace {

using engine::Camera;
using lua::Declare;
using lua::Required;

/// The test of `View`, as scripts find it.
struct Expand {};

/// A script that holds a node keeps its tree.
std::shared_ptr<Node> Share(Node& node) { return {node.belongTree.shared_from_this(), &node}; }

void DeclareRecords() {
  Declare<ObjData>("TamrikFramework.QuadTreeMap.ObjData")
      .DescribeType("What the map knows of an object, whether or not the scene holds it.")
      .Factory("(rid, position, rotation, localScale, modelSize)",
               [](int rid, Vector3 position, Quaternion rotation, Vector3 scale, Vector3 size) {
                 // The braces fill ObjData by position. Position, scale and size are all Vector3,
                 // so two of them swapped, here or in the signature text above, would still
                 // compile.
                 return ObjData{rid, position, rotation, scale, size};
               })
      .Field("rid", &ObjData::rid)
      .Describe("The scripts' own id.")
      .Field("pos", &ObjData::pos)
      .Describe("In the world; the map places the record by its x and z.")
      .Field("rot", &ObjData::rot)
      .Field("scale", &ObjData::scale)
      .Field("size", &ObjData::size)
      .Describe("Of the model, at scale 1.")
      .Method("GetObjBounds()", &ObjData::GetObjBounds)
      .Describe("The box of the model at its position and scale; the rotation does not count.");

  Declare<ObjDataContainer, Object>("TamrikFramework.QuadTreeMap.ObjDataContainer")
      .DescribeType("An asset that carries records, for scripts to feed into a map.")
      .Constructor<>()
      .Field("objDatas", &ObjDataContainer::objDatas);

  // By the units given below, a finger that moves 50 pixels at a moveRatio of 0.1 shifts the
  // camera 5 units. Two fingers that spread or close by 10 pixels at a zoomScaleRatio of 0.3
  // change its height by 0.3 * 10 * 10 = 30 units, before the limits apply.
  Declare<QTMConfig, Object>("TamrikFramework.QuadTreeMap.QTMConfig")
      .DescribeType(
          "The extent of a map, and how its camera moves; a configuration asset can hold it.")
      .Constructor<>()
      .Field("bounds", &QTMConfig::bounds)
      .Describe(
          "The map's box; give it the height of your objects, or their tops can be in view while "
          "their node is not.")
      .Field("viewRatio", &QTMConfig::viewRatio)
      .Describe(
          "Above 1 widens the tested view by that factor, so that objects arrive early; below 1 "
          "narrows it; 0 or less counts as 1.")
      .Field("moveLimitH", &QTMConfig::moveLimitH)
      .Describe("The least and the greatest x that the camera's view may reach.")
      .Field("moveLimitV", &QTMConfig::moveLimitV)
      .Describe("The least and the greatest z that the camera's view may reach.")
      .Field("moveRatio", &QTMConfig::moveRatio)
      .Describe("Units the camera moves for each pixel that a finger moves; 0.1 by default.")
      .Field("zoomMaxDistance", &QTMConfig::zoomMaxDistance)
      .Describe("The camera's highest height.")
      .Field("zoomMinDistance", &QTMConfig::zoomMinDistance)
      .Describe("The camera's lowest height.")
      .Field("zoomMaxAngle", &QTMConfig::zoomMaxAngle)
      .Describe("The camera's pitch at its highest, in degrees.")
      .Field("zoomMinAngle", &QTMConfig::zoomMinAngle)
      .Describe("The camera's pitch at its lowest, in degrees.")
      .Field("zoomScaleRatio", &QTMConfig::zoomScaleRatio)
      .Describe(
          "Tens of units of height for each pixel that two fingers spread or close; 0.3 by "
          "default.");
}

void DeclareTree() {
  // LoadAsync gets the whole record but UnloadAsync only its id, so an owner written as a script
  // table has to find the object to destroy by rid.
  Declare<IQTMLanucher>("TamrikFramework.QuadTreeMap.IQTMLanucher")
      .DescribeType(
          "The owner of a tree, which it tells of records; either call may use the tree in turn.")
      .Method("LoadAsync(objData)",
              [](IQTMLanucher& owner, Required<ObjData> record) { owner.LoadAsync(record); })
      .Describe("The record has come into view: create its object.")
      .Method("UnloadAsync(rid)", &IQTMLanucher::UnloadAsync)
      .Describe("The record has left the view or, in view or not, the tree: destroy its object.");

  // Outside accepts a camera so that scripts call it as they call Inside, and drops it, because
  // leaving the view needs no test. Ids may repeat: with two records of rid 7, Remove(7) takes out
  // the first one found, and a second call takes the other.
  Declare<INode>("TamrikFramework.QuadTreeMap.INode")
      .DescribeType("What a tree and its nodes have in common.")
      .Transient("bound", &INode::bound)
      .Describe("The node's box.")
      .Method("InsertObjData(objData)",
              [](INode& node, Required<ObjData> record) { node.InsertObjData(record); })
      .Describe(
          "Announces nothing: the record waits until its node next comes into view. It stays in "
          "the smallest node that holds it.")
      .Method("Inside(camera)", &INode::Inside)
      .Describe(
          "Counts this as in view, and each node below as the camera sees it; the records of every "
          "node that enters or leaves are announced, children's before their parent's.")
      .Method("Outside(camera)", [](INode& node, std::shared_ptr<Camera>) { node.Outside(); })
      .Describe("Counts this and all below it as out of view.")
      .Method("FindObjData(rid)", &INode::FindObjData)
      .Describe("The first record of that id, depth first; or nil.")
      .Method("Remove(rid)", &INode::Remove)
      .Describe(
          "Takes out the first record of that id, depth first, and withdraws its object if it was "
          "announced.")
      .Method("DrawBound()", &INode::DrawBound)
      .Describe(
          "Hands each node's box to the gizmos: red in view, else blue with records and green "
          "without.");

  // Share relies on shared_from_this, so the tree must be held by a shared_ptr before root is
  // read. The lambdas for maxDepth and maxChildCount ignore the tree they are given, since both
  // values are static and the same for every tree.
  Declare<QuadTree, INode>("TamrikFramework.QuadTreeMap.QuadTree")
      .DescribeType(
          "Indexes records over x and z, and tells its owner which of them come into a camera's "
          "view and which leave it.")
      .Constructor<Bounds, QuadTree::Owner>("(bound, owner)")
      .Describe(
          "`owner` is a table with `LoadAsync(record)` and `UnloadAsync(id)`, or a native owner, "
          "which the tree does not keep alive.")
      .Property("root", [](QuadTree& tree) { return Share(tree.root); })
      .Describe("Its own box is never tested: it is in view from the first walk on.")
      .Property("maxDepth", [](QuadTree&) { return QuadTree::maxDepth; })
      .Describe("Levels of nodes below the root.")
      .Property("maxChildCount", [](QuadTree&) { return QuadTree::maxChildCount; })
      .Describe("The quarters of a node.")
      .Transient("viewRatio", &QuadTree::viewRatio)
      .Describe("Above 1 widens the tested view; 0 or less counts as 1.")
      .Property("iQtmLanucher", &QuadTree::GetOwner, &QuadTree::SetOwner)
      .Describe("The owner that hears of records, as the constructor took it.")
      .Method("Dispose()", &QuadTree::Dispose)
      .Describe("Withdraws and drops every record, as `root:Clear()` does.");

  // No constructor is declared: scripts reach nodes from a tree's root and through childList. The
  // properties here have getters but no setters, so changes to the records go through methods such
  // as InsertObjData, Remove and Clear.
  Declare<Node, INode>("TamrikFramework.QuadTreeMap.Node")
      .DescribeType(
          "A square of the map, and the records that lie in it but in no single quarter of it. A "
          "node lives as long as its tree.")
      .Property("depth", [](Node& node) { return node.depth; })
      .Describe("0 for the root, 1 for its quarters, and so on.")
      .Property("belongTree", [](Node& node) { return node.belongTree.shared_from_this(); })
      .Property("childList",
                [](Node& node) {
                  // Built anew on each read, so a script that edits the list does not change the
                  // tree, and a loop does better to read it once.
                  std::vector<std::shared_ptr<Node>> children;
                  for (const auto& child : node.Children()) children.push_back(Share(*child));
                  return children;
                })
      .Describe(
          "None until a record first passes through; then the quarters (-x, -z), (-x, +z), (+x, "
          "-z) and (+x, +z).")
      .Property("objDataList", &Node::Records)
      .Describe("The records that stay in this node, in the order of their insertion.")
      .Property("isInside", &Node::IsInside)
      .Describe("Whether the last walk counted it as in view.")
      .Method("Clear()", &Node::Clear)
      .Describe("Withdraws and drops every record here and below; nodes in view stay so.");

  // Expand is an empty struct that only gives the function a script name to live under. Each call
  // builds its own View, and a viewRatio left out becomes 1, which leaves the view as it is. A
  // large box past a corner of the view can cross two planes, touch nothing visible and still
  // count as seen.
  Declare<Expand>("TamrikFramework.QuadTreeMap.Expand")
      .Static("CheckBoundIsInCamera(bound, camera, viewRatio)",
              [](Bounds box, Camera& camera, float ratio) { return View(camera, ratio).Sees(box); })
      .Defaults(1)
      .Describe(
          "False only if all of the box lies beyond one of the view's six planes, so some boxes "
          "that are not on the screen count as seen.");
}

void DeclareComponents() {
  using enum QTMState;
  // The names are paired with the values by hand, so a new QTMState reaches scripts only once it
  // is added to this list.
  lua::DeclareEnum<QTMState>(
      "TamrikFramework.QuadTreeMap.QTMState",
      {{"NORMAL", NORMAL}, {"INITIALIZED", INITIALIZED}, {"STARTED", STARTED}});

  using T = QTMLauncher;
  // Scripts call OnInit, add their listeners and records, call OnStart, and then OnUpdate in each
  // frame; after OnReset the records must be created again. The SetBody calls do not file a record
  // anew: one created at x = 10 and set to x = 500 still comes and goes with the node around x =
  // 10. RemoveBody followed by CreateBody places it by its new position.
  DeclareService<T, IQTMLanucher>("TamrikFramework.QuadTreeMap.QTMLauncher")
      .DescribeType(
          "The scripts' entry to the map: it takes their records, and tells them when to create "
          "and destroy the objects. Listeners may call any of this; their failure ends the walk "
          "and reaches its caller.")
      .Property("customConfig", &T::customConfig)
      .Describe("The configuration given to `OnInit`.")
      .Property("camera", &T::camera)
      .Describe("The camera given to `OnInit`, whose view the walks test.")
      .Property("qtmState", &T::qtmState)
      .Describe("A `QTMState`: no map, a map not yet walked, or started.")
      .Property("worldMap", &T::worldMap)
      .Describe("The tree; nil before `OnInit`.")
      .Method("OnInit(config, camera)", [](T& self, std::shared_ptr<QTMConfig> config,
                                           Ref<Camera> camera) { self.OnInit(config, camera); })
      .Describe(
          "Gives the camera its `QTMCamera` and builds an empty map. What an earlier map announced "
          "is not withdrawn: `OnReset` does that.")
      .Method("AddEventListener(createEvent, destroyEvent)", &T::AddEventListener)
      .Describe(
          "`createEvent(record)` when a record comes into view, `destroyEvent(record)` when it "
          "leaves; for each id these alternate, beginning with `createEvent`.")
      .Method("OnReset()", &T::OnReset)
      .Describe("Withdraws every object and builds an empty map, which waits for `OnStart`.")
      .Method("OnStart()", &T::OnStart)
      .Describe("Lets `OnUpdate` walk the map. Create the records before the first update.")
      .Method("OnUpdate()", &T::OnUpdate)
      .Describe(
          "Walks the map once it is started, announcing what has come into view or left it; call "
          "it in each frame.")
      .Method("CreateBody(rid, position, rotation, localScale, modelSize)", &T::CreateBody)
      .Describe(
          "Adds a record. One put into a node already in view waits until that node has left the "
          "view and come back.")
      .Method("SetBodyPosition(rid, position)", &T::SetBodyPosition)
      .Describe("Changes the record where it is: it stays in its node, and nothing is announced.")
      .Method("SetBodyQuaternion(rid, rotation)", &T::SetBodyQuaternion)
      .Describe("Changes the record where it is; nothing is announced.")
      .Method("SetBodyScale(rid, scale)", &T::SetBodyScale)
      .Describe("Changes the record where it is; nothing is announced.")
      .Method("SetBodyModelSize(rid, modelSize)", &T::SetBodyModelSize)
      .Describe("Changes the record where it is; nothing is announced.")
      .Method("RemoveBody(rid)", &T::RemoveBody)
      .Describe("Takes the record out of the map; its object is withdrawn if it was announced.");

  // cameraPositionTemp is Transient, unlike the fields around it: it is running state that the
  // gestures move and the camera follows. A script that moves the camera while this is enabled and
  // configured therefore sees it eased back toward the target.
  Declare<QTMCamera, engine::Component>("TamrikFramework.QuadTreeMap.QTMCamera")
      .DescribeType(
          "Moves its object's camera over the map: one finger pans and two zoom. The gestures move "
          "a target, which the camera eases toward; it rests while it has no configuration. "
          "Disable it to steer the camera yourself.")
      .Field("customConfig", &QTMCamera::customConfig)
      .Describe("The limits and speeds it moves by; without one the camera rests.")
      .Field("cameraMoveLerpTime", &QTMCamera::cameraMoveLerpTime)
      .Describe("The share of the way to the target that the position would cover in a second.")
      .Field("cameraRotateLerpTime", &QTMCamera::cameraRotateLerpTime)
      .Describe("The same for the rotation.")
      .Transient("cameraPositionTemp", &QTMCamera::cameraPositionTemp)
      .Describe("The target; it starts where the camera stands in its first frame.")
      .Method("SetQTMConfig(config)", &QTMCamera::SetQTMConfig)
      .Describe("Sets `customConfig`; `QTMLauncher:OnInit` gives it the map's.");
}

}  // namespace

// Base types come before the types that name them: IQTMLanucher is declared in the tree group,
// ahead of the QTMLauncher that derives from it, and ObjData ahead of the calls that take it. Keep
// that order when adding a type.
void DeclareTypes() {
  DeclareRecords();
  DeclareTree();
  DeclareComponents();
}

}  // namespace tamrik::quadtree
