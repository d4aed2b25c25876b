#include "engine/physics/bounds.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {
float Axis(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
Vec3 UnitAxis(int axis, float sign) {
  return axis == 0 ? Vec3{sign, 0, 0} : axis == 1 ? Vec3{0, sign, 0} : Vec3{0, 0, sign};
}
}  // namespace

Bounds Bounds::FromMinMax(Vec3 min, Vec3 max) {
  const Vec3 lo{std::min(min.x, max.x), std::min(min.y, max.y), std::min(min.z, max.z)};
  const Vec3 hi{std::max(min.x, max.x), std::max(min.y, max.y), std::max(min.z, max.z)};
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

bool Bounds::Contains(Vec3 p) const {
  const Vec3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
  const Vec3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
  return a0.x <= b1.x && b0.x <= a1.x && a0.y <= b1.y && b0.y <= a1.y && a0.z <= b1.z &&
         b0.z <= a1.z;
}

bool RayEnters(const Bounds& box, Vec3 origin, Vec3 direction, RayEntry& entry) {
  // Slab test: the ray is inside the box between the latest entry and the earliest exit.
  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  float enterSign = 0;
  const Vec3 lo = box.min(), hi = box.max();
  for (int axis = 0; axis < 3; ++axis) {
    const float o = Axis(origin, axis), d = Axis(direction, axis);
    const float a = Axis(lo, axis), b = Axis(hi, axis);
    if (d == 0) {
      // Parallel to this slab: strictly between its faces, or never inside.
      if (o <= a || o >= b) return false;
      continue;
    }
    float t0 = (a - o) / d, t1 = (b - o) / d;
    float sign = -1;  // entering through the low face means the face looks towards -axis
    if (t0 > t1) {
      std::swap(t0, t1);
      sign = 1;
    }
    if (t0 > enter) {
      enter = t0;
      enterAxis = axis;
      enterSign = sign;
    }
    exit = std::min(exit, t1);
  }
  if (enterAxis < 0 || enter < 0 || enter > exit) return false;
  entry.distance = enter;
  entry.normal = UnitAxis(enterAxis, enterSign);
  return true;
}

}  // namespace engine
