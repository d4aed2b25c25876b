/*
 * Turns simple solids into one indexed triangle mesh. Each solid computes its corners and normals
 * in its own coordinates and passes them through Vertex, which applies the current placement,
 * appends the result and returns its index; Triangle then joins those indices. Solids append to
 * the same mesh_, so one builder can hold many, and a placement affects only what is added after
 * it is set. Vertices are shared where shading should be smooth and repeated where an edge should
 * look hard.
 */
#include "engine/graphics/mesh_builder.h"

#include <cmath>
#include <stdexcept>

namespace engine {

// Indices are 16-bit, so the mesh stops at 65535 vertices and the highest index handed out is
// 65534. When this throws in the middle of a solid, the vertices and triangles already added stay
// in mesh_.
std::uint16_t MeshBuilder::Vertex(Vec3 position, Vec3 normal, Color color) {
  if (mesh_.vertices.size() >= 65535) throw std::length_error("mesh: more than 65535 vertices");
  const Placement3& p = placement_;
  const Vec3 world = p.position + p.rotation * Scale(position, p.scale);
  // Normals are divided by the scale, where positions are multiplied, so that they stay
  // perpendicular to a stretched surface. With scale (2, 1, 1) the normal (0.707, 0.707, 0)
  // becomes (0.354, 0.707, 0), then (0.447, 0.894, 0) at unit length. No component of the scale
  // may be 0.
  const Vec3 n = (p.rotation * Vec3{normal.x / p.scale.x, normal.y / p.scale.y, normal.z / p.scale.z})
                     .Normalized();
  mesh_.vertices.push_back({world, n, color});
  return static_cast<std::uint16_t>(mesh_.vertices.size() - 1);
}

// The indices count from the start of the whole mesh, not of the solid, as Vertex returns them.
void MeshBuilder::Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
  // Grown and written in place: a range insert is some 900 bytes of wasm for three numbers.
  std::vector<std::uint16_t>& indices = mesh_.indices;
  const std::size_t at = indices.size();
  indices.resize(at + 3);
  indices[at] = a;
  indices[at + 1] = b;
  indices[at + 2] = c;
}

// Corners go in order around the face, which is split along the a-c diagonal. The quad has four
// vertices of its own, all with one normal, so it is shaded flat. a, b and c must not lie on one
// line, or the cross product gives no direction.
void MeshBuilder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color) {
  // The renderer draws both faces; the normal only needs to point outwards.
  const Vec3 n = Cross(b - a, c - a).Normalized();
  const std::uint16_t i0 = Vertex(a, n, color), i1 = Vertex(b, n, color), i2 = Vertex(c, n, color),
                      i3 = Vertex(d, n, color);
  Triangle(i0, i1, i2);
  Triangle(i0, i2, i3);
}

MeshBuilder& MeshBuilder::Box(Vec3 c, Vec3 size, Color sides, Color top) {
  const Vec3 h = size * 0.5f;
  // The corners of each face as steps of half the size from the centre, wound so that
  // Cross(b - a, c - a) points outwards: +y (the top), -y, +x, -x, +z, -z. A table rather than
  // six spelled-out faces, which cost some 1 KB of wasm.
  static constexpr signed char kFaces[6][4][3] = {{{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}},
                                                  {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}},
                                                  {{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}},
                                                  {{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}},
                                                  {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}},
                                                  {{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}}};
  for (int f = 0; f < 6; ++f) {
    Vec3 corner[4];
    for (int k = 0; k < 4; ++k) {
      const signed char* step = kFaces[f][k];
      corner[k] = {c.x + step[0] * h.x, c.y + step[1] * h.y, c.z + step[2] * h.z};
    }
    // Only face 0, the +y one, takes the top colour. Corners are not shared between faces, so a
    // box adds 24 vertices and 36 indices.
    Quad(corner[0], corner[1], corner[2], corner[3], f == 0 ? top : sides);
  }
  return *this;
}

MeshBuilder& MeshBuilder::BevelBox(Vec3 c, Vec3 size, float bevel, Color sides, Color top) {
  // The bevel must lie above 0 and below both hx and hz: at either end neighbouring ring points
  // coincide and a side quad has no area to take its normal from. For a 2 by 2 footprint and bevel
  // 0.5 the ring starts (1, -0.5), (1, 0.5), (0.5, 1) in x and z.
  const float hx = size.x * 0.5f, hz = size.z * 0.5f, b = bevel;
  const float y0 = c.y - size.y * 0.5f, y1 = c.y + size.y * 0.5f;
  // The octagon seen from above, counter-clockwise.
  const Vec3 ring[8] = {{hx, 0, -hz + b}, {hx, 0, hz - b},   {hx - b, 0, hz},   {-hx + b, 0, hz},
                        {-hx, 0, hz - b}, {-hx, 0, -hz + b}, {-hx + b, 0, -hz}, {hx - b, 0, -hz}};
  auto p = [&](int i, float y) { return Vec3{c.x + ring[i].x, y, c.z + ring[i].z}; };
  for (int i = 0; i < 8; ++i) {
    const int j = (i + 1) % 8;
    Quad(p(i, y0), p(i, y1), p(j, y1), p(j, y0), sides);
  }
  // The caps are fans around a centre vertex. They repeat the ring points with vertical normals,
  // because sharing the side vertices would blur the hard rim.
  const std::uint16_t topCentre = Vertex({c.x, y1, c.z}, Vec3::Up(), top);
  const std::uint16_t bottomCentre = Vertex({c.x, y0, c.z}, Vec3::Down(), sides);
  std::uint16_t topRing[8], bottomRing[8];
  for (int i = 0; i < 8; ++i) {
    topRing[i] = Vertex(p(i, y1), Vec3::Up(), top);
    bottomRing[i] = Vertex(p(i, y0), Vec3::Down(), sides);
  }
  for (int i = 0; i < 8; ++i) {
    const int j = (i + 1) % 8;
    Triangle(topCentre, topRing[i], topRing[j]);
    Triangle(bottomCentre, bottomRing[j], bottomRing[i]);
  }
  return *this;
}

