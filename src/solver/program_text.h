#pragma once
// The solver's program as the program text the headless player places, so that a solver answer
// or a random program can be played through the real scene.
#include "content/program_text.h"
#include "solver/program.h"

namespace solver {

/// Main, fn, true, false, in that order; empty special panels are left out.
content::ProgramText ToProgramText(const Program& program);

}  // namespace solver
