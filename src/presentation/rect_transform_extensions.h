#pragma once
// Small layout helpers.
namespace engine {
class RectTransform;
}

namespace game::RectTransformExtensions {

/// Anchors the rectangle to its parent's corners, anchored position (0, 0); the size offset
/// stays, so the rectangle fills its parent exactly when that offset is (0, 0).
void CoverViewport(engine::RectTransform& rect);

}  // namespace game::RectTransformExtensions
