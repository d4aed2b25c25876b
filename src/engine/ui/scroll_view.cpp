/*
 * Turns a pixel shift into a new anchored position for the content. ScrollBy drops the shift on
 * locked axes, corrects the shifted rectangle against the view, converts the result into the
 * parent's units and notifies last, so listeners read the position already set.
 */
#include "engine/ui/scroll_view.h"

#include <cmath>

#include "engine/core/scene_object.h"

namespace engine {
namespace {

/// The shift along one axis that brings the content back to covering (or lying inside) the view.
float Correction(float contentMin, float contentMax, float viewMin, float viewMax) {
  const bool larger = contentMax - contentMin >= viewMax - viewMin;
  // Content at 0..300 shifted to 20..320 over a view of 0..100 gives -20, closing the gap at the
  // lower edge. Smaller content at -10..40 gives +10, bringing it back inside.
  if (larger) {
    if (contentMin > viewMin) return viewMin - contentMin;
    if (contentMax < viewMax) return viewMax - contentMax;
  } else {
    if (contentMin < viewMin) return viewMin - contentMin;
    if (contentMax > viewMax) return viewMax - contentMax;
  }
  return 0;
}

}  // namespace

void ScrollView::ScrollBy(Vec2 pixels) {
  RectTransform* c = content.get();
  if (!c || !isActiveAndEnabled()) return;
  if (!horizontal) pixels.x = 0;
  if (!vertical) pixels.y = 0;
  const UiPlacement before = c->Placement();
  Rect moved = before.WorldRect();
  moved.min += pixels;
  moved.max += pixels;
  if (clampToViewport) {
    const RectTransform* v = viewport.get();
    const Rect view = v ? v->WorldRect() : PlacementOf(object()).WorldRect();
    pixels.x += Correction(moved.min.x, moved.max.x, view.min.x, view.max.x);
    pixels.y += Correction(moved.min.y, moved.max.y, view.min.y, view.max.y);
  }
  // Pixels into the units of the content's parent.
  const SceneObject* parent = c->object().parent();
  const Vec2 parentScale = parent ? PlacementOf(*parent).scale : Vec2{1, 1};
  auto toUnits = [](float px, float scale) { return std::fabs(scale) > 1e-12f ? px / scale : px; };
  const Vec2 step{toUnits(pixels.x, parentScale.x), toUnits(pixels.y, parentScale.y)};
  // A shift that the correction cancels completely, as when dragging against an edge, writes
  // nothing and raises no event.
  if (step.x == 0 && step.y == 0) return;
  c->SetAnchoredPosition(c->anchoredPosition() + step);
  onValueChanged.Invoke(c->anchoredPosition());
}

void ScrollView::OnDrag(const PointerEventData& e) { ScrollBy(e.delta); }

}  // namespace engine
