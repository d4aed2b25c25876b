#pragma once
// PanelTouchCtr: a touch area inside a panel (the whole panel, or one half of the IF panel).
// Tapping it makes that panel, and for the IF panel that half, the editing target.
#include <memory>

#include "engine/core/component.h"
#include "interpreter/program_types.h"

namespace engine {
class GestureRecognizer;
class TapGesture;
}  // namespace engine

namespace game {

class PanelTouchCtr : public engine::Component {
 public:
  PanelTouchCtr();
  /// A copy keeps the configured half, not the recognizer.
  PanelTouchCtr(const PanelTouchCtr& other);
  ~PanelTouchCtr() override;

  // Configured: the half a tap selects (None outside the IF panel).
  PanelSubType activePanelSubType = PanelSubType::None;

  void TapGesture_StateUpdated(engine::GestureRecognizer& gesture);

  void OnActivate() override;
  void OnDeactivate() override;

 private:
  std::unique_ptr<engine::TapGesture> tapGesture;
};

}  // namespace game
