#pragma once
#include "world/special_item.h"

namespace game {

/// Only reports the end of its use; its box collider stays off afterwards.
class Stairs : public SpecialItem {
 public:
  void SetAnimationFinishedState() override { SetAnimationFinished(true); }
};

}  // namespace game
