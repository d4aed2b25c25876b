/*
 * Draws the panels of a program independently: a length from zero up to a cap, then that many
 * palette picks. All randomness comes from the caller's generator, which advances with the draws.
 */
#include "solver/random_program.h"

#include <algorithm>

namespace solver {

namespace {

std::vector<InstructionType> RandomTiles(const Board& board, int slots, int longest, std::mt19937& random) {
  std::vector<InstructionType> tiles;
  const auto& palette = board.palette();
  if (palette.empty() || slots <= 0) return tiles;
  // With 12 slots and longest 4 the length is drawn from 0 to 4; with 3 slots, from 0 to 3.
  const int most = std::min(slots, longest);
  const int length = std::uniform_int_distribution<int>(0, most)(random);
  std::uniform_int_distribution<std::size_t> pick(0, palette.size() - 1);
  for (int i = 0; i < length; ++i) tiles.push_back(palette[pick(random)]);
  return tiles;
}

}  // namespace

Program RandomProgram(const Board& board, std::mt19937& random) {
  Program p;
  const auto& slots = board.slots();
  p.main = RandomTiles(board, slots.execution, 8, random);
  // A drawn length of 0 gets one tile here.
  if (p.main.empty() && slots.execution > 0 && !board.palette().empty()) p.main.push_back(board.palette().front());
  if (board.Offers(InstructionType::Function1)) p.fn = RandomTiles(board, slots.function, 4, random);
  if (board.Offers(InstructionType::If1)) {
    p.ifTrue = RandomTiles(board, slots.ifTrue, 4, random);
    p.ifFalse = RandomTiles(board, slots.ifFalse, 4, random);
  }
  return p;
}

}  // namespace solver
