#pragma once
// `robot-puzzle check [LEVEL...]`: proves levels fit to ship, all shipped levels by default.
#include "app/commands.h"

namespace app {

/// Adds the `check` subcommand: a report line per level. Exit status 1 when any level fails.
void AddCheckCommand(CLI::App& app, ExitStatus& status);

}  // namespace app
