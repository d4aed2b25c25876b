#pragma once
// RateMenu is the rating prompt's window: rate now (the store page opens) or close (the prompt
// comes back after more app starts).
#include "engine/core/component.h"

namespace game {

class RateMenu : public engine::Component {
 public:
  void RateNow();
  void Exit();
};

}  // namespace game
