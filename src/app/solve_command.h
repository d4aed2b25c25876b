#pragma once
// `robot-puzzle solve LEVEL`: the shortest winning program of a level, in the --program notation.
#include <string>

#include "content/level_data.h"

namespace CLI {
class App;
}

namespace app {

/// Adds the `solve` subcommand. Its callback ends with CLI::RuntimeError carrying the exit
/// status when that is not 0: 1 when no program wins, 2 for a faulty or unknown level.
void AddSolveCommand(CLI::App& app);

/// A LEVEL argument: a shipped level's scene name ("Level03") or the path of a level file.
/// Throws content::LevelFileError.
content::LevelData ResolveLevelArgument(const std::string& argument);

}  // namespace app
