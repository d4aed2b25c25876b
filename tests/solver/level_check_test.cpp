// What check proves about a level, and the shipped levels themselves.
#include <gtest/gtest.h>

#include "content/game_scenes.h"
#include "small_level.h"
#include "solver/board.h"
#include "solver/level_check.h"
#include "solver/model.h"

namespace {

// Feeds small hand-made levels to the checker and compares the exact problems it reports, then
// runs the same check over the built-in levels. A level is a board of text rows with a facing, a
// minimum number of steps, a panel size and a palette of tiles. The solver looks for the shortest
// winning program, and the checker holds the level's own claims against it. Since the messages are
// compared as text and by position, changing their wording or order breaks these tests.
TEST(LevelCheck, AWrongMinimumIsReportedWithTheShorterProgram) {
  // The claimed minimum of 4 is one too many: two steps right lead from R to the cell before T,
  // and a Do there wins, which makes three tiles.
  content::LevelData level = test::SmallLevel({"R##T"}, content::Facing::Right, 4);
  level.palette = {game::InstructionType::GoRight, game::InstructionType::Do};
  const solver::LevelCheck check = solver::CheckLevel(level);
  ASSERT_EQ(check.problems.size(), 1u);
  EXPECT_EQ(check.problems[0],
            "minNoOfSteps is 4, the shortest winning program has 3 main tiles: main: right right do");
}

TEST(LevelCheck, AnUnwinnableLevelAndAnOverfullPanelFail) {
  // Two faults at once: a minimum of 11 for a panel of 10 slots, and a hole between R and T that
  // no program can cross. The check must go on after the first problem and report both, in this
  // order.
  content::LevelData level = test::SmallLevel({"R.T"}, content::Facing::Right, 11, 10);
  const solver::LevelCheck check = solver::CheckLevel(level);
  ASSERT_EQ(check.problems.size(), 2u);
  EXPECT_EQ(check.problems[0], "minNoOfSteps 11 does not fit the 10 slots of the main panel");
  EXPECT_EQ(check.problems[1], "no program wins this level for every way its bridges fall");
}

TEST(LevelCheck, ARepeatedLevelIsNamed) {
  content::LevelData a = test::SmallLevel({"R##T"});
  content::LevelData b = test::SmallLevel({"R#T"});
  content::LevelData c = a;
  // Only scene and title differ from a, and neither may hide that the board, the facing and the
  // tiles are the same.
  c.scene = "Level92";
  c.title = "Another title";
  a.scene = "Level90";
  const auto repeats = solver::FindRepeats({a, b, c});
  // The first of two equal levels stays without a remark; only the later one names the earlier.
  // The shorter board of b counts as a level of its own.
  EXPECT_EQ(repeats[0], "");
  EXPECT_EQ(repeats[1], "");
  EXPECT_EQ(repeats[2], "repeats Level90 (the same board, facing and tiles)");
}

// A level that teaches the IF fails while one program, whatever the bridge does, wins it; with
// the bridge's ways over the holes only different halves win.
TEST(LevelCheck, AnIfLevelMustNeedDifferentHalves) {
  using game::InstructionType;
  content::LevelData level = test::SmallLevel({"..##..", "RB.##T", "..##.."}, content::Facing::Right, 4, 6);
  level.palette = {InstructionType::GoUp, InstructionType::GoRight, InstructionType::GoDown, InstructionType::Do,
                   InstructionType::If1};
  level.teaches = {"if"};
  // The bridge on cell 1,1 falls either up or down, and the cell to its right is a hole. The run
  // therefore has to go round by the upper or the lower row, and one half of the IF cannot serve
  // both ways.
  level.bridgeWays = {{{1, 1}, content::Facing::Up, content::Facing::Down}};
  EXPECT_TRUE(solver::CheckLevel(level).ok());

  content::LevelData flat = level;  // the bridge decides the half, and the way is always open
  flat.bridgeWays.clear();
  // The middle row is now solid from B to T, so going right wins however the bridge falls, and
  // both halves may be the same.
  flat.board = {"..##..", "RB###T", "..##.."};
  const solver::LevelCheck check = solver::CheckLevel(flat);
  ASSERT_FALSE(check.problems.empty());
  // Only the beginning is compared, since the message goes on after these words.
  EXPECT_EQ(check.problems[0].rfind("teaches the IF, but a program whose IF halves are the same wins it", 0), 0u)
      << check.problems[0];

  content::LevelData noBridge = test::SmallLevel({"R##T"}, content::Facing::Right, 3);
  noBridge.palette = {InstructionType::GoRight, InstructionType::Do};
  noBridge.teaches = {"if"};
  const solver::LevelCheck plain = solver::CheckLevel(noBridge);
  // Three problems are expected, but only the texts of the first two are compared.
  ASSERT_EQ(plain.problems.size(), 3u);
  EXPECT_EQ(plain.problems[0], "teaches the IF but the palette offers no If1");
  EXPECT_EQ(plain.problems[1], "teaches the IF but the board has no bridge ('B' or 'b')");
}

TEST(LevelCheck, MapsMustHoldTheLevelsThereAre) {
  // What counts is the sum of the levels in the maps, not the number of maps: 2 + 1 fits three
  // levels, while 2 + 2 is one too many.
  EXPECT_EQ(solver::CheckMaps({{"A", 2}, {"B", 1}}, 3), "");
  EXPECT_EQ(solver::CheckMaps({{"A", 2}, {"B", 2}}, 3), "the maps hold 4 levels, 3 level files exist");
}

// The proof the game ships with: every level passes, and its shortest program wins in every way
// the run can go.
TEST(ShippedLevels, EveryLevelPassesTheCheck) {
  const content::GameContent& game = content::BuiltInContent();
  EXPECT_EQ(solver::CheckMaps(game.maps, game.levels.size()), "");
  const auto repeats = solver::FindRepeats(game.levels);
  for (std::size_t i = 0; i < game.levels.size(); ++i) {
    const content::LevelData& level = game.levels[i];
    // Problems in the loop are recorded without ending the test, so one run names every level that
    // fails.
    EXPECT_EQ(repeats[i], "") << level.scene;
    solver::SolveOptions options;
    options.polish = false;
    const solver::LevelCheck check = solver::CheckLevel(level, options);
    for (const auto& problem : check.problems) ADD_FAILURE() << level.scene << ": " << problem;
    // Without a winning program there is nothing to replay.
    if (!check.solution.found) continue;
    // Replays the shortest program once for each way the run can go, and every one of these runs
    // must win with all three stars.
    for (const auto& run : solver::AllRuns(solver::Board(level), check.solution.program)) {
      EXPECT_EQ(run.result, solver::Result::Won) << level.scene;
      EXPECT_EQ(run.stars, 3) << level.scene;
    }
  }
}

}  // namespace
