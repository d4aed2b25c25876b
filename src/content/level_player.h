#pragma once
// Plays a level headless with a given program, as a child would: it starts the game, goes to the
// level, taps the panels and the palette tiles into place, taps the speed button and play, and
// steps frames at 1/60 s until the win or lose window shows or the time is up. Used by the
// command-line tool and by anything that wants to confirm a program through the real scene.
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "content/game_scenes.h"
#include "content/level_data.h"
#include "content/program_text.h"
#include "engine/core/log.h"

namespace content {

struct PlayOptions {
  /// Seeds the game's random source (the bridges' swing times).
  std::optional<std::uint32_t> seed;
  /// Shuffles the frame order of the engine with this seed.
  std::optional<std::uint32_t> orderSeed;
  /// 1, 2 or 3: the speed button is tapped until the game runs at this tempo.
  int tempo = 1;
  /// Game time after pressing play at which an unfinished run is given up.
  double maxSeconds = 300;
  /// Receives the game's log lines as they happen; unset: info lines are dropped and error
  /// lines go to standard error.
  std::function<void(engine::LogLevel, std::string_view)> log;
};

enum class PlayResult { Won, Lost, Unfinished };

struct PlayOutcome {
  std::string level;
  PlayResult result = PlayResult::Unfinished;
  std::string event;  // "Win", "WinMap", "Lost"; empty when no window showed
  int stars = 0;
  int points = 0;
  int treasures = 0, totalTreasures = 0;
  int cups = 0, totalCups = 0;
  int steps = 0;  // the program's length as the score counts it
  BoardCell robot;  // the cell nearest to where the robot comes to rest (outside the board after a fall)
  Facing facing = Facing::Down;
  double gameSeconds = 0;  // from pressing play to the window (or the time limit)
  std::uint64_t frames = 0;
};

/// The program cannot be placed as a child would: a tile the palette does not offer, a full
/// panel, a panel the level does not show. The message says which.
class PlacementError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Plays `level` (which may be one of `content`'s levels or a level from elsewhere) with the
/// game's other scenes taken from `content`. Uses the platform services installed now (the
/// progress store receives a won result). Throws PlacementError, and LevelFileError or another
/// std::exception when the level's design data fails while the scene is built or started.
PlayOutcome PlayLevel(const GameContent& content, const LevelData& level, const ProgramText& program,
                      const PlayOptions& options = {});

/// The outcome as one line of JSON, as the command-line tool prints it.
std::string OutcomeJson(const PlayOutcome& outcome);


}  // namespace content
