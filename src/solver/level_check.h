#pragma once
// What makes a level fit to ship: it fits its panels, a winning program exists, its minNoOfSteps
// is the true shortest, and it is not another level again.
#include <string>
#include <vector>

#include "content/level_data.h"
#include "solver/solver.h"

namespace solver {

struct LevelCheck {
  std::string scene;
  std::vector<std::string> problems;  // empty: the level passes
  Solution solution;
  double solveSeconds = 0;
  bool ok() const { return problems.empty(); }
};

/// Checks one level on its own (repeats need the others: FindRepeats).
LevelCheck CheckLevel(const content::LevelData& level, const SolveOptions& options = {});

/// For each level that repeats an earlier one (the same board, start facing and palette tiles):
/// the message, at the index of the later level.
std::vector<std::string> FindRepeats(const std::vector<content::LevelData>& levels);

/// The maps against the levels there are: every map's levels must exist. Empty when they agree.
std::string CheckMaps(const std::vector<content::MapData>& maps, std::size_t levels);

}  // namespace solver
