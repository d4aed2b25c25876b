/*
 * Finds a winning program for a level, prints it, and then has the real scene confirm it. The
 * callback made by AddSolveCommand resolves the level, times the solver, prints the solution and
 * calls ConfirmInScene. Either a failed search or a scene that disagrees ends with status 1, and a
 * level that cannot be loaded with kExitUsage.
 */
#include "app/solve_command.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/scene_confirm.h"
#include "content/game_scenes.h"
#include "engine/core/number_text.h"
#include "solver/board.h"
#include "solver/model.h"
#include "solver/program.h"
#include "solver/solver.h"

namespace app {

namespace {

// The length is compared first, which keeps the reads of s[5] and s[6] in range.
bool IsSceneName(const std::string& s) {
  return s.size() == 7 && s.compare(0, 5, "Level") == 0 && s[5] >= '0' && s[5] <= '9' && s[6] >= '0' &&
         s[6] <= '9';
}

void PrintSolution(const content::LevelData& level, const solver::Solution& s, double seconds) {
  std::cout << solver::FormatProgram(s.program) << "\n";
  const solver::Board board(level);
  // Only the number of runs is used here, for the count of ways the run can go.
  const auto runs = solver::AllRuns(board, s.program);
  // The remark about cups is left out for a board that has none, where it would hold without
  // meaning anything.
  std::cout << level.scene << " \"" << level.title << "\": " << s.mainLength << " tile"
            << (s.mainLength == 1 ? "" : "s") << " in the main panel (minNoOfSteps " << level.minNoOfSteps
            << "); wins in all " << runs.size() << " way" << (runs.size() == 1 ? "" : "s")
            << " the run can go" << (s.collectsAllCups && board.totalCups() > 0 ? ", every cup collected" : "");
  char time[32];
  // Seconds become milliseconds with one decimal: 0.0123 prints as "12.3 ms".
  std::snprintf(time, sizeof time, "%.1f ms", seconds * 1000);
  std::cout << "; solved in " << time << "\n";
}

}  // namespace

content::LevelData ResolveLevelArgument(const std::string& argument) {
  std::error_code ec;
  // A file or folder of that name in the working directory wins over the shipped level. With the
  // error_code overload a failed look-up does not throw.
  if (IsSceneName(argument) && !std::filesystem::exists(argument, ec)) {
    const auto& levels = content::BuiltInContent().levels;
    // The two digits are an index into the shipped list: "Level12" gives 1 * 10 + 2 = 12. This
    // relies on the list being in scene order from Level00 without gaps; a number past the end is
    // refused below.
    const int number = (argument[5] - '0') * 10 + (argument[6] - '0');
    if (number >= static_cast<int>(levels.size()))
      throw content::LevelFileError(argument + ": no such level (the game ships " + engine::IntegerText(levels.size()) +
                                    " levels)");
    return levels[static_cast<std::size_t>(number)];
  }
  return content::LoadLevelFile(argument);
}

void AddSolveCommand(CLI::App& app, ExitStatus& status) {
  auto level = std::make_shared<std::string>();
  CLI::App* cmd = app.add_subcommand(
      "solve", "Print the shortest winning program of a level (fewest main-panel tiles), for every way its bridges fall");
  cmd->add_option("LEVEL", *level, "A level scene name (Level03) or the path of a level file")->required();
  // The callback owns a share of the level string, because it runs after this function has
  // returned.
  cmd->callback([level, &status] {
    content::LevelData data;
    try {
      data = ResolveLevelArgument(*level);
    } catch (const std::exception& e) {
      std::cerr << "robot-puzzle solve: " << e.what() << "\n";
      status.code = kExitUsage;
      return;
    }
    // The measured time covers building the board as well as the search, but not the confirmation
    // that follows.
    const auto start = std::chrono::steady_clock::now();
    const solver::Solution s = solver::Solve(solver::Board(data));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The exhausted flag separates a search that gave up, which leaves the question open, from one
    // that found the level has no answer. Both end with status 1.
    if (!s.found) {
      std::cerr << data.scene << ": "
                << (s.exhausted ? "the search gave up before finding a winning program"
                                : "no program wins this level for every way its bridges fall")
                << "\n";
      status.code = 1;
      return;
    }
    // Printed before the confirmation, so the program can still be seen when the scene disagrees
    // with it.
    PrintSolution(data, s, seconds);
    const SceneConfirmation scene = ConfirmInScene(data, s.program);
    if (!scene.ok()) {
      std::cout << "the real scene does not agree: " << scene.firstFailure << "\n";
      status.code = 1;
      return;
    }
    std::cout << "confirmed through the real scene: won with 3 stars in " << scene.plays << " play"
              << (scene.plays == 1 ? "" : "s") << (scene.plays > 1 ? " (bridges falling either way)" : "") << "\n";
    // Reached only when each play in the scene was won with 3 stars.
    status.code = 0;
  });
}

}  // namespace app
