#include "editor/panel_touch_ctr.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "interpreter/panel.h"

namespace game {

void PanelTouchCtr::OnActivate() {
  tapGesture.Activate(*this, [this](engine::GestureRecognizer& g) { TapGesture_StateUpdated(g); });
}

void PanelTouchCtr::OnDeactivate() { tapGesture.Deactivate(*this); }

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
