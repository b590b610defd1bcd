/*
 * Tests boxes in clip space, where each plane of the view becomes a comparison with w.
 */
#include "runtime/quadtree/view.h"

#include "platform/engine/scene/camera.h"

namespace tamrik::quadtree {

View::View(const engine::Camera& camera, float ratio)
    : _worldToClip(camera.Projection(camera.Aspect()) * camera.WorldToView()),
      _ratio(ratio > 0 ? ratio : 1) {}

bool View::Sees(const Bounds& box) const {
  int beyondForAll = 0b111111;  // A bit for each plane.
  for (int corner = 0; corner < 8; ++corner) {
    // The bits of `corner` choose the signs: 5 is +x, -y, +z.
    const Vector3 side(corner & 4 ? 1 : -1, corner & 2 ? 1 : -1, corner & 1 ? 1 : -1);
    const Vector4 clip = _worldToClip * Vector4(box.center + box.Extents() * side, 1);
    const float edge = clip.w * _ratio;
    // A bit survives only if all eight corners are beyond its plane. With w at 10 and a ratio of
    // 1.5, x may run from -15 to 15, while z keeps to -10 and 10.
    beyondForAll &= (clip.x < -edge) | (clip.x > edge) << 1 | (clip.y < -edge) << 2 |
                    (clip.y > edge) << 3 | (clip.z < -clip.w) << 4 | (clip.z > clip.w) << 5;
  }
  return beyondForAll == 0;
}

}  // namespace tamrik::quadtree
