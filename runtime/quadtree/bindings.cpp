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
      .Factory("(rid, position, rotation, localScale, modelSize)",
               [](int rid, Vector3 position, Quaternion rotation, Vector3 scale, Vector3 size) {
                 return ObjData{rid, position, rotation, scale, size};
               })
      .Field("rid", &ObjData::rid)
      .Field("pos", &ObjData::pos)
      .Field("rot", &ObjData::rot)
      .Field("scale", &ObjData::scale)
      .Field("size", &ObjData::size)
      .Method("GetObjBounds()", &ObjData::GetObjBounds);

  Declare<ObjDataContainer, Object>("TamrikFramework.QuadTreeMap.ObjDataContainer")
      .Constructor<>()
      .Field("objDatas", &ObjDataContainer::objDatas);

  Declare<QTMConfig, Object>("TamrikFramework.QuadTreeMap.QTMConfig")
      .Constructor<>()
      .Field("bounds", &QTMConfig::bounds)
      .Field("viewRatio", &QTMConfig::viewRatio)
      .Field("moveLimitH", &QTMConfig::moveLimitH)
      .Field("moveLimitV", &QTMConfig::moveLimitV)
      .Field("moveRatio", &QTMConfig::moveRatio)
      .Field("zoomMaxDistance", &QTMConfig::zoomMaxDistance)
      .Field("zoomMinDistance", &QTMConfig::zoomMinDistance)
      .Field("zoomMaxAngle", &QTMConfig::zoomMaxAngle)
      .Field("zoomMinAngle", &QTMConfig::zoomMinAngle)
      .Field("zoomScaleRatio", &QTMConfig::zoomScaleRatio);
}

void DeclareTree() {
  Declare<IQTMLanucher>("TamrikFramework.QuadTreeMap.IQTMLanucher")
      .Method("LoadAsync(objData)",
              [](IQTMLanucher& owner, Required<ObjData> record) { owner.LoadAsync(record); })
      .Method("UnloadAsync(rid)", &IQTMLanucher::UnloadAsync);

  Declare<INode>("TamrikFramework.QuadTreeMap.INode")
      .Transient("bound", &INode::bound)
      .Method("InsertObjData(objData)",
              [](INode& node, Required<ObjData> record) { node.InsertObjData(record); })
      .Method("Inside(camera)", &INode::Inside)
      .Method("Outside(camera)", [](INode& node, std::shared_ptr<Camera>) { node.Outside(); })
      .Method("FindObjData(rid)", &INode::FindObjData)
      .Method("Remove(rid)", &INode::Remove)
      .Method("DrawBound()", &INode::DrawBound);

  Declare<QuadTree, INode>("TamrikFramework.QuadTreeMap.QuadTree")
      .Constructor<Bounds, QuadTree::Owner>("(bound, owner)")
      .Property("root", [](QuadTree& tree) { return Share(tree.root); })
      .Property("maxDepth", [](QuadTree&) { return QuadTree::maxDepth; })
      .Property("maxChildCount", [](QuadTree&) { return QuadTree::maxChildCount; })
      .Transient("viewRatio", &QuadTree::viewRatio)
      .Property("iQtmLanucher", &QuadTree::GetOwner, &QuadTree::SetOwner)
      .Method("Dispose()", &QuadTree::Dispose);

  Declare<Node, INode>("TamrikFramework.QuadTreeMap.Node")
      .Property("depth", [](Node& node) { return node.depth; })
      .Property("belongTree", [](Node& node) { return node.belongTree.shared_from_this(); })
      .Property("childList",
                [](Node& node) {
                  std::vector<std::shared_ptr<Node>> children;
                  for (const auto& child : node.Children()) children.push_back(Share(*child));
                  return children;
                })
      .Property("objDataList", &Node::Records)
      .Property("isInside", &Node::IsInside)
      .Method("Clear()", &Node::Clear);

  Declare<Expand>("TamrikFramework.QuadTreeMap.Expand")
      .Static("CheckBoundIsInCamera(bound, camera, viewRatio)",
              [](Bounds box, Camera& camera, float ratio) { return View(camera, ratio).Sees(box); })
      .Defaults(1);
}

void DeclareComponents() {
  using enum QTMState;
  lua::DeclareEnum<QTMState>(
      "TamrikFramework.QuadTreeMap.QTMState",
      {{"NORMAL", NORMAL}, {"INITIALIZED", INITIALIZED}, {"STARTED", STARTED}});

  using T = QTMLauncher;
  DeclareService<T, IQTMLanucher>("TamrikFramework.QuadTreeMap.QTMLauncher")
      .Property("customConfig", &T::customConfig)
      .Property("camera", &T::camera)
      .Property("qtmState", &T::qtmState)
      .Property("worldMap", &T::worldMap)
      .Method("OnInit(config, camera)", [](T& self, std::shared_ptr<QTMConfig> config,
                                           Ref<Camera> camera) { self.OnInit(config, camera); })
      .Method("AddEventListener(createEvent, destroyEvent)", &T::AddEventListener)
      .Method("OnReset()", &T::OnReset)
      .Method("OnStart()", &T::OnStart)
      .Method("OnUpdate()", &T::OnUpdate)
      .Method("CreateBody(rid, position, rotation, localScale, modelSize)", &T::CreateBody)
      .Method("SetBodyPosition(rid, position)", &T::SetBodyPosition)
      .Method("SetBodyQuaternion(rid, rotation)", &T::SetBodyQuaternion)
      .Method("SetBodyScale(rid, scale)", &T::SetBodyScale)
      .Method("SetBodyModelSize(rid, modelSize)", &T::SetBodyModelSize)
      .Method("RemoveBody(rid)", &T::RemoveBody);

  Declare<QTMCamera, engine::Component>("TamrikFramework.QuadTreeMap.QTMCamera")
      .Field("customConfig", &QTMCamera::customConfig)
      .Field("cameraMoveLerpTime", &QTMCamera::cameraMoveLerpTime)
      .Field("cameraRotateLerpTime", &QTMCamera::cameraRotateLerpTime)
      .Transient("cameraPositionTemp", &QTMCamera::cameraPositionTemp)
      .Method("SetQTMConfig(config)", &QTMCamera::SetQTMConfig);
}

}  // namespace

void DeclareTypes() {
  DeclareRecords();
  DeclareTree();
  DeclareComponents();
}

}  // namespace tamrik::quadtree
