#pragma once
// A level as its design file describes it (data/levels/LevelNN.json, format in docs/levels.md).
// Everything that builds, runs, checks or solves a level starts from this description.
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "content/art_names.h"
#include "content/tile_names.h"
#include "interpreter/program_types.h"

namespace content {

/// One character of a board row.
enum class Cell : char {
  None = '.',         // no tile
  Floor = '#',
  Robot = 'R',        // the robot's start, on a floor tile
  Treasure = 'T',
  Cup = 'C',
  Stairs = 'S',
  Interactive = 'I',
  Hazard = 'X',
  Bridge = 'B',       // IfTwoBridge
  BridgeCtr = 'b',    // IFBridgeCtr
  Wall = 'W',         // a block one tile high on a floor tile
};

enum class Facing { Up, Right, Down, Left };

struct BoardCell {
  int column = 0;
  int row = 0;
  constexpr bool operator==(const BoardCell&) const = default;
};

struct SlotCounts {
  int palette = 8;
  int execution = 10;
  int function = 4;
  int ifTrue = 4;
  int ifFalse = 4;
  constexpr bool operator==(const SlotCounts&) const = default;
};

/// The cell one step from `cell` in `facing`'s direction (up is row − 1).
constexpr BoardCell StepFrom(BoardCell cell, Facing facing) {
  switch (facing) {
    case Facing::Up: return {cell.column, cell.row - 1};
    case Facing::Right: return {cell.column + 1, cell.row};
    case Facing::Down: return {cell.column, cell.row + 1};
    case Facing::Left: return {cell.column - 1, cell.row};
  }
  return cell;
}

/// A bridge's two ways: when it stops swinging on one, its plank lies over the hole next to it
/// on that side, and that hole carries the robot from then on; the other stays a hole.
/// Written in the file as a bridge entry's "ways"; kept apart from BridgeSettings, which holds
/// the bridge component's own configured values.
struct BridgeWays {
  BoardCell at;  // the bridge's cell
  Facing trueWay = Facing::Up;
  Facing falseWay = Facing::Down;
  bool operator==(const BridgeWays&) const = default;
};

struct BridgeSettings {
  BoardCell at;
  float randomTimeDelayMin = 0.5f;
  float randomTimeDelayMax = 3.5f;
  float animStartEndDelay = 1.0f;
  bool operator==(const BridgeSettings&) const = default;
};

/// How a tutorial step ends: a tap anywhere on its overlay (hole included), a finger coming down
/// on it, or a click on its control through the hole (the control must be a button).
enum class TutorialEnd { Tap, Press, Button };

/// One tutorial step: the control it points at (a name of kTutorialControls) and its words.
struct TutorialStepData {
  std::string on;
  std::string text;
  TutorialEnd ends = TutorialEnd::Tap;
  bool operator==(const TutorialStepData&) const = default;
};

/// The controls a tutorial step may point at, as level files name them; the last four are buttons.
inline constexpr std::string_view kTutorialControls[] = {"palette", "program", "function", "if",
                                                         "play",    "restart", "speed",    "exit"};
inline constexpr std::size_t kTutorialButtonsFrom = 4;
/// At most this many steps, each at most kMaxTutorialTextBytes of text.
inline constexpr std::size_t kMaxTutorialSteps = 20;
inline constexpr std::size_t kMaxTutorialTextBytes = 200;

/// What a level may declare that it teaches. "if" is proved by the level check: no program
/// whose two IF halves are the same wins the level, so the bridge must decide the way.
inline constexpr std::string_view kLessons[] = {"steps", "do", "cups", "stairs", "hazards", "function", "if"};

/// The music a level may ask for, by track name; a level without one plays the default.
inline constexpr std::string_view kMusicTracks[] = {art::kMusicMenu, art::kMusicMeadow, art::kMusicWorkshop};

struct LevelData {
  std::string file;   // where it was read from, for messages
  std::string scene;  // "Level" + two digits
  std::string title;
  std::vector<std::string> board;  // rows from the far row (top of the screen) to the near row
  Facing facing = Facing::Down;
  std::vector<std::optional<game::InstructionType>> palette;  // nullopt leaves a slot empty
  SlotCounts slots;
  int minNoOfSteps = 1;
  std::string music;  // one of the game's own tracks; empty: the default level music
  std::vector<BridgeSettings> bridges;  // overrides by cell; other bridges keep the defaults
  std::vector<BridgeWays> bridgeWays;   // bridges that open a way on the board; the others only decide the IF half
  std::vector<TutorialStepData> tutorial;  // the steps in order; empty: the level has none
  std::vector<std::string> teaches;  // names of kLessons, each once; empty: nothing declared

