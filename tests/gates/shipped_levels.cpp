/*
 * Finds a winning program for each built-in level with the solver and plays one through the
 * headless level player. PlaySolution expects an entry from ShippedLevelsWithSolutions, whose
 * level pointer and parsed program it hands on.
 */
#include "shipped_levels.h"

#include <stdexcept>

#include "solver/board.h"
#include "solver/program.h"
#include "solver/solver.h"

namespace gates {

const std::vector<SolvedLevel>& ShippedLevelsWithSolutions() {
  // Solved once per process: the solver's answer is what robot-puzzle solve prints.
  static const std::vector<SolvedLevel> levels = [] {
    std::vector<SolvedLevel> out;
    for (const content::LevelData& level : content::BuiltInContent().levels) {
      const solver::Solution solution = solver::Solve(solver::Board(level));
      // A throw here leaves the static uninitialised, so the next call solves again from the first
      // level.
      if (!solution.found) throw std::runtime_error(level.scene + ": the solver found no winning program");
      const std::string text = solver::FormatProgram(solution.program);
      // Parsing the printed text back means the play runs the very notation that was printed.
      out.push_back({&level, text, content::ParseProgram(text)});
    }
    return out;
  }();
  return levels;
}

content::PlayOutcome PlaySolution(const SolvedLevel& level, std::uint32_t orderSeed, std::vector<std::string>* errors) {
  content::PlayOptions options;
  options.seed = 1;
  options.orderSeed = orderSeed;
  options.tempo = 3;
  options.maxSeconds = 120;
  options.log = [errors](engine::LogLevel logLevel, std::string_view line) {
    if (logLevel == engine::LogLevel::Error && errors) errors->emplace_back(line);
  };
  return content::PlayLevel(content::BuiltInContent(), *level.level, level.program, options);
}

}  // namespace gates
