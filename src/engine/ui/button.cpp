/*
 * Turns pointer events into the button's own events; finished presses and calls from code share
 * Click, which also demands an active object.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::Click() {
  if (interactable && isActiveAndEnabled()) onClick.Invoke();
}

void Button::OnPointerDown(const PointerEventData&) {
  if (interactable) onPointerDown.Invoke();
}

void Button::OnPointerUp(const PointerEventData&) {
  if (interactable) onPointerUp.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

}  // namespace engine
