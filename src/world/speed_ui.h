#pragma once
// SpeedUI is the speed button's display: each press moves the game tempo one up (back to 1
// after the highest), which scales game time to 0.5 + 0.5 × tempo (x1 1.0, x2 1.5, x3 2.0).
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

class SpeedUI : public engine::Component {
 public:
  // Configured.
  engine::Ref<engine::Text> speedText;

  /// The speed button's action.
  void ChangeGameTempo();
  void UpdateSpeedUIValue(float newSpeed);

  void OnStart() override;
};

}  // namespace game
