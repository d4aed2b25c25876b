/*
 * Plays a program on a board as a state machine. Advance alternates between carrying out the held
 * tile and fetching the next one, and returns when the run ends, a choice is due or an undecided
 * slot is read. The caller answers a choice with ApplyWay or ApplyHalf and calls Advance again on
 * the same state. RunProgram answers from a given list, while AllRuns follows both answers. What a
 * run remembers lies in RunState, a plain value, so a copy is enough to branch or to drop a fetch.
 */
#include "solver/model.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "content/tile_names.h"
#include "engine/core/number_text.h"

namespace solver {

namespace {

constexpr int kMaxNestedReads = 20;      // the interpreter's maxDeepOfGetInstrLevel
constexpr float kDoAllowanceSeconds = 3;  // the Do state's maxStepTime
constexpr float kItemUseSeconds = 1;      // an estimate of an item's use animation
constexpr std::int8_t kFunction = 1;
constexpr std::int8_t kIf = 2;
constexpr std::int8_t kTwoBridge = 1;
constexpr std::int8_t kBridgeCtr = 2;

// A negative index means the cell has no item and reads as unused. The index is a bit position in
// a 64-bit word, so it must stay below 64.
bool Used(const RunState& s, int item) { return item >= 0 && (s.used >> item & 1u) != 0; }
void MarkUsed(RunState& s, int item) {
  if (item >= 0) s.used |= std::uint64_t{1} << item;
}

// The treasures alone decide between won and lost, whatever the reason: a robot that falls off
// after collecting the last one has still won.
void End(const Board& board, RunState& s, EndReason reason) {
  s.reason = reason;
  s.result = s.treasures >= board.totalTreasures() ? Result::Won : Result::Lost;
}

void MarkFragile(RunState& s, Fragile why) {
  if (s.fragile == Fragile::None) s.fragile = why;
}

enum class Fetched : std::uint8_t { Tile, End, Need, NeedHalf, BudgetSpent };

/// The interpreter's GetNextInstruction on the model's state.
Fetched Fetch(RunState& s, const ProgramView& p, InstructionType& tile, Advanced& need) {
  // Each round tries the innermost open level and, when that has no tile left, closes it and tries
  // the one below. Levels may already be closed and reads counted before Need or NeedHalf is
  // returned, so the caller must pass a copy it can throw away.
  for (;;) {
    if (s.depth == 0) {
      // Once the budget is spent the tile fetched while unwinding is never carried out.
      if (s.nestedReadsSpent) return Fetched::BudgetSpent;
      // mainPos starts at -1, so the first read is slot 0.
      const int pos = s.mainPos + 1;
      const auto read = p.main.At(pos, tile);
      if (read == PanelView::Read::Unknown) {
        need = {Stop::NeedTile, PanelId::Main, pos};
        return Fetched::Need;
      }
      s.mainPos = static_cast<std::int8_t>(pos);
      if (read == PanelView::Read::End) return Fetched::End;
      break;
    }
    const std::size_t top = static_cast<std::size_t>(s.depth - 1);
    const int pos = s.stackPos[top] + 1;
    bool found = false;
    // A body of 2 tiles costs 3 reads, because finding its end counts too. Six calls use 18; the
    // seventh still gets both tiles as reads 19 and 20, and the next attempt finds the budget
    // spent.
    if (s.nestedReads < kMaxNestedReads) {
      const std::int8_t kind = s.stackKind[top];
      if (s.shownPanel == kind) {  // a hidden panel holds no tile
        PanelId id = PanelId::Function;
        if (kind == kIf) {
          // Leaves before the read is counted. Once ApplyHalf has set the half, the same slot is
          // fetched again.
          if (s.ifHalf == 0) return Fetched::NeedHalf;
          id = s.ifHalf == 2 ? PanelId::IfTrue : PanelId::IfFalse;
        }
        const auto read = p[id].At(pos, tile);
        if (read == PanelView::Read::Unknown) {
          need = {Stop::NeedTile, id, pos};
          return Fetched::Need;
        }
        found = read == PanelView::Read::Tile;
      }
      ++s.nestedReads;  // every attempt counts, also the one that finds the end
    } else {
      s.nestedReadsSpent = true;
    }
    s.stackPos[top] = static_cast<std::int8_t>(pos);
    if (found) break;
    // The loop goes on with the level below at its own next position. Clearing ifDecided lets the
    // next IfTwoBridge set the IF half again.
    --s.depth;
    s.ifDecided = false;
  }
  if (tile == InstructionType::Function1 || tile == InstructionType::If1) {
    // Out of reach while the constants stand: the main panel opens the first level and each
    // further one needs a counted read, so at most 1 + 20 = 21 levels are open, below kMaxStack.
    // Raising the read budget means checking this again.
    if (s.depth == RunState::kMaxStack) throw std::logic_error("model: nesting deeper than the read budget");
    const std::int8_t kind = tile == InstructionType::Function1 ? kFunction : kIf;
    s.stackKind[static_cast<std::size_t>(s.depth)] = kind;
    // Each level keeps its own position, so a function can call itself. With "fn: down fn", every
    // level takes 2 reads, and 20 reads give 10 downs before the budget ends the run.
    s.stackPos[static_cast<std::size_t>(s.depth)] = -1;
    ++s.depth;
    // Closing a level does not put the earlier panel back, which is why the outer body then reads
    // as empty.
    s.shownPanel = kind;
  }
  return Fetched::Tile;
}

// The result indexes kStepColumn and kStepRow and is also stored as the facing, so these numbers
// must agree with both. -1 means the tile is not a move.
int DirOf(InstructionType t) {
  switch (t) {
    case InstructionType::GoUp: return 0;
    case InstructionType::GoRight: return 1;
    case InstructionType::GoDown: return 2;
    case InstructionType::GoLeft: return 3;
    default: return -1;
  }
}

void Walk(const Board& board, RunState& s, int dir) {
  // The robot turns before the target cell is looked at, so a blocked step still changes what a
  // later Do faces.
  s.facing = static_cast<std::int8_t>(dir);
  const int c = s.column + kStepColumn[dir];
  const int r = s.row + kStepRow[dir];
  const Cell cell = board.At(c, r);
  const int item = board.ItemAt(c, r);
  auto step = [&] {
    s.column = static_cast<std::int8_t>(c);
    s.row = static_cast<std::int8_t>(r);
  };
  switch (cell) {
    case Cell::None:
      // Steps first, so a fall is reported at the hole's cell, not at the tile the robot left.
      step();
      if (DeckCarries(board, s, c, r)) return;  // over the planks of a bridge's way
      // nothing carries it: it falls onto the hazard plane
      End(board, s, EndReason::FellOff);
      return;
    case Cell::Hazard:
      End(board, s, EndReason::Hazard);  // stopped on touching it, still on its own tile
      return;
    case Cell::Wall:
      return;  // back to its own tile, facing the wall
    case Cell::Interactive:
      MarkFragile(s, Fragile::WalkedIntoObstacle);
      step();
      return;
    case Cell::Stairs:
    // The treasure is not marked used here, so a Do or WaitUntil facing it later can still collect
    // it.
    case Cell::Treasure:
      step();  // over or through it: only walls and levers stop the robot
      return;
    case Cell::Cup:
      step();
      if (!Used(s, item)) {
        MarkUsed(s, item);
        ++s.cups;  // walked into: counted when its use ends
      }
      return;
    case Cell::Bridge:
    case Cell::BridgeCtr:
      step();
      // Later crossings treat the bridge as floor and ask for no new way, so each bridge swings
      // once per run.
      if (!Used(s, item)) {  // the first contact only
        MarkUsed(s, item);
        s.pendingBridge = cell == Cell::Bridge ? kTwoBridge : kBridgeCtr;
        s.pendingItem = static_cast<std::int8_t>(item);
        // Makes Advance fetch one more tile before it asks for the way.
        s.fetchedSinceHold = false;
      }
      return;
    case Cell::Floor:
    case Cell::Robot:
      step();
      return;
  }
}

/// Do and WaitUntil: the item on the tile ahead. They differ only when there is none.
void UseAhead(const Board& board, RunState& s, bool isDo) {
  const int c = s.column + kStepColumn[static_cast<std::size_t>(s.facing)];
  const int r = s.row + kStepRow[static_cast<std::size_t>(s.facing)];
  const Cell cell = board.At(c, r);
  const int item = board.ItemAt(c, r);
  // False both for a cell without an item and for an item already used.
  const bool fresh = item >= 0 && !Used(s, item);
  auto jumpOnto = [&] {
    s.column = static_cast<std::int8_t>(c);
    s.row = static_cast<std::int8_t>(r);
  };
  // Charges the shared clock one second per use, and a lever every time. After two uses the clock
  // is at 2, and a Do facing nothing lifts it to 3; after four uses it stays at 4.
  if (isDo && (cell == Cell::Interactive || (fresh && cell != Cell::Bridge && cell != Cell::BridgeCtr)))
    s.doAllowanceUsed += kItemUseSeconds;
  switch (cell) {
    case Cell::Treasure:
      if (!fresh) break;
      MarkUsed(s, item);
      ++s.treasures;  // counted by the Do or WaitUntil that used it
      // Collecting also moves the robot onto the treasure's tile, with its facing unchanged.
      jumpOnto();
      return;
    case Cell::Cup:
      if (!fresh) break;
      MarkUsed(s, item);  // taken from the front: gone, not counted
      jumpOnto();
      return;
    case Cell::Stairs:
      // Stairs play once and the robot stays where it is. A second Do on them counts as facing
      // nothing.
      if (fresh) MarkUsed(s, item);
      if (fresh) return;
      break;
    case Cell::Interactive:
      return;  // plays and can be used again
    default:
      break;
  }
  // Nothing to use: Do waits out what is left of the shared allowance, WaitUntil ends at once.
  if (isDo) s.doAllowanceUsed = std::max(s.doAllowanceUsed, kDoAllowanceSeconds);
}

void Execute(const Board& board, RunState& s) {
  const InstructionType tile = s.held;
  // Emptied before the tile is carried out, so that Advance fetches a new one in its next round.
  s.held = InstructionType::None;
  if (const int dir = DirOf(tile); dir >= 0) Walk(board, s, dir);
  else if (tile == InstructionType::Do) UseAhead(board, s, true);
  else if (tile == InstructionType::WaitUntil) UseAhead(board, s, false);
}

void CheckPanel(const std::vector<InstructionType>& tiles, int slots, const Board& board, const char* name,
                PanelView& view) {
  if (static_cast<int>(tiles.size()) > slots)
    throw std::invalid_argument(std::string("the ") + name + " panel holds " + engine::IntegerText(slots) +
                                " tiles, the program puts " + engine::IntegerText(tiles.size()) + " there");
  // Together with the check above, this keeps the writes to view.tiles inside its fixed array.
  if (slots > PanelView::kMaxSlots)
    throw std::invalid_argument(std::string("the ") + name + " panel has more slots than the model knows");
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    if (!board.Offers(tiles[i]))
      throw std::invalid_argument("the palette offers no '" + std::string(content::TileShortName(tiles[i])) + "' tile");
    view.tiles[i] = tiles[i];
  }
  view.known = static_cast<int>(tiles.size());
  view.slots = slots;
  // Reads past the last tile now give End, not Unknown: with 3 tiles in 5 slots, position 3 ends
  // the panel. A whole program therefore does not stop at NeedTile.
  view.closed = true;
}

}  // namespace

