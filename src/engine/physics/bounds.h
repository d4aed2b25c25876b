#pragma once
// Bounds: an axis-aligned box in world space, given by its centre and half size.
#include "engine/core/math.h"

namespace engine {

struct Bounds {
  Vec3 center;
  Vec3 extents;  // half the size on each axis, never negative

  static Bounds FromMinMax(Vec3 min, Vec3 max);
  constexpr Vec3 min() const { return center - extents; }
  constexpr Vec3 max() const { return center + extents; }
  constexpr Vec3 size() const { return extents * 2.0f; }

  /// True when `point` lies inside or on a face.
  bool Contains(Vec3 point) const;
  /// True when the two boxes overlap or touch.
  bool Intersects(const Bounds& other) const;
};

/// Where a ray enters a box.
struct RayEntry {
  float distance = 0;  // along the ray, from its origin
  Vec3 normal;         // of the face the ray enters through
};

/// Where a ray from `origin` along the unit vector `direction` enters `box`. A ray that starts
/// inside the box, or runs along one of its faces, enters nowhere; a ray that starts on a face
/// and points inwards enters at distance 0.
bool RayEnters(const Bounds& box, Vec3 origin, Vec3 direction, RayEntry& entry);

}  // namespace engine
