#pragma once
// Walks a canvas tree in drawing order (parents before children, earlier siblings first), with
// each object's placement, the clip rectangle of the masks above it and the cut-out hole of its
// mask scope. The raycast, the layout pass and the renderer share it.
//
// Only objects that are active and carry a RectTransform are UI; a child without one is not
// walked, nor anything below it.
#include <cstddef>

#include "engine/core/scene_object.h"
#include "engine/ui/cutout_mask.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_placement.h"

namespace engine {

struct UiNode {
  SceneObject& object;
  RectTransform* rect;  // null for the root canvas without a RectTransform
  const UiPlacement& placement;
  /// The parent's placement (null for the root).
  const UiPlacement* parentPlacement;
  Rect worldRect;
  /// Where the masks above this object let it be drawn and hit.
  Rect clip;
  /// The active cut-out under the same mask as this object (null if none). Graphics are not
  /// drawn inside its rectangle; the hole object itself is `hole->object()`.
  const CutoutMask* hole;
  int depth;
};

/// The first active cut-out in a mask's scope (below it, not below a nested mask).
const CutoutMask* FindScopeHole(const SceneObject& maskObject);

namespace detail {
template <class Visit>
void WalkUiNode(SceneObject& o, RectTransform* rect, const UiPlacement& placement,
                const UiPlacement* parentPlacement, const Rect& clip, const CutoutMask* hole, int depth,
                Visit& visit) {
  const Rect worldRect = placement.WorldRect();
  const UiNode node{o, rect, placement, parentPlacement, worldRect, clip, hole, depth};
  if (!visit(node)) return;
  Rect childClip = clip;
  const CutoutMask* childHole = hole;
  if (const Mask* mask = o.GetComponent<Mask>(); mask && mask->isActiveAndEnabled()) {
    childClip = clip.Intersect(worldRect);
    childHole = FindScopeHole(o);
  }
  for (std::size_t i = 0; i < o.childCount(); ++i) {
    SceneObject& child = *o.GetChild(i);
    if (!child.activeInHierarchy()) continue;
    RectTransform* childRect = child.GetComponent<RectTransform>();
    if (!childRect) continue;
    const UiPlacement childPlacement = childRect->PlacementUnder(placement);
    WalkUiNode(child, childRect, childPlacement, &placement, childClip, childHole, depth + 1, visit);
  }
}
}  // namespace detail

/// Visits `root` (a root canvas placed at `placement`) and its UI tree; `visit(const UiNode&)`
/// returns false to skip the node's children.
template <class Visit>
void WalkUi(SceneObject& root, const UiPlacement& placement, Visit&& visit) {
  detail::WalkUiNode(root, root.GetComponent<RectTransform>(), placement, nullptr, Rect::Everything(),
                     nullptr, 0, visit);
}

}  // namespace engine