PanelView& ProgramView::operator[](PanelId id) {
  switch (id) {
    case PanelId::Main: return main;
    case PanelId::Function: return fn;
    case PanelId::IfTrue: return ifTrue;
    case PanelId::IfFalse: return ifFalse;
  }
  return main;
}

const PanelView& ProgramView::operator[](PanelId id) const {
  // The cast is harmless because the other overload only picks a reference and writes nothing.
  return const_cast<ProgramView&>(*this)[id];
}

ProgramView ProgramView::Of(const Program& program, const Board& board) {
  ProgramView view;
  const auto& slots = board.slots();
  CheckPanel(program.main, slots.execution, board, "main", view.main);
  CheckPanel(program.fn, slots.function, board, "function", view.fn);
  CheckPanel(program.ifTrue, slots.ifTrue, board, "IF true", view.ifTrue);
  CheckPanel(program.ifFalse, slots.ifFalse, board, "IF false", view.ifFalse);
  return view;
}

// A new field that influences how a run goes on must be added here. reason and doAllowanceUsed are
// left out since they do not, and stack entries at or above depth are leftovers of closed levels.
bool RunState::operator==(const RunState& o) const {
  return column == o.column && row == o.row && facing == o.facing && treasures == o.treasures &&
         cups == o.cups && nestedReads == o.nestedReads && mainPos == o.mainPos && ifHalf == o.ifHalf &&
         ifDecided == o.ifDecided && shownPanel == o.shownPanel && pendingBridge == o.pendingBridge &&
         fetchedSinceHold == o.fetchedSinceHold && nestedReadsSpent == o.nestedReadsSpent &&
         held == o.held && depth == o.depth && used == o.used && trueWays == o.trueWays &&
         pendingItem == o.pendingItem && result == o.result &&
         fragile == o.fragile &&
         std::equal(stackPos.begin(), stackPos.begin() + depth, o.stackPos.begin()) &&
         std::equal(stackKind.begin(), stackKind.begin() + depth, o.stackKind.begin());
}

