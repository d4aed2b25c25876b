/*
 * Adds the check subcommand, which tests levels and prints a verdict for each. Parsing fills a
 * shared CheckArguments, then the callback hands it to RunCheck, which gathers levels from a whole
 * content set or from the named arguments. Report solves them one by one and replays each solution
 * found through the real scene. RunCheck joins its result with the maps verdict into exit code 0
 * or 1, stored in the caller's ExitStatus.
 */
#include "app/check_command.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <memory>
#include <vector>

#include "app/scene_confirm.h"
#include "app/solve_command.h"
#include "content/game_scenes.h"
#include "solver/level_check.h"
#include "solver/program.h"

namespace app {

namespace {

struct CheckArguments {
  std::vector<std::string> levels;
  std::string folder;
};

/// Prints the report; true when everything passed.
bool Report(const std::vector<content::LevelData>& levels, const std::vector<std::string>& unreadable) {
  // Unreadable levels count as failures from the start: three parsed levels, one of them bad, plus
  // one unreadable file end as 4 checked, 2 ok, 2 failed.
  int failed = static_cast<int>(unreadable.size());
  for (const auto& message : unreadable) std::cout << "FAIL  " << message << "\n";
  const std::vector<std::string> repeats = solver::FindRepeats(levels);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    solver::SolveOptions options;
    options.polish = false;  // any shortest program proves the minimum
    solver::LevelCheck check = solver::CheckLevel(levels[i], options);
    // repeats runs parallel to levels, with an empty string where there is nothing to report.
    // Problems must be appended before ok() is asked and the list is printed below.
    if (!repeats[i].empty()) check.problems.push_back(repeats[i]);
    if (check.solution.found) {
      const SceneConfirmation scene = ConfirmInScene(levels[i], check.solution.program);
      if (!scene.ok())
        check.problems.push_back("the shortest program does not win with 3 stars through the real scene: " +
                                 scene.firstFailure);
    }
    char figures[64];
    std::snprintf(figures, sizeof figures, "minNoOfSteps %2d  %8.1f ms", levels[i].minNoOfSteps,
                  check.solveSeconds * 1000);
    std::cout << (check.ok() ? "ok    " : "FAIL  ") << check.scene << "  " << figures;
    if (check.solution.found) std::cout << "  " << solver::FormatProgram(check.solution.program);
    std::cout << "\n";
    for (const auto& problem : check.problems) std::cout << "      " << levels[i].file << ": " << problem << "\n";
    failed += !check.ok();
  }
  const int total = static_cast<int>(levels.size() + unreadable.size());
  std::cout << total << " level" << (total == 1 ? "" : "s") << " checked: " << total - failed << " ok, " << failed
            << " failed\n";
  return failed == 0;
}

// A content set that fails to load ends the check at once, while a named level with a file error
// is noted and the others are still checked.
int RunCheck(const CheckArguments& args) {
  std::vector<content::LevelData> levels;
  std::vector<std::string> unreadable;
  bool mapsOk = true;
  if (args.levels.empty()) {
    content::GameContent all;
    try {
      all = args.folder.empty() ? content::BuiltInContent() : content::LoadContentFolder(args.folder);
    } catch (const std::exception& e) {
      std::cout << "FAIL  " << e.what() << "\n";
      return 1;
    }
    levels = std::move(all.levels);
    // The levels were moved out of all, so the count comes from the local vector.
    const std::string maps = solver::CheckMaps(all.maps, levels.size());
    mapsOk = maps.empty();
    std::cout << (mapsOk ? "ok    maps: " : "FAIL  maps: ") << all.maps.size() << " maps"
              << (mapsOk ? ", every level present" : ", " + maps) << "\n";
  } else {
    for (const auto& argument : args.levels) {
      try {
        levels.push_back(ResolveLevelArgument(argument));
      } catch (const content::LevelFileError& e) {
        unreadable.push_back(e.what());
      }
    }
  }
  const bool ok = Report(levels, unreadable);
  return ok && mapsOk ? 0 : 1;
}

}  // namespace

void AddCheckCommand(CLI::App& app, ExitStatus& status) {
  // The callback runs during parsing, after this function has returned, so it shares ownership of
  // the arguments; status is held by reference and must outlive the parse.
  auto args = std::make_shared<CheckArguments>();
  CLI::App* cmd = app.add_subcommand(
      "check",
      "Prove levels fit to ship: the file is valid, the board and palette fit the slots, a winning program "
      "exists, minNoOfSteps is the shortest, no level repeats another (all shipped levels by default)");
  cmd->add_option("LEVEL", args->levels, "Level scene names (Level03) or paths of level files");
  cmd->add_option("--folder", args->folder, "Check a data folder (maps.json and levels/) instead of the shipped levels")
      ->check(CLI::ExistingDirectory);
  cmd->callback([args, &status] { status.code = RunCheck(*args); });
}

}  // namespace app
