// The solver's optimum on hand-made levels, and the program notation.
#include <gtest/gtest.h>

#include "small_level.h"
#include "test_name.h"
#include "solver/board.h"
#include "solver/model.h"
#include "solver/solver.h"

namespace {

using game::InstructionType;

// A level, the tiles the solver may use and the length of the best answer. The length counts the
// main panel only: a walk held in the function panel costs the main program one tile.
struct Optimum {
  const char* name;
  std::vector<std::string> board;
  std::vector<InstructionType> palette;
  int length;  // -1: no program wins
};

// For the way round the hole, the six tiles are down, down, right, right, up, do: the last move
// leaves the robot at (2, 1) facing up, with the treasure ahead. In the wall row nothing can turn
// the robot down towards the treasure, so no program wins.
const Optimum kOptima[] = {
    {"a straight walk", {"R##T"}, {InstructionType::GoRight, InstructionType::Do}, 3},
    {"round a hole, facing the treasure at the end", {"R.T", "#.#", "###"},
     {InstructionType::GoUp, InstructionType::GoRight, InstructionType::GoDown, InstructionType::Do}, 6},
    {"a function holds the walk", {"R#####T"}, {InstructionType::GoRight, InstructionType::Do,
                                                 InstructionType::Function1}, 1},
    {"a treasure cut off by holes", {"R#.T"}, {InstructionType::GoRight, InstructionType::Do}, -1},
    {"both ways of a bridge must win", {"R#B#T"}, {InstructionType::GoRight, InstructionType::Do,
                                                   InstructionType::If1}, 1},
    {"a wall bump turns the robot towards the wall only", {"RW", "T#"},
     {InstructionType::GoRight, InstructionType::Do}, -1},
};

class SolverOptimum : public testing::TestWithParam<Optimum> {};

// Solves the row's level, checks the length, then plays the answer again through the rules model
// in every way the bridges can fall.
TEST_P(SolverOptimum, FindsTheShortestProgramThatAlwaysWins) {
  const Optimum& o = GetParam();
  content::LevelData level = test::SmallLevel(o.board);
  // SmallLevel offers all eight tiles; replacing them holds the solver to the row's own palette,
  // without which shorter answers could turn up.
  level.palette.assign(o.palette.begin(), o.palette.end());
  const solver::Board board(level);
  const solver::Solution s = solver::Solve(board);
  // Asked of rows with no answer too, so a row of -1 needs a search that ended without this flag.
  EXPECT_FALSE(s.exhausted);
  if (o.length < 0) {
    EXPECT_FALSE(s.found) << solver::FormatProgram(s.program);
    // There is no program to measure or replay when none wins.
    return;
  }
  ASSERT_TRUE(s.found);
  EXPECT_EQ(s.mainLength, o.length) << solver::FormatProgram(s.program);
  // The reported length must agree with the program actually returned.
  EXPECT_EQ(static_cast<int>(s.program.main.size()), o.length);
  for (const auto& run : solver::AllRuns(board, s.program)) {
    EXPECT_EQ(run.result, solver::Result::Won) << solver::FormatProgram(s.program);
    // An answer must not lean on a rule marked fragile, such as walking through a lever.
    EXPECT_EQ(run.fragile, solver::Fragile::None);
  }
}

INSTANTIATE_TEST_SUITE_P(Solver, SolverOptimum, testing::ValuesIn(kOptima), [](const auto& param) { return test::CaseName(param.param.name); });

// Solves two boards that differ in what the bridge does. Where it opens no way, equal halves are
// enough; where the robot must leave it upwards or downwards as it fell, they cannot win.
TEST(Solver, IdenticalHalvesWinOnlyWhereTheBridgeOpensNoWay) {
  content::LevelData level = test::SmallLevel({}, content::Facing::Right);
  level.palette = {InstructionType::GoUp, InstructionType::GoRight, InstructionType::GoDown, InstructionType::Do,
                   InstructionType::If1};
  solver::SolveOptions same;
  same.identicalIfHalves = true;
  level.board = {"..##..", "RB###T", "..##.."};  // a flat bridge: one program wins whatever it decides
  const solver::Solution flat = solver::Solve(solver::Board(level), same);
  ASSERT_TRUE(flat.found);
  EXPECT_EQ(flat.program.ifTrue, flat.program.ifFalse) << solver::FormatProgram(flat.program);

  // Now the cell after the bridge is a hole, so the robot has to go round by the planks above or
  // below it. The bridge decides which side has them, and the two halves must start with different
  // moves.
  level.board = {"..##..", "RB.##T", "..##.."};
  level.bridgeWays = {{{1, 1}, content::Facing::Up, content::Facing::Down}};
  const solver::Board board(level);
  const solver::Solution any = solver::Solve(board);
  ASSERT_TRUE(any.found);
  EXPECT_NE(any.program.ifTrue, any.program.ifFalse) << solver::FormatProgram(any.program);
  // The same board has an answer without the option, so finding none here comes from the demand
  // for equal halves alone.
  const solver::Solution none = solver::Solve(board, same);
  EXPECT_FALSE(none.found) << solver::FormatProgram(none.program);
  EXPECT_FALSE(none.exhausted);
}

TEST(Solver, KeepsToTheSlotsOfEachPanel) {
  content::LevelData level = test::SmallLevel({"R#####T"});
  level.palette = {InstructionType::GoRight, InstructionType::Do, InstructionType::Function1};
  // The table above solves this board and palette with one main tile; two function slots are too
  // few for that.
  level.slots.function = 2;
  const solver::Solution s = solver::Solve(solver::Board(level));
  ASSERT_TRUE(s.found);
  EXPECT_LE(s.program.fn.size(), 2u);
  // fn: right right, called three times, then Do: no two-slot function does it in fewer.
  EXPECT_EQ(s.mainLength, 4) << solver::FormatProgram(s.program);
}

TEST(Solver, PrefersTheProgramThatCollectsEveryCup) {
  // Two equally short ways to the treasure; only the lower one passes the cup.
  content::LevelData level = test::SmallLevel({"R##", "#.#", "#CT"}, content::Facing::Right);
  // Without GoUp or GoLeft, two four-tile ways remain: right, right, down, do along the top, and
  // down, down, right, do past the cup at (1, 2).
  level.palette = {InstructionType::GoRight, InstructionType::GoDown, InstructionType::Do};
  const solver::Solution s = solver::Solve(solver::Board(level));
  ASSERT_TRUE(s.found);
  EXPECT_TRUE(s.collectsAllCups) << solver::FormatProgram(s.program);
  EXPECT_EQ(solver::FormatProgram(s.program), "main: down down right do");
}

// Parsing and formatting must give back the same text when it uses the short names and the usual
// panel order. Long names such as GoUp are read as well.
TEST(ProgramNotation, ReadsAndWritesEveryPanel) {
  const char* text = "main: right right fn do; fn: down down; true: left; false: right wait";
  const solver::Program p = solver::ParseProgram(text);
  EXPECT_EQ(p.main.size(), 4u);
  EXPECT_EQ(p.ifFalse.back(), InstructionType::WaitUntil);
  EXPECT_EQ(solver::FormatProgram(p), text);
  EXPECT_EQ(solver::ParseProgram("main: GoUp Function1").main,
            (std::vector<InstructionType>{InstructionType::GoUp, InstructionType::Function1}));
  // In turn: an unknown instruction, an unknown panel, a missing colon and a panel given twice.
  for (const char* bad : {"main: jump", "side: up", "main up", "main: up; main: down"})
    EXPECT_THROW(solver::ParseProgram(bad), std::invalid_argument) << bad;
}

}  // namespace
