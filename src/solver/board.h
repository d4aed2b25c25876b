#pragma once
// A level's board and panels as the rules model needs them: the kind of every cell, an index
// for every item that a run can use up, the palette as a set, and the slot counts.
#include <cstdint>
#include <vector>

#include "content/level_data.h"

namespace solver {

using content::Cell;
using content::Facing;

/// The step of each facing on the board: up is row − 1, right column + 1.
constexpr int kStepColumn[4] = {0, 1, 0, -1};
constexpr int kStepRow[4] = {-1, 0, 1, 0};

/// Items a run changes, one bit each in a run's state: treasures, cups, stairs, bridges.
inline constexpr int kMaxItems = 64;

class Board {
 public:
  explicit Board(const content::LevelData& level);

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  bool Inside(int column, int row) const { return column >= 0 && row >= 0 && column < columns_ && row < rows_; }
  /// The cell as the board file gives it; None outside.
  Cell At(int column, int row) const {
    return Inside(column, row) ? cells_[static_cast<std::size_t>(row * columns_ + column)] : Cell::None;
  }
  /// For a hole that a bridge's way lies over: the bridge's item bit times 2, plus 1 for its True
  /// way; −1 for every other cell.
  int DeckAt(int column, int row) const {
    return Inside(column, row) ? decks_[static_cast<std::size_t>(row * columns_ + column)] : -1;
  }
  /// True when the bridge with this item bit has two ways on the board.
  bool HasWays(int item) const { return item >= 0 && (bridgesWithWays_ >> item & 1u) != 0; }
  /// The item bit of a cell, −1 for a cell without an item.
  int ItemAt(int column, int row) const {
    return Inside(column, row) ? items_[static_cast<std::size_t>(row * columns_ + column)] : -1;
  }

  int startColumn() const { return startColumn_; }
  int startRow() const { return startRow_; }
  Facing startFacing() const { return startFacing_; }
  int totalTreasures() const { return totalTreasures_; }
  int totalCups() const { return totalCups_; }
  int minNoOfSteps() const { return minNoOfSteps_; }
  const content::SlotCounts& slots() const { return slots_; }
  /// The palette's tile kinds, each once, in palette order.
  const std::vector<game::InstructionType>& palette() const { return palette_; }
  bool Offers(game::InstructionType type) const;

 private:
  int columns_ = 0;
  int rows_ = 0;
  std::vector<Cell> cells_;
  std::vector<int> items_;
  std::vector<int> decks_;
  std::uint64_t bridgesWithWays_ = 0;
  int startColumn_ = 0;
  int startRow_ = 0;
  Facing startFacing_ = Facing::Down;
  int totalTreasures_ = 0;
  int totalCups_ = 0;
  int minNoOfSteps_ = 0;
  content::SlotCounts slots_;
  std::vector<game::InstructionType> palette_;
};

}  // namespace solver
