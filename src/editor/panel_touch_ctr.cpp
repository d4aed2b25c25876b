#include "editor/panel_touch_ctr.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/input/tap_gesture.h"
#include "interpreter/panel.h"

namespace game {

PanelTouchCtr::PanelTouchCtr() = default;
PanelTouchCtr::PanelTouchCtr(const PanelTouchCtr& other)
    : engine::Component(other), activePanelSubType(other.activePanelSubType) {}
PanelTouchCtr::~PanelTouchCtr() = default;

void PanelTouchCtr::OnActivate() {
  // Made once and kept, so that a handler that hides this area cannot free the recognizer that
  // is calling it; removal from the gesture system resets it, so it starts afresh when re-added.
  if (!tapGesture) {
    tapGesture = std::make_unique<engine::TapGesture>();
    tapGesture->LimitTo(object());
    tapGesture->stateUpdated = [this](engine::GestureRecognizer& g) { TapGesture_StateUpdated(g); };
  }
  engine::Input::Of(runtime()).AddGesture(*tapGesture);
}

void PanelTouchCtr::OnDeactivate() {
  if (tapGesture && engine::Input::Exists(runtime())) engine::Input::Of(runtime()).RemoveGesture(*tapGesture);
}

void PanelTouchCtr::TapGesture_StateUpdated(engine::GestureRecognizer& gesture) {
  switch (gesture.state()) {
    case engine::GestureState::Began:
    case engine::GestureState::Executing:
    case engine::GestureState::Ended:
      // Activating again for a later state of the same tap gives the same result.
      if (Panel* panel = object().GetComponentInParent<Panel>()) panel->ActivatePanel(activePanelSubType);
      return;
    default:
      return;
  }
}

}  // namespace game