  int columns() const { return board.empty() ? 0 : static_cast<int>(board.front().size()); }
  int rows() const { return static_cast<int>(board.size()); }
  /// The cell at (column, row); Cell::None outside the board.
  Cell at(BoardCell c) const {
    if (c.row < 0 || c.row >= rows() || c.column < 0 || c.column >= columns()) return Cell::None;
    return static_cast<Cell>(board[static_cast<std::size_t>(c.row)][static_cast<std::size_t>(c.column)]);
  }
  int count(Cell kind) const {
    int n = 0;
    for (const auto& row : board)
      for (char ch : row) n += static_cast<Cell>(ch) == kind;
    return n;
  }
  int totalNoOfTreasures() const { return count(Cell::Treasure); }
  int totalNoOfCups() const { return count(Cell::Cup); }
  /// Where the robot starts (the board's one 'R').
  BoardCell robotStart() const {
    for (int r = 0; r < rows(); ++r)
      for (int c = 0; c < columns(); ++c)
        if (at({c, r}) == Cell::Robot) return {c, r};
    return {};
  }
  bool Teaches(std::string_view lesson) const {
    for (const auto& t : teaches)
      if (t == lesson) return true;
    return false;
  }
  /// The ways of the bridge at `cell`, if it has any.
  const BridgeWays* WaysAt(BoardCell cell) const {
    for (const auto& w : bridgeWays)
      if (w.at == cell) return &w;
    return nullptr;
  }
  bool operator==(const LevelData&) const = default;
};

/// A map of the level selection: its title and how many levels it holds. Level numbers run on
/// across maps in the order of data/maps.json.
struct MapData {
  std::string title;
  int noOfLevels = 0;
  bool operator==(const MapData&) const = default;
};

/// A fault in design data: the message names the file, the field and the value, e.g.
/// "data/levels/Level03.json: board row 2, column 5: unknown tile 'Q'".
class LevelFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Largest design file read (bytes); a larger one is refused.
inline constexpr std::size_t kMaxLevelFileBytes = 1 << 20;
/// Largest board side and panel size a level file may ask for; the screen holds no more.
inline constexpr int kMaxBoardSide = 32;
inline constexpr int kMaxSlots = 30;
/// Level numbers are two digits, so all maps together hold at most this many levels.
inline constexpr int kMaxLevels = 100;

/// "up", "right", "down", "left".
std::optional<Facing> FacingFromName(std::string_view name);
std::string_view FacingName(Facing facing);
/// "Level" + two digits of `number` (0-99).
std::string LevelSceneName(int number);

/// Reads a design file whole, refusing one larger than kMaxLevelFileBytes. Throws LevelFileError.
std::string ReadDesignFile(const std::string& path);
/// Parses and validates a level file's text; `file` names it in messages. Throws LevelFileError.
LevelData ParseLevel(std::string_view text, const std::string& file);
/// Reads (size-limited, once) and parses a level file. Throws LevelFileError.
LevelData LoadLevelFile(const std::string& path);
/// Parses data/maps.json. Throws LevelFileError.
std::vector<MapData> ParseMaps(std::string_view text, const std::string& file);
std::vector<MapData> LoadMapsFile(const std::string& path);

}  // namespace content