// Must agree with operator==: whatever is mixed in here has to be compared there, or equal states
// could get different hashes. fragile is compared but not mixed, which only makes such states
// share a hash.
std::size_t RunState::Hash() const {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](std::uint64_t v) {
    h ^= v;
    h *= 1099511628211ull;
  };
  // One byte per field. The casts through uint8_t matter for negative values: a mainPos of -1
  // would otherwise widen to all ones and blot out ifHalf in the byte above.
  mix(static_cast<std::uint64_t>(static_cast<std::uint8_t>(column)) |
      static_cast<std::uint64_t>(static_cast<std::uint8_t>(row)) << 8 |
      static_cast<std::uint64_t>(static_cast<std::uint8_t>(facing)) << 16 |
      static_cast<std::uint64_t>(static_cast<std::uint8_t>(treasures)) << 24 |
      static_cast<std::uint64_t>(static_cast<std::uint8_t>(cups)) << 32 |
      static_cast<std::uint64_t>(static_cast<std::uint8_t>(nestedReads)) << 40 |
      static_cast<std::uint64_t>(static_cast<std::uint8_t>(mainPos)) << 48 |
      static_cast<std::uint64_t>(static_cast<std::uint8_t>(ifHalf)) << 56);
  mix(static_cast<std::uint64_t>(ifDecided) | static_cast<std::uint64_t>(shownPanel) << 8 |
      static_cast<std::uint64_t>(pendingBridge) << 16 | static_cast<std::uint64_t>(fetchedSinceHold) << 24 |
      static_cast<std::uint64_t>(nestedReadsSpent) << 32 |
      static_cast<std::uint64_t>(static_cast<std::uint8_t>(held)) << 40 |
      static_cast<std::uint64_t>(static_cast<std::uint8_t>(depth)) << 48 |
      static_cast<std::uint64_t>(result) << 56);
  mix(used);
  mix(trueWays);
  mix(static_cast<std::uint64_t>(static_cast<std::uint8_t>(pendingItem)));
  // Open levels only, as in the comparison, so leftovers above depth cannot split equal states.
  for (int i = 0; i < depth; ++i)
    mix(static_cast<std::uint64_t>(static_cast<std::uint8_t>(stackPos[static_cast<std::size_t>(i)])) |
        static_cast<std::uint64_t>(stackKind[static_cast<std::size_t>(i)]) << 8);
  return static_cast<std::size_t>(h);
}

