// Playing a level headless through its real controls, as a child taps a program in.
#include <gtest/gtest.h>

#include <set>

#include "content/level_player.h"
#include "engine/services/in_memory_services.h"
#include "level_builder.h"

namespace {

using content::PlayResult;

// Every call makes its own services and game content, so a test can play the same level twice and
// compare the outcomes. The services object isn't passed on to PlayLevel; it simply stays alive
// until the run has returned.
content::PlayOutcome Play(const content::LevelData& level, const std::string& program,
                          content::PlayOptions options = {}) {
  engine::InMemoryServices services;
  content::GameContent game;
  game.maps = {{"Meadow", 10}};
  // The program text is parsed before PlayLevel is entered, so unreadable text throws
  // ProgramTextError without a run starting, while a tile that can't be placed throws
  // PlacementError from the run itself.
  return content::PlayLevel(game, level, content::ParseProgram(program), options);
}

TEST(LevelPlay, ProgramTappedIntoThePanelsWinsAndCountsWhatItCollected) {
  // right, into the function: down and take the treasure ahead.
  const content::LevelData level = test::MakeLevel({"R#.", ".#.", ".T."}, content::Facing::Right, 3);
  // Order 0 leaves orderSeed unset and 7 sets it, so the same program must give the same outcome
  // both with and without an order seed.
  for (std::uint32_t order : {0u, 7u}) {
    content::PlayOptions options;
    if (order) options.orderSeed = order;
    const content::PlayOutcome out = Play(level, "main: right fn; fn: down do", options);
    EXPECT_EQ(out.result, PlayResult::Won) << "order seed " << order;
    EXPECT_EQ(out.event, "Win");
    EXPECT_EQ(out.treasures, 1);
    EXPECT_EQ(out.totalTreasures, 1);
    EXPECT_EQ(out.steps, 2) << "only the main program's tiles count";
    EXPECT_EQ(out.stars, 3);
    // Two counted steps at 110 each plus 1000 for the one treasure make 1220. The tiles inside fn
    // add nothing to the step part.
    EXPECT_EQ(out.points, 2 * 110 + 1000);
    // A BoardCell is column first, then row. From {0, 0}, right leads to {1, 0}, down to {1, 1},
    // and do takes the treasure at {1, 2}.
    EXPECT_EQ(out.robot, (content::BoardCell{1, 2})) << "it rests on the treasure's tile";
    EXPECT_EQ(out.facing, content::Facing::Down);
  }
}

TEST(LevelPlay, TheIfHalvesAndTheTempoAreTappedToo) {
  // No bridge decides: the run reads the half selected last (False), at tempo 3.
  const content::LevelData level = test::MakeLevel({"R#T"}, content::Facing::Right, 2);
  content::PlayOptions fast;
  fast.tempo = 3;
  // The false half moves the robot right to column 1 and do takes the treasure in column 2. Had
  // the true half been read, left would have walked it off the board.
  const content::PlayOutcome out = Play(level, "true: left; false: right; main: if do", fast);
  EXPECT_EQ(out.result, PlayResult::Won);
  EXPECT_EQ(out.robot, (content::BoardCell{2, 0}));
  // frames / 60 is the playing time at normal speed. For 120 frames, or 2 seconds, game time must
  // lie between 3 and about 4 seconds; the upper bound has 0.01 to spare for rounding.
  EXPECT_LT(out.gameSeconds, out.frames / 60.0 * 2 + 0.01);
  EXPECT_GT(out.gameSeconds, out.frames / 60.0 * 1.5) << "tempo 3 runs game time twice as fast";
}

TEST(LevelPlay, ARobotThatWalksOffTheBoardFallsOntoThePlaneAndLoses) {
  const content::LevelData level = test::MakeLevel({"R##T"}, content::Facing::Right, 3);
  // The first move already leaves the board at column -1. The two rights after it must not bring
  // the robot back, which the column check below confirms.
  const content::PlayOutcome out = Play(level, "main: left right right");
  EXPECT_EQ(out.result, PlayResult::Lost);
  EXPECT_EQ(out.event, "Lost");
  EXPECT_EQ(out.treasures, 0);
  EXPECT_EQ(out.robot.row, 0);
  EXPECT_EQ(out.robot.column, -1) << "it fell beside the board";
  EXPECT_LT(out.gameSeconds, 10);
}

TEST(LevelPlay, ItemsOnTheWayActAsTheBoardSays) {
  struct Case {
    const char* row;
    const char* program;
    PlayResult result;
    int cups;
  };
  // In the first row the cup lies in column 1 and do reaches the treasure in column 3 from column
  // 2. In the other two the second right enters column 2, which holds the hazard or has no floor.
  for (const Case& c : {Case{"RC#T", "main: right right do", PlayResult::Won, 1},   // walked into: counted
                        Case{"R#XT", "main: right right do", PlayResult::Lost, 0},  // a hazard ends the run
                        Case{"R#.#T", "main: right right", PlayResult::Lost, 0}}) {  // a hole: it falls
    const content::PlayOutcome out = Play(test::MakeLevel({c.row}, content::Facing::Right, 3), c.program);
    EXPECT_EQ(out.result, c.result) << c.row;
    EXPECT_EQ(out.cups, c.cups) << c.row;
  }
}

TEST(LevelPlay, AWallSendsTheRobotBackToItsTile) {
  const content::LevelData level = test::MakeLevel({"RW##", "###T"}, content::Facing::Right, 4);
  const content::PlayOutcome blocked = Play(level, "main: right right");
  // Losing here comes from the program running out with the treasure still on the board, not from
  // the wall itself.
  EXPECT_EQ(blocked.result, PlayResult::Lost);
  EXPECT_EQ(blocked.robot, (content::BoardCell{0, 0}));
  EXPECT_EQ(blocked.facing, content::Facing::Right);
  // Back on the grid: the way round the wall still leads to the treasure.
  const content::PlayOutcome around = Play(level, "main: right down right right do");
  // The first right is blocked at {0, 0}, down leads to {0, 1}, two rights to {2, 1}, and do takes
  // the treasure at {3, 1}. A robot left off its tile's centre by the bump would miss this path.
  EXPECT_EQ(around.result, PlayResult::Won);
  EXPECT_EQ(around.robot, (content::BoardCell{3, 1}));
}

TEST(LevelPlay, AProgramThatCannotEndStopsAtTheTimeLimit) {
  // A bridge whose design holds the robot for minutes.
  content::LevelData level = test::MakeLevel({"RB#T"});
  // The fields are the cell, the shortest and longest delay, and the start and end delay. Even the
  // shortest, 500, is far beyond the limit of 4 seconds set below.
  level.bridges = {{{1, 0}, 500, 600, 1}};
  content::PlayOptions options;
  options.maxSeconds = 4;
  const content::PlayOutcome out = Play(level, "main: right right do", options);
  EXPECT_EQ(out.result, PlayResult::Unfinished);
  EXPECT_EQ(out.event, "");
  EXPECT_NEAR(out.gameSeconds, 4, 0.05);
  // 4 seconds at 60 frames a second, with the tempo left at its default, are 240 frames.
  EXPECT_EQ(out.frames, 240u);
}

TEST(LevelPlay, TheSeedDecidesTheBridgesSwingAndARunRepeatsExactly) {
  // The bridge holds the robot for a random time; the run's length follows the seed.
  const content::LevelData level = test::MakeLevel({"RB#T"}, content::Facing::Right, 3);
  std::set<std::uint64_t> lengths;
  for (std::uint32_t seed = 1; seed <= 4; ++seed) {
    content::PlayOptions options;
    options.seed = seed;
    options.orderSeed = seed + 10;
    const content::PlayOutcome first = Play(level, "main: right right do", options);
    const content::PlayOutcome again = Play(level, "main: right right do", options);
    EXPECT_EQ(first.result, PlayResult::Won) << "seed " << seed;
    // Comparing the whole outcome as JSON makes a difference in any field it holds fail, not just
    // one in the result.
    EXPECT_EQ(content::OutcomeJson(first), content::OutcomeJson(again)) << "seed " << seed;
    lengths.insert(first.frames);
  }
  // Two seeds may happen to give runs of equal length, so it's enough that the four lengths aren't
  // all the same.
  EXPECT_GT(lengths.size(), 1u);
}

TEST(LevelPlay, ATileThePaletteLacksOrAFullPanelIsAPlacementError) {
  content::LevelData level = test::MakeLevel({"R#T"});
  level.palette = {game::InstructionType::GoRight, game::InstructionType::Do};
  level.slots.execution = 2;
  struct Case {
    const char* program;
    const char* message;
  };
  // Each case breaks one rule: left isn't in the palette, the third tile finds both slots taken,
  // and without Function1 in the palette there's no panel to put even an offered tile in.
  for (const Case& c : {Case{"main: right left", "main: Level01's palette offers no GoLeft tile"},
                        Case{"main: right do right", "main: the panel is full (2 slots)"},
                        Case{"fn: right", "fn: Level01 shows no function panel (its palette has no Function1 tile)"}}) {
    try {
      Play(level, c.program);
      // Reached only when Play returns, so a program that is wrongly accepted fails the test
      // instead of passing unnoticed.
      ADD_FAILURE() << c.program << " was placed";
    } catch (const content::PlacementError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(ProgramText, ReadsPanelsAndTilesAndNamesWhatItCannotRead) {
  // The text mixes short names with enum names, has stray and missing spaces around the
  // separators, and ends in a panel with no tiles, which still has to give a row.
  const content::ProgramText p = content::ParseProgram(" main: right GoRight fn do ; fn: down;true: left; false:");
  ASSERT_EQ(p.rows.size(), 4u);
  using T = game::InstructionType;
  EXPECT_EQ(p.rows[0].tiles, (std::vector<T>{T::GoRight, T::GoRight, T::Function1, T::Do}));
  EXPECT_EQ(p.rows[1].panel, content::ProgramPanel::Function);
  EXPECT_EQ(p.rows[3].panel, content::ProgramPanel::IfFalse);
  EXPECT_TRUE(p.rows[3].tiles.empty());

  // In turn: no text, tiles before any panel, an unknown panel, an unknown tile, and the same
  // panel given twice.
  for (const char* bad : {"", "right right", "loop: up", "main: jump", "main: up; main: down"})
    EXPECT_THROW(content::ParseProgram(bad), content::ProgramTextError) << bad;
}

}  // namespace
