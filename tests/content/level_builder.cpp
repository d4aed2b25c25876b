/*
 * Fills in a complete level around a given board, so that a test states only what it cares about:
 * the board, the facing and the step count.
 */
#include "level_builder.h"

#include "content/instruction_names.h"

namespace test {

content::LevelData MakeLevel(std::vector<std::string> board, content::Facing facing, int minNoOfSteps) {
  content::LevelData level;
  level.file = "test/Level01.json";
  level.scene = "Level01";
  level.title = "Test";
  level.board = std::move(board);
  level.facing = facing;
  for (game::InstructionType t : content::kAllInstructionTypes) level.palette.emplace_back(t);
  level.minNoOfSteps = minNoOfSteps;
  return level;
}

}  // namespace test
