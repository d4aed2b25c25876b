#pragma once
// Levels built in code for the rules model and the solver.
#include <string>
#include <vector>

#include "content/level_data.h"

namespace test {

inline content::LevelData SmallLevel(std::vector<std::string> board, content::Facing facing = content::Facing::Right,
                                     int minNoOfSteps = 1, int execution = 12) {
  content::LevelData level;
  level.file = "small.json";
  level.scene = "Level90";
  level.board = std::move(board);
  level.facing = facing;
  for (int t = 1; t <= 8; ++t) level.palette.emplace_back(static_cast<game::InstructionType>(t));
  level.slots.execution = execution;
  level.minNoOfSteps = minNoOfSteps;
  return level;
}

}  // namespace test
