#pragma once
// `robot-puzzle check [LEVEL...]`: proves levels fit to ship, all shipped levels by default.
namespace CLI {
class App;
}

namespace app {

/// Adds the `check` subcommand: a report line per level; its callback ends with
/// CLI::RuntimeError(1) when any level fails, (2) when a named level cannot be found.
void AddCheckCommand(CLI::App& app);

}  // namespace app
