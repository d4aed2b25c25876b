#pragma once
// Seeded random programs for a level: what a child might tap in, for comparing the rules model
// with the real scene.
#include <random>

#include "solver/board.h"
#include "solver/program.h"

namespace solver {

/// A program of the level's palette tiles that fits its panels; mostly short, as a child's are.
Program RandomProgram(const Board& board, std::mt19937& random);

}  // namespace solver