RunState StartState(const Board& board) {
  RunState s;
  s.column = static_cast<std::int8_t>(board.startColumn());
  s.row = static_cast<std::int8_t>(board.startRow());
  s.facing = static_cast<std::int8_t>(board.startFacing());
  return s;
}

// The order of the tests is the rule here: end of run, then a due bridge, then the held tile, then
// a new fetch. A tile fetched on arrival at a bridge thus waits until the way is chosen.
Advanced Advance(const Board& board, RunState& s, const ProgramView& program) {
  for (;;) {
    if (s.result != Result::Running) return {Stop::Finished};
    if (s.pendingBridge != 0 && s.fetchedSinceHold) {
      // With the half already decided and no ways that could lay planks, the answer would change
      // nothing, so no choice is asked for.
      if (s.pendingBridge == kTwoBridge && s.ifDecided && !board.HasWays(s.pendingItem)) {
        s.pendingBridge = 0;  // the branch of this nesting level was decided already
        s.pendingItem = -1;
        continue;
      }
      // The choice comes before the next fetch. With "main: right if1" and a bridge to the right,
      // the If1 is fetched on arrival, then the way is chosen, and only then is the branch read,
      // from the half that way has set.
      return {Stop::ChooseWay};
    }
    if (s.held != InstructionType::None) {
      Execute(board, s);
      continue;
    }
    // Fetched on a copy, so a stop for a decision leaves s as it was and the retry does not count
    // reads twice.
    RunState next = s;
    InstructionType tile = InstructionType::None;
    Advanced need;
    const Fetched fetched = Fetch(next, program, tile, need);
    if (fetched == Fetched::Need) return need;
    if (fetched == Fetched::NeedHalf) return {Stop::ChooseHalf};
    s = next;
    if (s.pendingBridge != 0) s.fetchedSinceHold = true;  // the fetch at the robot's arrival
    if (fetched == Fetched::BudgetSpent) End(board, s, EndReason::NestedReadsSpent);
    else if (fetched == Fetched::End) End(board, s, EndReason::ProgramEnded);
    else if (!game::IsSpecialInstructionWithOwnPanel(tile)) s.held = tile;
  }
}

