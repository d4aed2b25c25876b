#pragma once
#include "world/special_item.h"

namespace game {

/// Collected by a Do instruction; the Do state counts it.
class Treasure : public SpecialItem {
 public:
  void SetAnimationFinishedState() override;
};

}  // namespace game
