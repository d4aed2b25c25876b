#pragma once
// PanelTouchCtr: a touch area inside a panel (the whole panel, or one half of the IF panel).
// Tapping it makes that panel, and for the IF panel that half, the editing target.
#include "engine/core/component.h"
#include "engine/input/owned_gesture.h"
#include "engine/input/tap_gesture.h"
#include "interpreter/program_types.h"

namespace game {

class PanelTouchCtr : public engine::Component {
 public:
  // Configured: the half a tap selects (None outside the IF panel).
  PanelSubType activePanelSubType = PanelSubType::None;

  void TapGesture_StateUpdated(engine::GestureRecognizer& gesture);

  void OnActivate() override;
  void OnDeactivate() override;

 private:
  engine::OwnedGesture<engine::TapGesture> tapGesture;  // a copy makes its own
};

}  // namespace game
