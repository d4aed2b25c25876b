/*
 * Flattens a level into row-by-row arrays that answer cell, item and bridge queries by index.
 * Items are numbered in reading order, and bridge ways are then stored under those numbers, so the
 * cell scan has to come first.
 */
#include "solver/board.h"

#include <algorithm>
#include <stdexcept>

namespace solver {

namespace {

bool IsItem(Cell c) {
  return c == Cell::Treasure || c == Cell::Cup || c == Cell::Stairs || c == Cell::Bridge ||
         c == Cell::BridgeCtr;
}

}  // namespace

Board::Board(const content::LevelData& level)
    : columns_(level.columns()),
      rows_(level.rows()),
      startFacing_(level.facing),
      totalTreasures_(level.totalNoOfTreasures()),
      totalCups_(level.totalNoOfCups()),
      minNoOfSteps_(level.minNoOfSteps),
      slots_(level.slots) {
  cells_.reserve(static_cast<std::size_t>(columns_ * rows_));
  items_.assign(static_cast<std::size_t>(columns_ * rows_), -1);
  int nextItem = 0;
  bool robotFound = false;
  for (int r = 0; r < rows_; ++r) {
    for (int c = 0; c < columns_; ++c) {
      const Cell cell = level.at({c, r});
      cells_.push_back(cell);
      if (cell == Cell::Robot) {
        startColumn_ = c;
        startRow_ = r;
        robotFound = true;
      }
      if (IsItem(cell)) {
        // Numbers 0 to 63 fit the 64 bits of a run's state; the 65th item is refused.
        if (nextItem == kMaxItems) throw std::invalid_argument(level.file + ": more than 64 items on the board");
        items_[static_cast<std::size_t>(r * columns_ + c)] = nextItem++;
      }
    }
  }
  if (!robotFound) throw std::invalid_argument(level.file + ": board: no robot");
  decks_.assign(static_cast<std::size_t>(columns_ * rows_), -1);
  for (const auto& ways : level.bridgeWays) {
    const int item = ItemAt(ways.at.column, ways.at.row);
    if (item < 0) continue;
    bridgesWithWays_ |= std::uint64_t{1} << item;
    for (bool isTrue : {true, false}) {
      const content::BoardCell hole = content::StepFrom(ways.at, isTrue ? ways.trueWay : ways.falseWay);
      // Packs bridge and way into one number: item 3 gives 7 for its true way and 6 for its false
      // way. Ways that leave the board are dropped.
      if (Inside(hole.column, hole.row)) decks_[static_cast<std::size_t>(hole.row * columns_ + hole.column)] = item * 2 + (isTrue ? 1 : 0);
    }
  }
  // Offers searches the list built so far, so repeats are dropped and the first occurrence sets
  // the order.
  for (const auto& entry : level.palette)
    if (entry && !Offers(*entry)) palette_.push_back(*entry);
}

bool Board::Offers(game::InstructionType type) const {
  return std::find(palette_.begin(), palette_.end(), type) != palette_.end();
}

}  // namespace solver
