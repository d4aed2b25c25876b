/*
 * Ends a treasure's use: the robot glides over in 0.5 s, the treasure goes after 1 s.
 */
#include "world/treasure.h"

#include "engine/core/runtime.h"

namespace game {

void Treasure::SetAnimationFinishedState() {
  SetAnimationFinished(true);
  JumpRobotOntoThisTile();
  runtime().Destroy(object(), 1.0f);
}

}  // namespace game
