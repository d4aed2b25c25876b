#pragma once
#include "world/special_item.h"

namespace game {

/// Collected by a Do or WaitUntil instruction; the state that used it counts it, once.
class Treasure : public SpecialItem {
 public:
  void SetAnimationFinishedState() override;
};

}  // namespace game
