#pragma once
// The shortest winning program of a level: fewest tiles in the main panel (the stars count
// those), the function and IF panels free up to their slots, winning for every way the bridges
// can fall and whichever IF half the editor left selected. Runs that depend on what the model
// cannot be sure of (see Fragile) do not count as wins.
#include <cstdint>
#include <optional>

#include "solver/board.h"
#include "solver/program.h"

namespace solver {

struct SolveOptions {
  /// Longest main program tried; −1: the execution panel's slots.
  int maxMainLength = -1;
  /// Among the shortest programs, prefer one that collects every cup, then fewest tiles in the
  /// other panels.
  bool polish = true;
  /// Only programs whose two IF halves hold the same tiles: the bridges then decide nothing.
  /// A level that teaches the IF must have no such winning program.
  bool identicalIfHalves = false;
  /// Gives up after this many search nodes (a level far too open for a child).
  std::int64_t nodeLimit = 20'000'000;
};

struct Solution {
  bool found = false;
  bool exhausted = false;  // the node limit stopped the search: "not found" proves nothing
  Program program;
  int mainLength = 0;
  bool collectsAllCups = false;
  std::int64_t nodes = 0;
};

Solution Solve(const Board& board, const SolveOptions& options = {});

}  // namespace solver
