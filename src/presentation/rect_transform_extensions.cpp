/*
 * Stretches a UI rectangle across its parent, anchors first, then the position measured from them.
 */
#include "presentation/rect_transform_extensions.h"

#include "engine/ui/rect_transform.h"

namespace game::RectTransformExtensions {

void CoverViewport(engine::RectTransform& rect) {
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetAnchoredPosition({0, 0});
}

}  // namespace game::RectTransformExtensions
