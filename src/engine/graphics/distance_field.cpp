#include "engine/graphics/distance_field.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/graphics/sprite.h"

namespace engine::sdf {

// Written in plain floats with the helpers inlined: the browser build optimises for size and
// would otherwise call a function for every vector operation, many times per texel. The order of
// every operation is that of the vector form, so the results are the same to the bit.
namespace {
ENGINE_HOT_INLINE float Dot2(float ax, float ay, float bx, float by) { return ax * bx + ay * by; }
// As std::min, std::max and std::clamp, NaNs and signed zeros included.
ENGINE_HOT_INLINE float Min(float a, float b) { return b < a ? b : a; }
ENGINE_HOT_INLINE float Max(float a, float b) { return a < b ? b : a; }
ENGINE_HOT_INLINE float Clamp01(float v) { return v < 0.0f ? 0.0f : (1.0f < v ? 1.0f : v); }
}  // namespace

float Circle(Vec2 p, Vec2 center, float radius) {
  const float dx = p.x - center.x, dy = p.y - center.y;
  return std::sqrt(Dot2(dx, dy, dx, dy)) - radius;
}

float RoundBox(Vec2 p, Vec2 center, Vec2 halfSize, float radius) {
  const float qx = std::fabs(p.x - center.x) - halfSize.x + radius;
  const float qy = std::fabs(p.y - center.y) - halfSize.y + radius;
  const float ox = Max(qx, 0.0f), oy = Max(qy, 0.0f);
  return std::sqrt(Dot2(ox, oy, ox, oy)) + Min(Max(qx, qy), 0.0f) - radius;
}

float Segment(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
  const float pax = p.x - a.x, pay = p.y - a.y, bax = b.x - a.x, bay = b.y - a.y;
  const float h = Clamp01(Dot2(pax, pay, bax, bay) / Max(Dot2(bax, bay, bax, bay), 1e-12f));
  const float dx = pax - bax * h, dy = pay - bay * h;
  return std::sqrt(Dot2(dx, dy, dx, dy)) - halfWidth;
}

float Polygon(Vec2 p, std::span<const Vec2> v) {
  // Distance to the nearest edge, signed by the winding (even-odd) test.
  const Vec2* corner = v.data();
  const std::size_t n = v.size();
  float d = Dot2(p.x - corner[0].x, p.y - corner[0].y, p.x - corner[0].x, p.y - corner[0].y);
  float s = 1;
  for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    const float ex = corner[j].x - corner[i].x, ey = corner[j].y - corner[i].y;
    const float wx = p.x - corner[i].x, wy = p.y - corner[i].y;
    const float t = Clamp01(Dot2(wx, wy, ex, ey) / Dot2(ex, ey, ex, ey));
    const float bx = wx - ex * t, by = wy - ey * t;
    d = Min(d, Dot2(bx, by, bx, by));
    const bool c1 = p.y >= corner[i].y, c2 = p.y < corner[j].y;
    // The cross product only decides for an edge that spans p's height.
    if (c1 == c2 && (ex * wy > ey * wx) == c1) s = -s;
  }
  return s * std::sqrt(d);
}

PolygonField::PolygonField(std::span<const Vec2> v) : row_(v.size()) {
  edges_.reserve(v.size());
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
    edges_.push_back({v[i].x, v[i].y, ex, ey, Dot2(ex, ey, ex, ey), v[j].y});
  }
}

void PolygonField::StartRow(float y) const {
  rowY_ = y;
  hasRow_ = true;
  const Edge* edge = edges_.data();
  RowEdge* row = row_.data();
  for (std::size_t i = 0, n = edges_.size(); i < n; ++i) {
    const Edge& e = edge[i];
    RowEdge& r = row[i];
    r.wy = y - e.y;
    r.wyEy = r.wy * e.ey;
    r.wySquared = r.wy * r.wy;
    const float by = r.wy - e.ey;
    r.endSquared = by * by;
    r.exWy = e.ex * r.wy;
    r.above = y >= e.y;
    r.spans = r.above == (y < e.endY);
  }
}

