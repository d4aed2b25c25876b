#pragma once
// `robot-puzzle solve LEVEL`: the shortest winning program of a level, in the --program notation.
#include <string>

#include "app/commands.h"
#include "content/level_data.h"

namespace app {

/// Adds the `solve` subcommand. Exit status: 0 solved, 1 no program wins, 2 a faulty or unknown
/// level.
void AddSolveCommand(CLI::App& app, ExitStatus& status);

/// A LEVEL argument: a shipped level's scene name ("Level03") or the path of a level file.
/// Throws content::LevelFileError.
content::LevelData ResolveLevelArgument(const std::string& argument);

}  // namespace app
