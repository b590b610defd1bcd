#include "platform/render/world/mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/base/error.h"

namespace tamrik::render {

std::shared_ptr<Mesh> Mesh::Box(std::optional<Vector3> size) {
  const Vector3 half = size.value_or(Vector3(1)) / 2.0f;
  const Vector3 x(half.x, 0, 0), y(0, half.y, 0), z(0, 0, half.z);
  auto mesh = std::make_shared<Mesh>();
  for (const float side : {1.0f, -1.0f}) {
    mesh->AddFace(x * side, z * side, y);
    mesh->AddFace(y * side, x, z * side);
    mesh->AddFace(z * side, x * -side, y);
  }
  return mesh;
}

std::shared_ptr<Mesh> Mesh::Sphere(std::optional<float> radius) { return Capsule(radius, 0); }

std::shared_ptr<Mesh> Mesh::Capsule(std::optional<float> radius, std::optional<float> height) {
  constexpr int meridians = 16, bandsPerCap = 5;
  constexpr float pi = std::numbers::pi_v<float>;
  const float reach = radius.value_or(0.5f);
  const float shaft = std::max(height.value_or(2) - 2 * reach, 0.0f);

  // Rings count from the bottom pole. There are two at the equator, a shaft's length apart.
  const auto corner = [&](int meridian, int ring) {
    const bool isUpper = ring > bandsPerCap;
    const Vector2 uv(float(meridian) / meridians, float(ring - isUpper) / (2 * bandsPerCap));
    const float around = 2 * pi * uv.x, up = pi * (uv.y - 0.5f);
    const Vector3 outward(std::cos(up) * std::cos(around), std::sin(up),
                          std::cos(up) * std::sin(around));
    return Vertex{outward * reach + Vector3(0, isUpper ? shaft / 2 : -shaft / 2, 0), uv};
  };
  auto mesh = std::make_shared<Mesh>();
  for (int ring = 0; ring <= 2 * bandsPerCap; ++ring) {
    if (ring == bandsPerCap && shaft == 0) continue;
    for (int meridian = 0; meridian < meridians; ++meridian) {
      mesh->AddQuad(corner(meridian, ring), corner(meridian, ring + 1),
                    corner(meridian + 1, ring + 1), corner(meridian + 1, ring));
    }
  }
  return mesh;
}

std::shared_ptr<Mesh> Mesh::Quad(std::optional<Vector2> size) {
  const Vector2 half = size.value_or(Vector2(1)) / 2.0f;
  auto mesh = std::make_shared<Mesh>();
  mesh->AddFace({}, {half.x, 0, 0}, {0, half.y, 0});
  return mesh;
}

void Mesh::SetShape(const std::string& shape) {
  const auto model = shape == "Box"       ? Box()
                     : shape == "Sphere"  ? Sphere()
                     : shape == "Capsule" ? Capsule()
                     : shape == "Quad"    ? Quad()
                                          : throw Error("there is no mesh shape '{}'", shape);
  _triangles = std::move(model->_triangles);
}

void Mesh::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
  _triangles.push_back({a, b, c});
  _triangles.push_back({a, c, d});
}

void Mesh::AddFace(Vector3 center, Vector3 toRight, Vector3 toTop) {
  AddQuad({center - toRight - toTop, {0, 0}}, {center - toRight + toTop, {0, 1}},
          {center + toRight + toTop, {1, 1}}, {center + toRight - toTop, {1, 0}});
}

}  // namespace tamrik::render