MeshBuilder& MeshBuilder::Frustum(Vec3 base, float r0, float r1, float height, Color color, int segments) {
  // The side normal leans up by the change of radius over the height, which must not be 0. With
  // radii 1 and 0 and height 1 the slope is 1, so the normal rises at 45°; equal radii give 0, a
  // level normal.
  const float slope = (r0 - r1) / height;
  const std::uint16_t bottomCentre = Vertex(base, Vec3::Down(), color);
  const std::uint16_t topCentre = Vertex(base + Vec3{0, height, 0}, Vec3::Up(), color);
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
    const Vec3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
    const Vec3 n0 = Vec3{d0.x, slope, d0.z}.Normalized(), n1 = Vec3{d1.x, slope, d1.z}.Normalized();
    // Neighbouring segments repeat these vertices but compute the same normal at the shared edge,
    // so the side still looks smooth.
    const std::uint16_t b0 = Vertex(base + d0 * r0, n0, color), b1 = Vertex(base + d1 * r0, n1, color);
    const std::uint16_t t0 = Vertex(base + d0 * r1 + Vec3{0, height, 0}, n0, color);
    const std::uint16_t t1 = Vertex(base + d1 * r1 + Vec3{0, height, 0}, n1, color);
    Triangle(b0, t0, t1);
    Triangle(b0, t1, b1);
    // A radius of 0 leaves no cap to draw; its centre vertex has been added all the same and no
    // triangle uses it. With both caps, the default 20 segments add 2 + 20 * 8 = 162 vertices.
    if (r0 > 0) {
      Triangle(bottomCentre, Vertex(base + d1 * r0, Vec3::Down(), color), Vertex(base + d0 * r0, Vec3::Down(), color));
    }
    if (r1 > 0) {
      const Vec3 up{0, height, 0};
      Triangle(topCentre, Vertex(base + d0 * r1 + up, Vec3::Up(), color), Vertex(base + d1 * r1 + up, Vec3::Up(), color));
    }
  }
  return *this;
}

MeshBuilder& MeshBuilder::Sphere(Vec3 c, Vec3 radii, Color color, int rings, int segments) {
  // The mesh may already hold other solids, so the grid's indices are offset by the vertices
  // present before it.
  const auto first = static_cast<std::uint16_t>(mesh_.vertices.size());
  for (int r = 0; r <= rings; ++r) {
    const float v = kPi * static_cast<float>(r) / static_cast<float>(rings);
    // The last column repeats the first one's position, so the index arithmetic below needs no
    // wrap-around. The defaults make 11 rows of 17, or 187 vertices.
    for (int s = 0; s <= segments; ++s) {
      const float u = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const Vec3 d{std::sin(v) * std::cos(u), std::cos(v), std::sin(v) * std::sin(u)};
      // Dividing by the radii gives the ellipsoid's true normal, which differs from the direction
      // d unless the radii are equal. All three must be non-zero.
      const Vec3 n = Vec3{d.x / radii.x, d.y / radii.y, d.z / radii.z}.Normalized();
      Vertex(c + Scale(d, radii), n, color);
    }
  }
  const int row = segments + 1;
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // a is a grid point and b the one below it in the next row. With 16 segments and first = 0,
      // r = 1 and s = 2 give a = 19 and b = 36, hence triangles (19, 36, 37) and (19, 37, 20).
      const auto a = static_cast<std::uint16_t>(first + r * row + s);
      const auto b = static_cast<std::uint16_t>(a + row);
      Triangle(a, b, static_cast<std::uint16_t>(b + 1));
      Triangle(a, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(a + 1));
    }
  return *this;
}

MeshBuilder& MeshBuilder::Torus(Vec3 c, float radius, float tube, Color color, int segments, int sides) {
  const auto first = static_cast<std::uint16_t>(mesh_.vertices.size());
  for (int i = 0; i <= segments; ++i) {
    const float u = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const Vec3 dir{std::cos(u), 0, std::sin(u)};
    for (int j = 0; j <= sides; ++j) {
      const float v = 2 * kPi * static_cast<float>(j) / static_cast<float>(sides);
      // Already unit length, since dir is a horizontal unit vector and the other term is vertical.
      // With radius 1 and tube 0.25, v = 0 lies 1.25 from the axis and v = π lies 0.75 from it.
      const Vec3 n = dir * std::cos(v) + Vec3{0, std::sin(v), 0};
      Vertex(c + dir * radius + n * tube, n, color);
    }
  }
  // As in Sphere, both directions repeat their first point at the end, so a row is one longer than
  // the number of sides.
  const int row = sides + 1;
  for (int i = 0; i < segments; ++i)
    for (int j = 0; j < sides; ++j) {
      const auto a = static_cast<std::uint16_t>(first + i * row + j);
      const auto b = static_cast<std::uint16_t>(a + row);
      Triangle(a, b, static_cast<std::uint16_t>(b + 1));
      Triangle(a, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(a + 1));
    }
  return *this;
}

}  // namespace engine