float PolygonField::operator()(Vec2 p) const {
  if (!hasRow_ || !(p.y == rowY_)) StartRow(p.y);
  // Polygon's steps, with those of the row taken from it. Where the nearest point of an edge is
  // one of its ends, the clamped parameter (0 or 1) needs no division and leaves one term.
  // Raw pointers: the size-optimised build would call the vectors' accessors at every step.
  const Edge* edge = edges_.data();
  const RowEdge* row = row_.data();
  const float wx0 = p.x - edge[0].x;
  float d = wx0 * wx0 + row[0].wySquared;
  float s = 1;
  for (std::size_t i = 0, n = edges_.size(); i < n; ++i) {
    const Edge& e = edge[i];
    const RowEdge& r = row[i];
    const float wx = p.x - e.x;
    const float we = wx * e.ex + r.wyEy;
    float bb;
    if (e.ee > 0 && we <= 0) {
      bb = wx * wx + r.wySquared;
    } else if (e.ee > 0 && we >= e.ee) {
      const float bx = wx - e.ex;
      bb = bx * bx + r.endSquared;
    } else {
      const float t = Clamp01(we / e.ee);
      const float bx = wx - e.ex * t, by = r.wy - e.ey * t;
      bb = bx * bx + by * by;
    }
    d = Min(d, bb);
    if (r.spans && (r.exWy > e.ey * wx) == r.above) s = -s;
  }
  return s * std::sqrt(d);
}

float Arc(Vec2 p, Vec2 center, float radius, float halfWidth, float fromDeg, float toDeg) {
  const float qx = p.x - center.x, qy = p.y - center.y;
  float t = std::atan2(qy, qx) * kRadToDeg - fromDeg;
  while (t < 0) t += 360;
  while (t >= 360) t -= 360;
  if (t <= toDeg - fromDeg) return std::fabs(std::sqrt(Dot2(qx, qy, qx, qy)) - radius) - halfWidth;
  // Outside the arc: the nearer round end.
  auto endDistance = [&](float deg) {
    const float r = deg * kDegToRad;
    const float dx = p.x - (center.x + std::cos(r) * radius), dy = p.y - (center.y + std::sin(r) * radius);
    return std::sqrt(Dot2(dx, dy, dx, dy));
  };
  return Min(endDistance(fromDeg), endDistance(toDeg)) - halfWidth;
}

namespace {
// A texel's value is 0 below this many texels of (signed, inside positive) distance and 255 at
// this many and above: kFieldEdge ± 127.5 field units, rounded.
constexpr float kZeroBelow = (0.5f - Sprite::kFieldEdge) / Sprite::kFieldUnitsPerTexel;
constexpr float kFullFrom = (254.5f - Sprite::kFieldEdge) / Sprite::kFieldUnitsPerTexel;
// Far more than the rounding of a shape's floats: the skip never reaches a texel that could round
// the other way.
constexpr float kSkipMargin = 0.25f;

/// std::lround clamped to 0..255, without a call: from 0.5 up to 254.5 (not included), adding
/// one half rounds exactly, so truncating the sum rounds half away from zero as lround does.
ENGINE_HOT_INLINE std::uint8_t ToByte(float v) {
  if (!(v >= 0.5f)) return 0;
  if (v >= 254.5f) return 255;
  return static_cast<std::uint8_t>(static_cast<int>(v + 0.5f));
}

/// How many of the next texels of the row surely have the same saturated value as one at
/// `insideTexels`: the distance changes by at most a texel per texel.
int SureTexelsAfter(float insideTexels, int limit) {
  float room = 0;
  if (insideTexels < kZeroBelow) room = kZeroBelow - kSkipMargin - insideTexels;
  else if (insideTexels >= kFullFrom) room = insideTexels - kFullFrom - kSkipMargin;
  if (!(room > 0)) return 0;  // also for a NaN
  return static_cast<int>(std::min(room, static_cast<float>(limit)));
}
}  // namespace

std::vector<std::uint8_t> Bake(int size, Shape shape) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
  const float texelsPerUnit = static_cast<float>(size) / 2.0f;
  for (int y = 0; y < size; ++y) {
    // Row 0 is the top of the sprite, as textures are uploaded.
    const float py = 1.0f - (static_cast<float>(y) + 0.5f) / texelsPerUnit;
    std::uint8_t* row = out.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(size);
    for (int x = 0; x < size;) {
      const Vec2 p{(static_cast<float>(x) + 0.5f) / texelsPerUnit - 1.0f, py};
      const float insideTexels = -shape(p) * texelsPerUnit;
      const std::uint8_t value = ToByte(Sprite::kFieldEdge + insideTexels * Sprite::kFieldUnitsPerTexel);
      const int same = 1 + SureTexelsAfter(insideTexels, size - x - 1);
      std::fill_n(row + x, same, value);
      x += same;
    }
  }
  return out;
}

}  // namespace engine::sdf
