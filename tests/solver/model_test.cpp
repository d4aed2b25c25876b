// The rules model, one quirk of the game's rules per row, on boards built in code.
#include <gtest/gtest.h>

#include "small_level.h"
#include "test_name.h"
#include "solver/board.h"
#include "solver/model.h"

namespace {

using content::Facing;
using solver::EndReason;
using solver::Fragile;
using solver::Result;

// One row is a level, the program to run on it, and everything the run must report. Rows are
// filled by position, so a row that gives bridge ways must also spell out the fragile value before
// them. Rows that stop at the row number get Fragile::None and no ways, and the None is still
// checked.
struct Case {
  const char* name;
  std::vector<std::string> board;
  Facing facing;
  const char* program;
  // First comes the half the IF panel holds before a bridge has decided, then the bridges'
  // decisions in the order they are used up. An empty pair of braces leaves both at their
  // defaults, for rows where no If1 or bridge plays a part.
  solver::Choices choices;
  Result result;
  EndReason reason;
  int treasures, cups;
  // The robot's last cell, which may lie outside the board: going up from row 0 ends at (0, -1).
  // After a wall or hazard it is the tile the robot came from.
  int column, row;
  Fragile fragile = Fragile::None;
  std::vector<content::BridgeWays> ways = {};
};

// Makes one bridge's entry: its cell, the way it opens when it decides true, then the way for
// false. With UpOrDown(1, 1) and a true decision, the cell (1, 0) above can be walked on and (1,
// 2) below stays a hole; the order of the two facings therefore matters.
constexpr content::BridgeWays UpOrDown(int column, int row) { return {{column, row}, Facing::Up, Facing::Down}; }

// Cells are (column, row); up is row - 1, right column + 1.
const Case kCases[] = {
    {"a Do collects the treasure ahead and jumps onto it", {"R#T", "..#"}, Facing::Right, "main: right do down",
     {}, Result::Won, EndReason::ProgramEnded, 1, 0, 2, 1},
    {"two Do collect two treasures in a row", {"R#TT"}, Facing::Right, "main: right do do", {}, Result::Won,
     EndReason::ProgramEnded, 2, 0, 3, 0},
    {"a treasure does not stop the robot", {"RT#"}, Facing::Right, "main: right right", {}, Result::Lost,
     EndReason::ProgramEnded, 0, 0, 2, 0},
    {"a Do facing away finds nothing", {"R#T"}, Facing::Right, "main: right left do", {}, Result::Lost,
     EndReason::ProgramEnded, 0, 0, 0, 0},
    {"up is row - 1, down row + 1", {"##T", "R#.", "##."}, Facing::Right, "main: up right down down", {},
     Result::Lost, EndReason::ProgramEnded, 0, 0, 1, 2},
    {"a WaitUntil counts the treasure it used", {"RT"}, Facing::Right, "main: wait", {}, Result::Won,
     EndReason::ProgramEnded, 1, 0, 1, 0},
    {"a cup walked into counts", {"RCT"}, Facing::Right, "main: right do", {}, Result::Won,
     EndReason::ProgramEnded, 1, 1, 2, 0},
    {"a cup taken by Do is gone uncounted, the robot on its tile", {"RC#T"}, Facing::Right,
     "main: do right do", {}, Result::Won, EndReason::ProgramEnded, 1, 0, 3, 0},
    {"walking off the board ends the run, lost", {"R#T"}, Facing::Right, "main: up right do", {}, Result::Lost,
     EndReason::FellOff, 0, 0, 0, -1},
    {"a hole ends the run", {"R.T"}, Facing::Right, "main: right do", {}, Result::Lost, EndReason::FellOff, 0, 0,
     1, 0},
    {"falling after the last treasure is a win", {"RT"}, Facing::Right, "main: do right", {}, Result::Won,
     EndReason::FellOff, 1, 0, 2, 0},
    {"a hazard stops the robot on its own tile and ends the run", {"RX#T"}, Facing::Right,
     "main: right right do", {}, Result::Lost, EndReason::Hazard, 0, 0, 0, 0},
    {"a hazard after the last treasure is a win", {"TRX"}, Facing::Left, "main: do right right", {}, Result::Won,
     EndReason::Hazard, 1, 0, 1, 0},
    {"a wall sends the robot back to its tile", {"RWT"}, Facing::Down, "main: right do", {}, Result::Lost,
     EndReason::ProgramEnded, 0, 0, 0, 0},
    {"a lever lets the robot through (fragile)", {"RI#", "..T"}, Facing::Down, "main: right right down", {},
     Result::Lost, EndReason::ProgramEnded, 0, 0, 2, 1, Fragile::WalkedIntoObstacle},
    {"stairs do not stop the robot", {"R#S#T"}, Facing::Right, "main: right right right do", {}, Result::Won,
     EndReason::ProgramEnded, 1, 0, 4, 0},
    {"a function runs and the main program goes on", {"R###T"}, Facing::Right, "main: fn right do; fn: right right",
     {}, Result::Won, EndReason::ProgramEnded, 1, 0, 4, 0},
    {"the nested-read budget ends a function calling itself after 20 reads", {"R###########", "T..........."}, Facing::Right,
     "main: fn; fn: right fn", {}, Result::Lost, EndReason::NestedReadsSpent, 0, 0, 10, 0},
    {"the budget counts the read that finds a panel's end: 10 calls of one tile", {"R############", "T............"},
     Facing::Right, "main: fn fn fn fn fn fn fn fn fn fn fn right; fn: right", {}, Result::Lost,
     EndReason::NestedReadsSpent, 0, 0, 10, 0},
    {"within the budget a self-calling function collects and the run is won", {"R#######T"}, Facing::Right,
     "main: fn; fn: right do fn", {}, Result::Won, EndReason::NestedReadsSpent, 1, 0, 8, 0},
    {"an If1 inside the function ends the function's body", {"##T", "R#.", "##."}, Facing::Right,
     "main: fn up; fn: if right; false: down", {}, Result::Lost, EndReason::ProgramEnded, 0, 0, 0, 1},
    {"a Function1 inside a branch ends the branch", {"###T", "R##.", "###."}, Facing::Right,
     "main: if right; fn: down; false: fn up", {}, Result::Lost, EndReason::ProgramEnded, 0, 0, 1, 2},
    {"without a bridge the IF panel reads the half the editor left: True", {"#T", "R.", "#."}, Facing::Right,
     "main: if; true: up; false: down", {true, {}}, Result::Lost, EndReason::ProgramEnded, 0, 0, 0, 0},
    {"a bridge decides after the robot arrives: False way", {"###T", "RB#.", "###."}, Facing::Right,
     "main: right if; true: up; false: down", {true, {false}}, Result::Lost, EndReason::ProgramEnded, 0, 0, 1,
     2},
    {"an IfTwoBridge's first decision stands while no nesting level ends", {"###T", "RBB.", "###."}, Facing::Right,
     "main: right right if; true: up; false: down", {false, {true, false}}, Result::Lost,
     EndReason::ProgramEnded, 0, 0, 2, 0},
    {"an IFBridgeCtr's decision always overwrites", {"###T", "RBb.", "###."}, Facing::Right,
     "main: right right if; true: up; false: down", {false, {true, false}}, Result::Lost,
     EndReason::ProgramEnded, 0, 0, 2, 2},
    {"a nesting level that ends lets the next IfTwoBridge decide again", {"####T", "RB#B.", "####."}, Facing::Right,
     "main: right fn right right if; fn: up down; true: up; false: down", {false, {true, false}}, Result::Lost,
     EndReason::ProgramEnded, 0, 0, 3, 2},
    {"a bridge crossed inside a branch decides after the next fetch, then switches the half", {"###T", "R#b.", "###.", "###."},
     Facing::Right, "main: right if; true: right down down; false: right up up", {true, {false}},
     Result::Lost, EndReason::ProgramEnded, 0, 0, 2, 1},
    {"the look-ahead passes over a bridge: it decides only when walked onto", {"###T", "R#B.", "###."},
     Facing::Right, "main: right do if; true: up; false: down", {true, {false}}, Result::Lost,
     EndReason::ProgramEnded, 0, 0, 1, 0},
    {"a bridge's planks carry the robot on the way it fell", {"..#", "RB.", "..#"}, Facing::Right,
     "main: right if; true: up right; false: down right", {false, {true}}, Result::Won, EndReason::ProgramEnded,
     0, 0, 2, 0, Fragile::None, {UpOrDown(1, 1)}},
    {"the other way stays a hole", {"..#", "RB.", "..#", "..T"}, Facing::Right,
     "main: right if; true: up right; false: up right", {false, {false}}, Result::Lost, EndReason::FellOff, 0, 0,
     1, 0, Fragile::None, {UpOrDown(1, 1)}},
    {"before the robot reaches the bridge both ways are holes", {"R#.", "..B", "...", "T.."}, Facing::Right,
     "main: right right", {}, Result::Lost, EndReason::FellOff, 0, 0, 2, 0, Fragile::None, {UpOrDown(2, 1)}},
    {"an IfTwoBridge whose decision does not stand still lays its planks", {"...", "RBB", "...", "T.."}, Facing::Right,
     "main: right right if; true: up; false: down", {false, {true, false}}, Result::Lost, EndReason::FellOff, 0, 0,
     2, 0, Fragile::None, {UpOrDown(2, 1)}},
};

// Adds nothing of its own; it only gives the test below a row as its parameter.
class RuleQuirks : public testing::TestWithParam<Case> {};

// Plays one row from start to end: builds the level, parses the program, runs it once with the
// row's choices and compares the whole report. The checks are EXPECTs, so one failing row shows
// every field that differs, which helps to tell a wrong rule from a wrong expectation.
TEST_P(RuleQuirks, RunEndsAsTheGameWould) {
  const Case& c = GetParam();
  content::LevelData level = test::SmallLevel(c.board, c.facing);
  // SmallLevel has no parameter for bridge ways, so they are set here, before the board is built
  // from the level.
  level.bridgeWays = c.ways;
  const solver::Board board(level);
  // RunProgram follows the single path that the choices fix, so a row with a bridge has one exact
  // outcome. AllRuns, used further down, covers every way instead.
  const solver::RunReport run = solver::RunProgram(board, solver::ParseProgram(c.program), c.choices);
  // Making one side a std::string compares the text itself and not two pointers, and a failure
  // prints words such as the result's name instead of a bare enum number.
  EXPECT_EQ(solver::ResultName(run.result), std::string(solver::ResultName(c.result)));
  EXPECT_EQ(solver::EndReasonName(run.reason), std::string(solver::EndReasonName(c.reason)));
  EXPECT_EQ(run.treasures, c.treasures);
  EXPECT_EQ(run.cups, c.cups);
  EXPECT_EQ(run.column, c.column);
  EXPECT_EQ(run.row, c.row);
  // Both sides are cast to int so that a mismatch prints as plain numbers.
  EXPECT_EQ(static_cast<int>(run.fragile), static_cast<int>(c.fragile));
}

// Each row's description becomes its test name, with every character that is not a letter or digit
// turned into an underscore: "a Do facing away finds nothing" gives
// a_Do_facing_away_finds_nothing. GoogleTest needs the names to be unique, so two descriptions
// must differ in more than punctuation.
INSTANTIATE_TEST_SUITE_P(Model, RuleQuirks, testing::ValuesIn(kCases), [](const auto& param) { return test::CaseName(param.param.name); });

// The robot starts three cells from the treasure, so a Do on the start tile has nothing to collect
// and uses up waiting time.
TEST(Model, TheDoAllowanceIsSharedByTheRun) {
  const content::LevelData level = test::SmallLevel({"R##T"});
  const solver::Board board(level);
  // The first Do facing nothing waits out the 3 seconds; the second finds them spent.
  EXPECT_FLOAT_EQ(solver::RunProgram(board, solver::ParseProgram("main: do")).doAllowanceUsed, 3);
  // An allowance held per Do would add up to 6 here; the total stays at 3 because the run has only
  // one.
  EXPECT_FLOAT_EQ(solver::RunProgram(board, solver::ParseProgram("main: do do")).doAllowanceUsed, 3);
}

TEST(Model, AllRunsMeetEveryWayTheBridgesFall) {
  const content::LevelData level = test::SmallLevel({"#B#T", "RB#.", "#B#."});
  const solver::Board board(level);
  // The first If1 sends the robot up to (0, 0) or down to (0, 2), and the step right then lands on
  // the bridge at (1, 0) or (1, 2). That bridge picks the half for the second If1, so two choices
  // of two make four runs.
  const auto runs = solver::AllRuns(board, solver::ParseProgram("main: if right if; true: up; false: down"));
  // The first If1 is read before the bridge: the editor's half, either; then the bridge, either.
  ASSERT_EQ(runs.size(), 4u);
  // Each run records one way for the editor's half and one for the bridge's decision.
  for (const auto& run : runs) EXPECT_EQ(run.ways.size(), 2u);
}

// Scores hand-made end states without playing a program, so only the step count and the collected
// items decide the outcome. The last argument of SmallLevel, 5, is the level's minNoOfSteps.
TEST(Model, StarsAndPointsAsTheScoreKeeperCounts) {
  content::LevelData level = test::SmallLevel({"RTTC"}, Facing::Right, 5);
  const solver::Board board(level);
  // The board holds two treasures and one cup, so this state has collected everything, while the
  // next one has a single treasure and no cup.
  solver::RunState all = solver::StartState(board);
  all.treasures = 2;
  all.cups = 1;
  solver::RunState one = solver::StartState(board);
  one.treasures = 1;
  struct Row {
    int steps;
    const solver::RunState* state;
    int stars, points;
  };
  // With a minimum of 5, three stars are given at 4 and 5 steps, two at 7 and one at 8. The points
  // stay at 3050 from 5 to 8 steps, yet 4 steps give 2940, so being shorter than the minimum does
  // not earn more. The last row shows that the stars do not drop with a missing treasure, while
  // the points do.
  for (const Row& r : {Row{5, &all, 3, 3050}, Row{7, &all, 2, 3050}, Row{8, &all, 1, 3050},
                       Row{4, &all, 3, 2940}, Row{5, &one, 3, 1550}}) {
    // A fresh report for each row keeps one score from carrying over into the next.
    solver::RunReport report;
    solver::Score(board, r.steps, *r.state, report);
    EXPECT_EQ(report.stars, r.stars) << r.steps;
    EXPECT_EQ(report.points, r.points) << r.steps;
  }
}

// Covers two separate reasons to refuse a program: a tile that is not in the palette, and a panel
// with more tiles than slots.
TEST(Model, AProgramTheLevelCannotHoldIsRefused) {
  content::LevelData level = test::SmallLevel({"R#T"});
  level.palette = {game::InstructionType::GoRight, game::InstructionType::Do};
  level.slots.function = 2;
  const solver::Board board(level);
  // GoUp is not among the two tiles of the palette, so the program is refused with an exception
  // and not reported as a lost run.
  EXPECT_THROW(solver::RunProgram(board, solver::ParseProgram("main: up")), std::invalid_argument);
  // With Function1 allowed, every tile of the next program is in the palette. The only reason left
  // to refuse it is the function's three tiles against its two slots.
  level.palette.push_back(game::InstructionType::Function1);
  const solver::Board withFunction(level);
  EXPECT_THROW(solver::RunProgram(withFunction, solver::ParseProgram("main: fn; fn: right right right")),
               std::invalid_argument);
}

}  // namespace
