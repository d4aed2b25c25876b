#include "world/cup.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "world/level_robot.h"

namespace game {

void Cup::OnContact(engine::SceneObject& other) {
  if (triggerPickUpInProgress || other.tag != "Player") return;
  // A cup that may not play would never end its use and so never release the robot.
  if (doNotAllowTriggerUseAnimation) return;
  triggerPickUpInProgress = true;
  TriggerUseAnimation();
  HoldRobot(true);
}

void Cup::SetAnimationFinishedState() {
  SetAnimationFinished(true);
  if (triggerPickUpInProgress) {
    HoldRobot(false);
    OnCupPickUp.Raise();
  } else {
    JumpRobotOntoThisTile();  // used from the tile in front: taken, not counted
  }
  runtime().Destroy(object(), 2.0f);
}

}  // namespace game
