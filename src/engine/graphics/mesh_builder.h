#pragma once
// Builds a mesh from simple solids (boxes, frustums, spheres) placed by a transform. Each solid
// has flat or smooth normals as suits its shape, and one colour per solid (a box may colour its
// top apart from its sides, like a grass tile).
#include <utility>

#include "engine/graphics/mesh.h"

namespace engine {

/// Where a solid goes inside the mesh: scaled, then rotated, then moved.
struct Placement3 {
  Vec3 position;
  Quat rotation;
  Vec3 scale = Vec3::One();
};

class MeshBuilder {
 public:
  /// A box of `size` centred at `center`; `top` colours the +y face, `sides` the other faces.
  MeshBuilder& Box(Vec3 center, Vec3 size, Color sides, Color top);
  MeshBuilder& Box(Vec3 center, Vec3 size, Color color) { return Box(center, size, color, color); }
  /// A box whose vertical edges are cut at 45° by `bevel` (softer corners seen from above).
  MeshBuilder& BevelBox(Vec3 center, Vec3 size, float bevel, Color sides, Color top);
  /// A frustum standing on `base` along +y (a cylinder when both radii match, a cone when the
  /// top radius is 0), with caps.
  MeshBuilder& Frustum(Vec3 base, float bottomRadius, float topRadius, float height, Color color,
                       int segments = 20);
  /// An ellipsoid with radii `radii` centred at `center`.
  MeshBuilder& Sphere(Vec3 center, Vec3 radii, Color color, int rings = 10, int segments = 16);
  /// A ring lying in the xz plane (a torus), e.g. a handle or a rim.
  MeshBuilder& Torus(Vec3 center, float radius, float tube, Color color, int segments = 20,
                     int sides = 8);

  /// Solids added from now on are placed by `p` (after their own position).
  MeshBuilder& SetPlacement(const Placement3& p) {
    placement_ = p;
    return *this;
  }
  MeshBuilder& ResetPlacement() { return SetPlacement({}); }

  /// The mesh built so far; the builder is left empty.
  Mesh Build() { return std::exchange(mesh_, {}); }
  const Mesh& mesh() const { return mesh_; }

 private:
  std::uint16_t Vertex(Vec3 position, Vec3 normal, Color color);
  void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c);
  void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color);

  Mesh mesh_;
  Placement3 placement_;
};

}  // namespace engine