void ApplyWay(RunState& s, bool trueWay) {
  // Sets the half without touching ifDecided, so an IfTwoBridge decision that stands keeps
  // standing although its half may be replaced.
  if (s.pendingBridge == kBridgeCtr) {
    s.ifHalf = trueWay ? 2 : 1;
  } else if (s.pendingBridge == kTwoBridge && !s.ifDecided) {
    s.ifHalf = trueWay ? 2 : 1;
    s.ifDecided = true;
  }
  // Recorded even when the half was left alone, because the planks follow the swing. The False way
  // needs no write: the bit starts at 0 and a bridge swings once.
  if (trueWay && s.pendingItem >= 0) s.trueWays |= std::uint64_t{1} << s.pendingItem;
  s.pendingBridge = 0;
  s.pendingItem = -1;
  s.fetchedSinceHold = false;
}

bool DeckCarries(const Board& board, const RunState& s, int column, int row) {
  // The value packs item and side as item * 2 + way: 7 is the True side of item 3, 6 its False
  // side. A negative value means no bridge reaches this cell.
  const int deck = board.DeckAt(column, row);
  if (deck < 0) return false;
  const int item = deck / 2;
  if (!Used(s, item) || s.pendingItem == item) return false;  // not reached, or still swinging
  return (s.trueWays >> item & 1u) == static_cast<std::uint64_t>(deck % 2);
}

// Leaves ifDecided alone, so the first bridge can still replace this half.
void ApplyHalf(RunState& s, bool trueHalf) { s.ifHalf = trueHalf ? 2 : 1; }

