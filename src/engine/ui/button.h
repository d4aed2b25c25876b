#pragma once
// Button: clicked when a touch comes down and goes up on it (its object is the front-most hit's
// handler at both points). Pointer-down and pointer-up fire for the touch that came down on it.
// A button that is not interactable takes the touch and does nothing.
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public PointerHandler {
 public:
  bool interactable = true;
  UiEvent<> onClick;
  UiEvent<> onPointerDown;
  UiEvent<> onPointerUp;

  /// Clicks the button as a finished press would (nothing when not interactable or not active).
  void Click();

  void OnPointerDown(const PointerEventData&) override;
  void OnPointerUp(const PointerEventData&) override;
  void OnPointerClick(const PointerEventData&) override;
};

}  // namespace engine
