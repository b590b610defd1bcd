#include "platform/render/world/world_pass.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <glm/common.hpp>
#include <glm/matrix.hpp>

#include "platform/engine/scene/camera.h"
#include "platform/render/device/polygon.h"

namespace tamrik::render {
namespace {

void Transform(Triangle& triangle, const Matrix4& matrix) {
  for (Vertex& corner : triangle) corner.position = matrix * Vector4(corner.position, 1);
}

Color Shaded(Color color, float facingLight) {
  const float light = 0.68f + 0.32f * facingLight;
  return color * Color{light, light, light, 1};
}

}  // namespace

void WorldPass::Begin(const engine::Camera& camera, Vector2 targetSize) {
  _worldToView = camera.WorldToView();
  _projection = camera.Projection(targetSize.x / targetSize.y);
  _targetSize = targetSize;
  _near = camera.nearClipPlane;
  _far = camera.farClipPlane;
  _orthographic = camera.orthographic;
  _pieces.clear();
  _runs.clear();
}

void WorldPass::AddMesh(const Mesh& mesh, const Matrix4& toWorld, const Brush& brush, Color color,
                        bool lit) {
  const Matrix4 toView = _worldToView * toWorld;
  const float mirroring = glm::determinant(toView) < 0 ? -1 : 1;
  const Vector3 toLight = _worldToView * Vector4(glm::normalize(Vector3(0.4f, 1, -0.25f)), 0);
  for (Triangle face : mesh.Triangles()) {
    Transform(face, toView);
    const Vector3 a = face[0].position, b = face[1].position, c = face[2].position;
    const Vector3 outward = glm::cross(b - a, c - a) * mirroring;
    if (!(glm::dot(outward, _orthographic ? Vector3(0, 0, 1) : a) < 0)) continue;

    const Color shade = lit ? Shaded(color, glm::dot(glm::normalize(outward), toLight)) : color;
    for (Vertex& corner : face) corner.color = shade;
    BeginRun(std::max({a.z, b.z, c.z}));
    AddPieces(brush, face);
  }
}

void WorldPass::BeginFlat(const Matrix4& toWorld) {
  _flatToView = _worldToView * toWorld;
  BeginRun(_flatToView[3].z);
}

void WorldPass::AddTriangle(const Brush& brush, Triangle triangle) {
  Transform(triangle, _flatToView);
  AddPieces(brush, triangle);
}

void WorldPass::Draw(Device& device) {
  std::ranges::sort(
      _runs, {}, [](const Run& run) { return std::tuple(run.sorting, -run.distance, run.begin); });
  for (const Run& run : _runs) {
    for (size_t i = run.begin; i < run.end; ++i) {
      device.DrawTriangle(_pieces[i].brush, _pieces[i].onTarget);
    }
  }
}

void WorldPass::DrawLine(Device& device, Vector3 from, Vector3 to, Color color) const {
  Vector3 nearer = _worldToView * Vector4(from, 1), farther = _worldToView * Vector4(to, 1);
  if (nearer.z > farther.z) std::swap(nearer, farther);
  if (farther.z <= _near) return;
  if (nearer.z < _near) {
    nearer = glm::mix(nearer, farther, (_near - nearer.z) / (farther.z - nearer.z));
  }
  device.DrawLine(Project(nearer), Project(farther), color);
}

void WorldPass::BeginRun(float distance) {
  _runs.push_back({_sorting, std::isnan(distance) ? 0 : distance, _pieces.size(), _pieces.size()});
}

void WorldPass::AddPieces(const Brush& brush, const Triangle& inView) {
  Polygon polygon(inView);
  polygon.KeepAbove(2, _near);
  polygon.KeepBelow(2, _far);
  polygon.ForEachTriangle([&](Triangle piece) {
    for (Vertex& corner : piece) corner.position = Project(corner.position);
    _pieces.push_back({brush, piece});
  });
  _runs.back().end = _pieces.size();
}

Vector3 WorldPass::Project(Vector3 inView) const {
  const Vector4 clip = _projection * Vector4(inView, 1);
  return {(Vector2(clip) / clip.w * 0.5f + 0.5f) * _targetSize, 0};
}

}  // namespace tamrik::render