void Score(const Board& board, int steps, const RunState& s, RunReport& report) {
  // With a minimum of 5, 5 steps give 3 stars, 7 give 2 and 8 give 1. Points at 7 steps with 2
  // treasures and 1 cup: 5 * 110 + 2000 + 500 = 3050. The result is not looked at, so a lost run
  // is scored as well.
  const int min = board.minNoOfSteps();
  report.stars = steps <= min ? 3 : steps <= min + 2 ? 2 : 1;
  report.points = std::min(steps, min) * 110 + s.treasures * 1000 + s.cups * 500;
}

namespace {

RunReport ReportOf(const Board& board, const Program& program, const RunState& s, std::vector<bool> ways) {
  RunReport report;
  report.result = s.result;
  report.reason = s.reason;
  report.fragile = s.fragile;
  report.treasures = s.treasures;
  report.cups = s.cups;
  report.steps = static_cast<int>(program.main.size());
  report.column = s.column;
  report.row = s.row;
  report.facing = static_cast<Facing>(s.facing);
  report.doAllowanceUsed = s.doAllowanceUsed;
  report.ways = std::move(ways);
  Score(board, report.steps, s, report);
  return report;
}

}  // namespace

RunReport RunProgram(const Board& board, const Program& program, const Choices& choices) {
  const ProgramView view = ProgramView::Of(program, board);
  RunState s = StartState(board);
  std::vector<bool> taken;
  std::size_t nextWay = 0;
  for (;;) {
    const Advanced a = Advance(board, s, view);
    if (a.stop == Stop::Finished) break;
    if (a.stop == Stop::ChooseHalf) {
      ApplyHalf(s, choices.initialHalfTrue);
      // The half goes into the report's ways but is not part of choices.ways, so a report's list
      // cannot be passed back unsplit when a half was asked for.
      taken.push_back(choices.initialHalfTrue);
    } else if (a.stop == Stop::ChooseWay) {
      const bool way = nextWay < choices.ways.size() && choices.ways[nextWay];
      ++nextWay;
      ApplyWay(s, way);
      taken.push_back(way);
    } else {
      throw std::logic_error("model: a whole program read an undecided slot");
    }
  }
  return ReportOf(board, program, s, std::move(taken));
}

// Walks the tree of choices depth first with its own stack. The True branch is pushed last and so
// followed first, which sets the order of the reports. Each choice on a path doubles the runs:
// three on every path give 8 reports.
std::vector<RunReport> AllRuns(const Board& board, const Program& program) {
  const ProgramView view = ProgramView::Of(program, board);
  std::vector<RunReport> out;
  struct Pending {
    RunState state;
    std::vector<bool> ways;
  };
  std::vector<Pending> work{{StartState(board), {}}};
  while (!work.empty()) {
    Pending p = std::move(work.back());
    work.pop_back();
    const Advanced a = Advance(board, p.state, view);
    if (a.stop == Stop::Finished) {
      out.push_back(ReportOf(board, program, p.state, std::move(p.ways)));
      continue;
    }
    if (a.stop == Stop::NeedTile) throw std::logic_error("model: a whole program read an undecided slot");
    for (bool way : {false, true}) {
      // Each branch gets its own copy of state and ways, so the two runs cannot disturb each
      // other.
      Pending branch = p;
      if (a.stop == Stop::ChooseHalf) ApplyHalf(branch.state, way);
      else ApplyWay(branch.state, way);
      branch.ways.push_back(way);
      work.push_back(std::move(branch));
    }
  }
  return out;
}

const char* ResultName(Result result) {
  switch (result) {
    case Result::Won: return "won";
    case Result::Lost: return "lost";
    case Result::Unfinished: return "unfinished";
    // Leaves the switch for the return below. Without a default label, a compiler can warn when a
    // new enum value is not handled.
    case Result::Running: break;
  }
  return "running";
}

const char* EndReasonName(EndReason reason) {
  switch (reason) {
    case EndReason::ProgramEnded: return "program ended";
    case EndReason::FellOff: return "fell off the board";
    case EndReason::Hazard: return "touched a hazard";
    case EndReason::NestedReadsSpent: return "nested-read budget spent";
    case EndReason::None: break;
  }
  return "none";
}

}  // namespace solver
