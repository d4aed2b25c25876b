#pragma once
// Where a UI object lies on screen, as the layout computes it.
#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace engine {

class SceneObject;

struct UiPlacement {
  /// The object's pivot point in screen pixels.
  Vec2 pivotWorld;
  /// Pixels per unit of the object's own space (the canvas scale factor times the local scales).
  Vec2 scale{1, 1};
  /// The object's rectangle in its own units, relative to its pivot.
  Rect local;

  /// The rectangle in screen pixels.
  Rect WorldRect() const {
    const Vec2 a{pivotWorld.x + scale.x * local.min.x, pivotWorld.y + scale.y * local.min.y};
    const Vec2 b{pivotWorld.x + scale.x * local.max.x, pivotWorld.y + scale.y * local.max.y};
    return {{a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y}, {a.x < b.x ? b.x : a.x, a.y < b.y ? b.y : a.y}};
  }
  /// A point in the object's own units (relative to its pivot) in screen pixels.
  Vec2 ToWorld(Vec2 local_) const {
    return {pivotWorld.x + scale.x * local_.x, pivotWorld.y + scale.y * local_.y};
  }
};

/// The placement of any object: a root canvas covers the screen, an object with a RectTransform is
/// laid out inside its parent, any other object is a point at its world position.
UiPlacement PlacementOf(const SceneObject& object);

}  // namespace engine
