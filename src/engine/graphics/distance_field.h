#pragma once
// Signed distances of simple 2D shapes (negative inside), to compose a sprite's silhouette:
// union is the minimum, cutting away is max(a, -b). Coordinates run -1..1 across the sprite,
// y up.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine::sdf {

using Shape = std::function<float(Vec2)>;

float Circle(Vec2 p, Vec2 center, float radius);
/// A box with rounded corners; half-size and corner radius in sprite units.
float RoundBox(Vec2 p, Vec2 center, Vec2 halfSize, float radius = 0);
/// A line with round ends (a stroke of `halfWidth`).
float Segment(Vec2 p, Vec2 a, Vec2 b, float halfWidth);
/// A convex or concave polygon given by its corners in order.
float Polygon(Vec2 p, std::span<const Vec2> corners);
/// A ring (circle outline) cut to the arc from `fromDeg` to `toDeg` (counter-clockwise from +x).
float Arc(Vec2 p, Vec2 center, float radius, float halfWidth, float fromDeg, float toDeg);

inline float Union(float a, float b) { return a < b ? a : b; }
inline float Cut(float a, float b) { return a > -b ? a : -b; }

/// Samples `shape` at every texel centre of a size × size field: kFieldEdge on the edge, larger
/// inside, 16 units per texel (the layout of Sprite's fields).
std::vector<std::uint8_t> Bake(int size, const Shape& shape);

}  // namespace engine::sdf
