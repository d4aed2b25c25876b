#pragma once
#include "world/special_item.h"

namespace game {

/// Can be used again and again: at the end of each use its box collider comes back on, so that
/// the robot's look-ahead finds it again.
class InteractiveObject : public SpecialItem {
 public:
  void SetAnimationFinishedState() override;
};

}  // namespace game
