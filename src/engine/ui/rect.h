#pragma once
// An axis-aligned rectangle in UI coordinates (screen pixels, (0, 0) at the lower left).
#include <algorithm>

#include "engine/core/math.h"

namespace engine {

struct Rect {
  Vec2 min;
  Vec2 max;

  constexpr Vec2 size() const { return max - min; }
  constexpr float width() const { return max.x - min.x; }
  constexpr float height() const { return max.y - min.y; }
  constexpr Vec2 center() const { return (min + max) * 0.5f; }
  /// Edges count as inside, so neighbouring rectangles leave no gap between them.
  constexpr bool Contains(Vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  /// The overlap of two rectangles; empty (max below min) when they do not overlap.
  constexpr Rect Intersect(const Rect& o) const {
    return {{std::max(min.x, o.min.x), std::max(min.y, o.min.y)},
            {std::min(max.x, o.max.x), std::min(max.y, o.max.y)}};
  }
  /// The point at normalised coordinates (0..1 across each axis).
  constexpr Vec2 PointAt(Vec2 normalized) const {
    return {min.x + normalized.x * width(), min.y + normalized.y * height()};
  }
  static constexpr Rect Everything() { return {{-1e30f, -1e30f}, {1e30f, 1e30f}}; }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
