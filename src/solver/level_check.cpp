/*
 * Checks level data and reports each finding as text instead of stopping at the first. Plain slot
 * and size checks come first, then the board is built and solved, and the declared step count is
 * compared with the solver's shortest program. Levels that teach the IF get a second, restricted
 * search. Two further checks look across the whole set, for repeated levels and for the maps'
 * total capacity.
 */
#include "solver/level_check.h"

#include <algorithm>
#include <chrono>
#include <set>

#include "engine/core/number_text.h"
#include "solver/board.h"
#include "solver/program.h"

namespace solver {

namespace {

bool Offered(const content::LevelData& level, InstructionType type) {
  return std::any_of(level.palette.begin(), level.palette.end(),
                     [type](const auto& entry) { return entry && *entry == type; });
}

bool HasBridge(const content::LevelData& level) {
  return level.count(content::Cell::Bridge) + level.count(content::Cell::BridgeCtr) > 0;
}

/// A level that teaches the IF: the IF must be what wins it. No program of any length whose two
/// halves are the same may win (that covers every program without an If1 too), so whichever
/// way the bridge falls, the robot must do something else.
void CheckTeachesIf(const content::LevelData& level, const SolveOptions& options, LevelCheck& check) {
  if (!Offered(level, InstructionType::If1)) check.problems.push_back("teaches the IF but the palette offers no If1");
  if (!HasBridge(level)) check.problems.push_back("teaches the IF but the board has no bridge ('B' or 'b')");
  SolveOptions same = options;
  // Any win with equal halves settles the question, so polishing is switched off and the caller's
  // length limit is not carried over. The caller's own options stay unchanged.
  same.identicalIfHalves = true;
  same.polish = false;
  same.maxMainLength = -1;
  const auto start = std::chrono::steady_clock::now();
  const Solution s = Solve(Board(level), same);
  check.solveSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Finding nothing is proof only when the search ran to its end, so an exhausted search is
  // reported as a problem as well.
  if (s.found)
    check.problems.push_back("teaches the IF, but a program whose IF halves are the same wins it, so the bridge "
                             "decides nothing: " + FormatProgram(s.program));
  else if (s.exhausted)
    check.problems.push_back("teaches the IF, but the search gave up before proving that the IF halves must differ");
}

}  // namespace

LevelCheck CheckLevel(const content::LevelData& level, const SolveOptions& options) {
  LevelCheck check;
  check.scene = level.scene;
  const auto& slots = level.slots;
  // Empty palette entries count here too, unlike in Offered, which skips them.
  if (static_cast<int>(level.palette.size()) > slots.palette)
    check.problems.push_back("the palette lists " + engine::IntegerText(level.palette.size()) + " tiles for " +
                             engine::IntegerText(slots.palette) + " slots");
  if (level.minNoOfSteps > slots.execution)
    check.problems.push_back("minNoOfSteps " + engine::IntegerText(level.minNoOfSteps) + " does not fit the " +
                             engine::IntegerText(slots.execution) + " slots of the main panel");
  if (Offered(level, InstructionType::Function1) && slots.function < 1)
    check.problems.push_back("the palette offers Function1 but the function panel has no slot");
  if (Offered(level, InstructionType::If1) && (slots.ifTrue < 1 || slots.ifFalse < 1))
    check.problems.push_back("the palette offers If1 but a half of the IF panel has no slot");
  if (level.columns() > content::kMaxBoardSide || level.rows() > content::kMaxBoardSide)
    check.problems.push_back("the board is larger than " + engine::IntegerText(content::kMaxBoardSide) + " cells a side");

  // Board throws when there is no robot or there are too many items. The message joins the
  // problems found so far, and the check ends there because nothing can be solved.
  try {
    const Board board(level);
    const auto start = std::chrono::steady_clock::now();
    check.solution = Solve(board, options);
    check.solveSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  } catch (const std::exception& e) {
    check.problems.push_back(e.what());
    return check;
  }
  // Has to follow the block above: that block assigns solveSeconds, to which this check adds its
  // own time, and it has already shown that a Board can be built from this level.
  if (level.Teaches("if")) CheckTeachesIf(level, options, check);
  const Solution& s = check.solution;
  if (!s.found) {
    check.problems.push_back(s.exhausted ? "the search gave up before finding a winning program"
                                         : "no program wins this level for every way its bridges fall");
  } else if (s.mainLength != level.minNoOfSteps) {
    check.problems.push_back("minNoOfSteps is " + engine::IntegerText(level.minNoOfSteps) +
                             ", the shortest winning program has " + engine::IntegerText(s.mainLength) +
                             " main tiles: " + FormatProgram(s.program));
  }
  return check;
}

// The result runs parallel to the input, with an empty string for a level that repeats nothing.
// Each level is compared with earlier ones only, so the first of a group stays unmarked and the
// later ones all name that first level.
std::vector<std::string> FindRepeats(const std::vector<content::LevelData>& levels) {
  std::vector<std::string> out(levels.size());
  // As sets, palettes match regardless of order, repeated tiles and empty entries. Slot counts are
  // not compared, so levels that differ only in those still count as repeats.
  auto tiles = [](const content::LevelData& l) {
    std::set<InstructionType> set;
    for (const auto& entry : l.palette)
      if (entry) set.insert(*entry);
    return set;
  };
  for (std::size_t i = 0; i < levels.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (levels[i].board == levels[j].board && levels[i].facing == levels[j].facing &&
          tiles(levels[i]) == tiles(levels[j])) {
        out[i] = "repeats " + levels[j].scene + " (the same board, facing and tiles)";
        break;
      }
    }
  }
  return out;
}

// The totals must match exactly. Maps of 12 and 10 levels with 20 level files give "the maps hold
// 22 levels, 20 level files exist"; an empty string means they agree.
std::string CheckMaps(const std::vector<content::MapData>& maps, std::size_t levels) {
  std::size_t capacity = 0;
  for (const auto& map : maps) capacity += static_cast<std::size_t>(map.noOfLevels);
  if (capacity == levels) return {};
  return "the maps hold " + engine::IntegerText(capacity) + " levels, " + engine::IntegerText(levels) + " level files exist";
}

}  // namespace solver
