// robot-puzzle: the game's command-line tool. Each subcommand adds itself with one call.
#include <CLI/CLI.hpp>
#include <iostream>

#include "app/check_command.h"
#include "app/commands.h"
#include "app/solve_command.h"
#ifdef ROBOT_DESKTOP_GAME
#include "app/desktop_game.h"
#endif

#ifndef ROBOT_PUZZLE_VERSION
#define ROBOT_PUZZLE_VERSION "0.0.0"
#endif

// The subcommands register callbacks that hold a reference to status, and CLI11 runs the chosen
// one inside parse. The exit code is therefore already filled in when parse returns.
int main(int argc, char** argv) {
#ifdef ROBOT_DESKTOP_GAME
  // No subcommand (or only the window's options): the game itself.
  if (argc == 1 || app::IsDesktopOption(argv[1])) return app::RunDesktopGame(argc, argv);
#endif
  CLI::App app{"Robot Coder's command-line tool: play levels headless, read the stored progress."};
  app.name("robot-puzzle");
  app.set_version_flag("--version", std::string("robot-puzzle ") + ROBOT_PUZZLE_VERSION);
  // Zero is allowed so that a call without a subcommand gets through parsing and meets the check
  // further down.
  app.require_subcommand(0, 1);

  app::ExitStatus status;
  app::AddRunCommand(app, status);
  app::AddProgressCommand(app, status);
  app::AddSolveCommand(app, status);
  app::AddCheckCommand(app, status);

  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& done) {  // --help, --version
    // CLI::Success derives from CLI::ParseError, so it has to be caught first, or --help would end
    // as a usage error.
    return app.exit(done);
  } catch (const CLI::ParseError& error) {
    // Called for the message it prints; CLI11's own code is dropped in favour of kExitUsage.
    app.exit(error);
    return app::kExitUsage;
  }
  if (app.get_subcommands().empty()) {
    std::cerr << "robot-puzzle: a subcommand is required (run, progress)\nRun with --help for more information.\n";
    return app::kExitUsage;
  }
  return status.code;
}
