#pragma once
// ScrollView: content that moves with a drag inside a viewport. A press on a button inside the
// content still clicks it unless the finger moved far enough to start scrolling.
#include "engine/core/ref.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"

namespace engine {

class ScrollView : public PointerHandler {
 public:
  /// The rectangle that moves; normally a child of the viewport.
  Ref<RectTransform> content;
  /// The visible area; empty: the scroll view's own rectangle.
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  /// Keeps the content covering the viewport (or inside it, when smaller).
  bool clampToViewport = true;
  /// Called with the content's anchored position after it moved.
  UiEvent<Vec2> onValueChanged;

  /// Moves the content by this many screen pixels, as a drag would.
  void ScrollBy(Vec2 pixels);

  bool TakesDrag() const override { return true; }
  void OnDrag(const PointerEventData& e) override;
};

}  // namespace engine
