#pragma once
// The game's rules as a small turn-based model: what a program does on a board, instruction by
// instruction, without the engine. It follows the interpreter and the board items as they are
// built, quirks included:
//   - 20 reads from the function and IF panels per run (a budget, not a depth); when it is spent
//     the run ends and the tile fetched while unwinding is never carried out;
//   - the panel opened last is the one shown, and a hidden panel reads as empty, so an If1 inside
//     the function body ends that body when its branch ends (and a Function1 inside a branch
//     ends the branch);
//   - a bridge decides after the fetch that follows the robot's arrival on it; an IfTwoBridge's
//     decision stands only while no nesting level has ended since the last accepted one, an
//     IFBridgeCtr's always overwrites the IF panel's half;
//   - a cup counts only when the robot walks into it; one taken by Do or WaitUntil is gone
//     uncounted (a treasure counts either way);
//   - the Do allowance of 3 seconds is shared by every Do of the run (kept as doAllowanceUsed;
//     it changes how long a Do facing nothing waits, never what the run does);
//   - a bridge with two ways lays its planks over the hole on the side of the way it stops on
//     (every time it swings, also when an IfTwoBridge's decision does not stand); that hole
//     carries the robot from then on, the other stays a hole;
//   - walking off the board or into a hole, or touching a hazard (the robot stops on its own
//     tile), ends the run, won only if every treasure was collected;
//   - a wall sends the robot back to its tile, facing the wall; nothing else stops it: it walks
//     over treasures, stairs and bridges, and through levers; a Do on stairs only plays them;
//     the look-ahead of Do and WaitUntil passes over a bridge, which lies flat.
// Walking through a lever is marked fragile (a lever that lets the robot through may not stay
// so); the solver never relies on it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "solver/board.h"
#include "solver/program.h"

namespace solver {

/// Unfinished is the real scene's name for a run that cannot end; the model meets none.
enum class Result : std::uint8_t { Running, Won, Lost, Unfinished };

enum class EndReason : std::uint8_t {
  None,
  ProgramEnded,    // a fetch found no tile
  FellOff,         // walked onto no tile: falls onto the hazard plane
  Hazard,          // walked into a hazard
  NestedReadsSpent,
};

enum class Fragile : std::uint8_t {
  None,
  WalkedIntoObstacle,  // a lever
};

enum class PanelId : std::uint8_t { Main, Function, IfTrue, IfFalse };

/// One panel as the run reads it. The solver fills panels slot by slot; a slot it has not
/// decided yet reads as Unknown.
struct PanelView {
  static constexpr int kMaxSlots = 16;
  enum class Read : std::uint8_t { Tile, End, Unknown };
  std::array<InstructionType, kMaxSlots> tiles{};
  int known = 0;        // tiles[0, known) are placed
  int slots = 0;        // the panel's slot count
  bool closed = true;   // nothing follows the known tiles
  Read At(int pos, InstructionType& tile) const {
    if (pos < known) {
      tile = tiles[static_cast<std::size_t>(pos)];
      return Read::Tile;
    }
    return closed || pos >= slots ? Read::End : Read::Unknown;
  }
};

struct ProgramView {
  PanelView main, fn, ifTrue, ifFalse;
  PanelView& operator[](PanelId id);
  const PanelView& operator[](PanelId id) const;
  /// A whole program; throws std::invalid_argument when a panel holds more than its slots or
  /// a tile that the palette does not offer.
  static ProgramView Of(const Program& program, const Board& board);
};

/// Where a run stands between two instructions. Two states that compare equal run on alike.
struct RunState {
  static constexpr int kMaxStack = 24;
  std::int8_t column = 0, row = 0, facing = 0;
  std::int8_t treasures = 0, cups = 0;
  std::int8_t nestedReads = 0;   // reads from the function and IF panels so far
  std::int8_t mainPos = -1;      // the last position read from the main panel
  std::int8_t ifHalf = 0;        // 0: whatever the editor left (not known), 1: False, 2: True
  bool ifDecided = false;        // an IfTwoBridge's decision stands
  std::int8_t shownPanel = 0;    // 0 neither, 1 the function panel, 2 the IF panel
  std::int8_t pendingBridge = 0; // 0 none, 1 IfTwoBridge, 2 IFBridgeCtr: robot held, decision due
  bool fetchedSinceHold = false;
  bool nestedReadsSpent = false;
  InstructionType held = InstructionType::None;  // fetched, not yet carried out
  std::int8_t depth = 0;
  std::array<std::int8_t, kMaxStack> stackPos{};
  std::array<std::int8_t, kMaxStack> stackKind{};  // 1 function, 2 IF
  std::uint64_t used = 0;        // items taken, used or reached, one bit each
  std::uint64_t trueWays = 0;    // bridges that stopped on their True way, by item bit
  std::int8_t pendingItem = -1;  // the item bit of the bridge in pendingBridge
  Result result = Result::Running;
  EndReason reason = EndReason::None;
  Fragile fragile = Fragile::None;
  // Not part of what decides the run:
  float doAllowanceUsed = 0;     // the Do state's shared clock, seconds

  bool operator==(const RunState& o) const;
  std::size_t Hash() const;
};

RunState StartState(const Board& board);

/// Why Advance stopped.
enum class Stop : std::uint8_t {
  Finished,    // result is set
  NeedTile,    // the run reads a slot that is not decided yet: `panel`, `index`
  ChooseWay,   // a bridge decides: ApplyWay
  ChooseHalf,  // an If1 branch is read while the half is not known: ApplyHalf
};

struct Advanced {
  Stop stop = Stop::Finished;
  PanelId panel = PanelId::Main;
  int index = 0;
};

/// Runs from `state` until the run ends or needs a decision. On NeedTile and ChooseHalf the
/// state stays where it was before the fetch that needed it, so it can go on once decided.
Advanced Advance(const Board& board, RunState& state, const ProgramView& program);
/// How the bridge the robot is held on falls: the True way or the False way.
void ApplyWay(RunState& state, bool trueWay);
/// True when a bridge's planks lie over this cell (a hole next to a bridge, on the side of the
/// way that bridge stopped on).
bool DeckCarries(const Board& board, const RunState& state, int column, int row);
/// The half that the IF panel shows before any bridge decided it.
void ApplyHalf(RunState& state, bool trueHalf);

/// How one run went, as the game would report it.
struct RunReport {
  Result result = Result::Running;
  EndReason reason = EndReason::None;
  Fragile fragile = Fragile::None;
  int stars = 0;
  int points = 0;
  int treasures = 0;
  int cups = 0;
  int steps = 0;  // tiles in the main panel
  int column = 0, row = 0;  // the robot's last cell
  Facing facing = Facing::Down;
  float doAllowanceUsed = 0;
  std::vector<bool> ways;  // the choices taken, in order (the IF half first when it was asked)
};

/// Stars and points of a run that ended with `state`, as the score keeper counts them.
void Score(const Board& board, int steps, const RunState& state, RunReport& report);

/// The choices a run meets, in the order it meets them: the IF panel's half when it is read
/// before any bridge decided it, and each bridge's way. Missing choices are False.
struct Choices {
  bool initialHalfTrue = false;
  std::vector<bool> ways;
};

/// One run of a whole program. Throws std::invalid_argument for a program the level cannot
/// hold (see ProgramView::Of).
RunReport RunProgram(const Board& board, const Program& program, const Choices& choices = {});

/// Every way the run can go: one report per combination of the choices it meets.
std::vector<RunReport> AllRuns(const Board& board, const Program& program);

const char* ResultName(Result result);
const char* EndReasonName(EndReason reason);

}  // namespace solver
