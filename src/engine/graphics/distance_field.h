#pragma once
// Signed distances of simple 2D shapes (negative inside), to compose a sprite's silhouette:
// union is the minimum, cutting away is max(a, -b). Coordinates run -1..1 across the sprite,
// y up.
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"

namespace engine::sdf {

/// A shape to bake: a reference to any callable float(Vec2), valid only for the call it is passed
/// to (it keeps no copy). One plain indirect call per sample, with the shape inlined behind it.
class Shape {
 public:
  Shape() = default;
  Shape(float (*shape)(Vec2))  // NOLINT(google-explicit-constructor): passed as a function
      : function_(shape), call_([](const Shape& s, Vec2 p) { return s.function_(p); }) {}
  template <class F>
    requires(!std::is_function_v<F> && !std::is_same_v<std::remove_cvref_t<F>, Shape>)
  Shape(const F& shape)  // NOLINT(google-explicit-constructor): passed as a lambda
      : object_(&shape),
        call_([](const Shape& s, Vec2 p) -> float { return (*static_cast<const F*>(s.object_))(p); }) {}
  float operator()(Vec2 p) const { return call_(*this, p); }
  explicit operator bool() const { return call_ != nullptr; }

 private:
  const void* object_ = nullptr;
  float (*function_)(Vec2) = nullptr;
  float (*call_)(const Shape&, Vec2) = nullptr;
};

float Circle(Vec2 p, Vec2 center, float radius);
/// A box with rounded corners; half-size and corner radius in sprite units.
float RoundBox(Vec2 p, Vec2 center, Vec2 halfSize, float radius = 0);
/// A line with round ends (a stroke of `halfWidth`).
float Segment(Vec2 p, Vec2 a, Vec2 b, float halfWidth);
/// A convex or concave polygon given by its corners in order.
float Polygon(Vec2 p, std::span<const Vec2> corners);

/// Polygon for a shape sampled at many points, as a field is, a row at a time: what depends on
/// the corners alone is worked out once, and what depends on the height as well once per row.
/// The same results to the bit. Keeps the last row's values, so one is sampled by one thread.
class PolygonField {
 public:
  explicit PolygonField(std::span<const Vec2> corners);
  float operator()(Vec2 p) const;

 private:
  struct Edge {
    float x, y;    // the corner it starts at
    float ex, ey;  // to the previous corner
    float ee;      // its length squared
    float endY;    // the height of the edge's other end
  };
  struct RowEdge {
    float wy, wyEy, wySquared;  // p.y minus the corner's height, times ey, squared
    float endSquared;           // (wy - ey)²: the far end's part
    float exWy;                 // for the winding test
    bool spans, above;          // whether the edge spans the row, and p.y >= its corner's
  };
  void StartRow(float y) const;

  std::vector<Edge> edges_;
  mutable std::vector<RowEdge> row_;
  mutable float rowY_ = 0;
  mutable bool hasRow_ = false;
};

/// A ring (circle outline) cut to the arc from `fromDeg` to `toDeg` (counter-clockwise from +x).
float Arc(Vec2 p, Vec2 center, float radius, float halfWidth, float fromDeg, float toDeg);

// Inlined even where the build optimises for size: a shape may take several per sample.
ENGINE_HOT_INLINE float Union(float a, float b) { return a < b ? a : b; }
ENGINE_HOT_INLINE float Cut(float a, float b) { return a > -b ? a : -b; }

/// Samples `shape` at every texel centre of a size × size field: kFieldEdge on the edge, larger
/// inside, 16 units per texel (the layout of Sprite's fields). Most texels are far from the edge,
/// at 0 or 255; those the distance cannot bring back are written without sampling. So `shape`
/// must change no faster than the distance does (moving p by t changes it by t at most), as the
/// shapes above and their unions, cuts, offsets, rotations and uniform scalings all do.
std::vector<std::uint8_t> Bake(int size, Shape shape);

}  // namespace engine::sdf
