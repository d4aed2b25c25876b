#pragma once
// The robot of the running level, as the board items reach it: through the interpreter.
#include "interpreter/logic_manager.h"
#include "interpreter/player.h"

namespace game {

/// The interpreter's robot, or none when the level has no interpreter or robot (any more).
inline Player* LevelRobot() {
  LogicManager* logic = LogicManager::instance.get();
  return logic ? logic->player.get() : nullptr;
}

/// Holds the program (true) or lets it go on (false) while an item plays.
inline void HoldRobot(bool hold) {
  if (Player* robot = LevelRobot()) robot->waitForAnimationToFinish = hold;
}

}  // namespace game
