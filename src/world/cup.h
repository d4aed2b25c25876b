#pragma once
#include "engine/core/singleton.h"
#include "world/special_item.h"

namespace game {

/// Raised, without arguments, when a cup that the robot walked into has been picked up.
using CupPickUp = engine::RuntimeNotification;

/// Collected by walking into it: the robot is held while the cup plays, then the pickup is
/// announced. A cup used by a Do from the tile in front of it is taken without being counted.
class Cup : public SpecialItem {
 public:
  static inline CupPickUp OnCupPickUp;

  /// The robot has walked into the cup; never cleared, so only the first contact counts.
  bool triggerPickUpInProgress = false;

  void OnContact(engine::SceneObject& other) override;
  void SetAnimationFinishedState() override;
};

}  // namespace game
