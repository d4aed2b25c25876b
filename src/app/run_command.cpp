/*
 * Plays one level with a given program, without a window, and reports how it ended. AddRunCommand
 * binds the options to a shared RunArguments, and its callback hands them to Run. Run finds the
 * level, parses the program, sets up a data folder with its services, plays, and prints the
 * outcome as JSON. The result becomes the exit status, and an exception on the way becomes a
 * message and kExitUsage.
 */
#include <CLI/CLI.hpp>
#include <cstdint>
#include <iostream>
#include <optional>
#include <regex>
#include <string>

#include "app/commands.h"
#include "app/data_folder.h"
#include "content/game_scenes.h"
#include "content/level_data.h"
#include "content/level_player.h"
#include "content/program_text.h"

namespace app {

namespace {

// The initial values are the defaults the help shows, since capture_default_str reads them at
// registration. An empty seed means the option was not given and is passed on to the play options
// as empty.
struct RunArguments {
  std::string level;
  std::string program;
  std::optional<std::uint32_t> seed;
  std::optional<std::uint32_t> orderSeed;
  int tempo = 1;
  bool trace = false;
  double maxSeconds = 300;
  std::string data;
};

/// A level scene name names a shipped level; anything else is the path of a level file.
content::LevelData FindLevel(const content::GameContent& game, const std::string& name) {
  // regex_match needs the whole name to fit: Level07 is looked up among the shipped levels, while
  // Level7 or ./Level07 is opened as a file.
  static const std::regex kSceneName("Level[0-9][0-9]");
  if (!std::regex_match(name, kSceneName)) return content::LoadLevelFile(name);
  for (const content::LevelData& level : game.levels)
    if (level.scene == name) return level;
  // The empty list is tested first because front() and back() are undefined on it.
  std::string known = game.levels.empty() ? "none"
                                          : game.levels.front().scene + " to " + game.levels.back().scene;
  throw content::LevelFileError("unknown level " + name + " (the game has " + known + ")");
}

int Run(const RunArguments& args) {
  try {
    const content::GameContent& game = content::BuiltInContent();
    const content::LevelData level = FindLevel(game, args.level);
    const content::ProgramText program = content::ParseProgram(args.program);

    // Made after the level and the program have been read, so a mistake in either leaves no new
    // folder behind.
    DataFolder folder(args.data);
    RunServices services(folder);
    content::PlayOptions options;
    options.seed = args.seed;
    options.orderSeed = args.orderSeed;
    options.tempo = args.tempo;
    options.maxSeconds = args.maxSeconds;
    const bool trace = args.trace;
    // Errors reach standard error even without --trace. Other lines go to standard output, ahead
    // of the JSON, and only when tracing.
    options.log = [trace](engine::LogLevel kind, std::string_view line) {
      if (kind == engine::LogLevel::Error) {
        std::cerr << line << '\n';
      } else if (trace) {
        std::cout << line << '\n';
      }
    };
    const content::PlayOutcome outcome = content::PlayLevel(game, level, program, options);
    std::cout << content::OutcomeJson(outcome) << std::endl;
    switch (outcome.result) {
      case content::PlayResult::Won: return kExitWon;
      case content::PlayResult::Lost: return kExitLost;
      case content::PlayResult::Unfinished: return kExitUnfinished;
    }
    // Reached only if the result is none of the three values above.
    return kExitUnfinished;
  } catch (const std::exception& error) {
    // Pushes out any trace lines first, so they appear before the error when both streams share a
    // terminal.
    std::cout.flush();
    std::cerr << "robot-puzzle run: " << error.what() << std::endl;
    return kExitUsage;
  }
}

}  // namespace

void AddRunCommand(CLI::App& app, ExitStatus& status) {
  // Parsing fills this after the function has returned, so the callback shares ownership of it.
  auto args = std::make_shared<RunArguments>();
  CLI::App* run = app.add_subcommand("run", "Play a level headless with a program, as a child would tap it in");
  run->add_option("LEVEL", args->level, "A level scene name (Level00) or the path of a level file")->required();
  run->add_option("--program,-p", args->program,
                  "Panels separated by ';', each a name (main, fn, true, false), a colon and its tiles "
                  "(up right down left do fn if wait), e.g. \"main: right right fn do; fn: down down\"")
      ->required();
  run->add_option("--seed", args->seed, "Seed of the game's random source (the bridges)");
  run->add_option("--order-seed", args->orderSeed, "Shuffle the engine's frame order with this seed");
  run->add_option("--tempo", args->tempo, "Game tempo set with the speed button: 1, 2 or 3")
      ->check(CLI::Range(1, 3))
      ->capture_default_str();
  run->add_flag("--trace", args->trace, "Print the game's log lines as they happen");
  // Range alone would accept 0, which PositiveNumber rules out; together they allow values above 0
  // up to 86400.
  run->add_option("--max-seconds", args->maxSeconds, "Game time after which an unfinished run stops")
      ->check(CLI::PositiveNumber)
      ->check(CLI::Range(0.0, 86400.0))
      ->capture_default_str();
  run->add_option("--data", args->data,
                  "Folder for the run's progress store and session file (default: a fresh temporary folder)");
  run->footer(
      "The last line of standard output is the outcome as JSON.\n"
      "Exit status: 0 won, 1 lost, 3 unfinished (--max-seconds reached), 2 a usage or data error.");
  run->callback([args, &status] { status.code = Run(*args); });
}

}  // namespace app
