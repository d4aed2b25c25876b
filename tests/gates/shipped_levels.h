#pragma once
// Every shipped level with its shortest winning program, and one headless play of it.
#include <cstdint>
#include <string>
#include <vector>

#include "content/game_scenes.h"
#include "content/level_data.h"
#include "content/level_player.h"
#include "content/program_text.h"

namespace gates {

struct SolvedLevel {
  const content::LevelData* level;
  std::string solution;  // in the command-line tool's notation
  content::ProgramText program;
};

/// Throws when a shipped level has no solution.
const std::vector<SolvedLevel>& ShippedLevelsWithSolutions();

/// Plays level with its solution at the fastest tempo, the game's random source seeded with 1 and
/// the frame order shuffled with orderSeed; error lines go to errors.
content::PlayOutcome PlaySolution(const SolvedLevel& level, std::uint32_t orderSeed, std::vector<std::string>* errors);

}  // namespace gates
