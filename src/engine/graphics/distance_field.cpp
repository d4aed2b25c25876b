#include "engine/graphics/distance_field.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/sprite.h"

namespace engine::sdf {

namespace {
float Dot2(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
}  // namespace

float Circle(Vec2 p, Vec2 center, float radius) { return (p - center).Length() - radius; }

float RoundBox(Vec2 p, Vec2 center, Vec2 halfSize, float radius) {
  const Vec2 q{std::fabs(p.x - center.x) - halfSize.x + radius,
               std::fabs(p.y - center.y) - halfSize.y + radius};
  const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
  const Vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(Dot2(pa, ba) / std::max(Dot2(ba, ba), 1e-12f), 0.0f, 1.0f);
  return (pa - ba * h).Length() - halfWidth;
}

float Polygon(Vec2 p, std::span<const Vec2> v) {
  // Distance to the nearest edge, signed by the winding (even-odd) test.
  float d = Dot2(p - v[0], p - v[0]);
  float s = 1;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const Vec2 e = v[j] - v[i], w = p - v[i];
    const Vec2 b = w - e * std::clamp(Dot2(w, e) / Dot2(e, e), 0.0f, 1.0f);
    d = std::min(d, Dot2(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float Arc(Vec2 p, Vec2 center, float radius, float halfWidth, float fromDeg, float toDeg) {
  const Vec2 q = p - center;
  float angle = std::atan2(q.y, q.x) * kRadToDeg;
  auto inArc = [&](float a) {
    float t = a - fromDeg;
    while (t < 0) t += 360;
    while (t >= 360) t -= 360;
    return t <= toDeg - fromDeg;
  };
  if (inArc(angle)) return std::fabs(q.Length() - radius) - halfWidth;
  // Outside the arc: the nearer round end.
  auto end = [&](float deg) {
    const float r = deg * kDegToRad;
    return center + Vec2{std::cos(r), std::sin(r)} * radius;
  };
  return std::min((p - end(fromDeg)).Length(), (p - end(toDeg)).Length()) - halfWidth;
}

std::vector<std::uint8_t> Bake(int size, const Shape& shape) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
  const float texelsPerUnit = static_cast<float>(size) / 2.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Row 0 is the top of the sprite, as textures are uploaded.
      const Vec2 p{(static_cast<float>(x) + 0.5f) / texelsPerUnit - 1.0f,
                   1.0f - (static_cast<float>(y) + 0.5f) / texelsPerUnit};
      const float insideTexels = -shape(p) * texelsPerUnit;
      const float v = Sprite::kFieldEdge + insideTexels * Sprite::kFieldUnitsPerTexel;
      out[static_cast<std::size_t>(y * size + x)] =
          static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
    }
  return out;
}

}  // namespace engine::sdf
