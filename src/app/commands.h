#pragma once
// The subcommands of robot-puzzle. Each adds itself to the command line with one call; its
// callback leaves the process's exit status in `status`.
namespace CLI {
class App;
}

namespace app {

/// 0 won (or done), 1 lost, 3 unfinished, 2 a usage or data error.
struct ExitStatus {
  int code = 0;
};

inline constexpr int kExitWon = 0;
inline constexpr int kExitLost = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitUnfinished = 3;

/// `run LEVEL --program ...`: plays a level headless and prints the outcome as JSON.
void AddRunCommand(CLI::App& app, ExitStatus& status);
/// `progress [--data DIR]`: prints the stored results per level as JSON.
void AddProgressCommand(CLI::App& app, ExitStatus& status);

}  // namespace app
