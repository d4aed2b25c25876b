// Whole levels: a program that collects everything and wins, under every order of frame calls.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/services/save_store.h"
#include "engine/services/services.h"
#include "engine/ui/ui_view.h"
#include "world_level.h"

using game::InstructionType;
using T = InstructionType;

namespace {

/// Two treasures and a cup, solved in five tiles: left into the cup, down, take the treasure
/// ahead, right, take the treasure ahead.
test::LevelSetup CollectEverythingLevel(std::optional<std::uint32_t> frameOrderSeed = {}) {
  test::LevelSetup setup;
  setup.frameOrderSeed = frameOrderSeed;
  // Equal to the length of the program run below, which is what earns the third star.
  setup.minNoOfSteps = 5;
  // From the start at (2, 2), left raises x to the cup at (3, 2) and down leads to (3, 3). Do
  // takes (3, 4) and jumps there, right leads to (2, 4), and the last Do takes (1, 4) and ends on
  // it.
  setup.treasures = {{3, 4}, {1, 4}};
  test::AddCup(setup, {3, 2});
  test::AddHud(setup);
  test::ConfigureLevel(setup, [](game::LevelManager& level) { level.totalNoOfCups = 1; });
  return setup;
}

// What one run leaves behind. The states are the logged state changes in their order, so two runs
// can be compared by their course and not just by their score.
struct RunResult {
  int stars, points, treasures, cups;
  bool won;
  engine::Vec3 robot;
  std::vector<std::string> states;
};

RunResult RunCollectEverything(test::LevelFixture& level) {
  // Has to exist before play is pressed, or the first state changes would be missing from the
  // result.
  engine::ScopedLogCapture log;
  level.Program({T::GoLeft, T::GoDown, T::Do, T::GoRight, T::Do});
  level.PressPlay();
  EXPECT_TRUE(level.RunToEnd(40));
  level.run().RunSeconds(1);  // the jump onto the last treasure's tile
  RunResult r{level.level().noOfScoreStars, level.level().userScore, level.level().noOfTreasuresCollected,
              level.level().noOfCupCollected, log.Contains("YOU WON!"), level.RobotCell(), {}};
  // Keeps the lines that report a state change, such as "WinLost - OnEnter()", and drops all other
  // output.
  for (const auto& line : log.Texts())
    if (line.find(" - On") != std::string::npos) r.states.push_back(line);
  return r;
}

TEST(LevelRun, CollectingEverythingWithTheShortestProgramWinsThreeStarsAndAllPoints) {
  test::LevelFixture level(CollectEverythingLevel());
  engine::SceneObject& window = level.runtime().CreateObject("WinWindow");
  window.AddComponent<engine::UiView>().showOn = {"Win"};
  // Hidden at first, so it can be active at the end only because the win event opened it.
  window.SetActive(false);
  EXPECT_EQ(level.level().maxScorePossible, 3050);

  const RunResult r = RunCollectEverything(level);
  EXPECT_TRUE(r.won);
  EXPECT_EQ(r.stars, 3);
  EXPECT_EQ(r.points, 3050);
  EXPECT_EQ(r.treasures, 2);
  EXPECT_EQ(r.cups, 1);
  EXPECT_TRUE(engine::ApproxEqual(r.robot, {1, 0.5f, 4}));
  test::Hud hud = test::FindHud(level);
  EXPECT_EQ(hud.treasures.text, "2/2");
  EXPECT_EQ(hud.cups->text, "1/1");
  EXPECT_TRUE(window.activeSelf());

  auto& store = engine::Services::saveStore();
  // The fallback is an empty array, so if nothing was saved, at() throws and the test fails
  // instead of reading out of bounds.
  EXPECT_EQ(store.LoadIntArray("NoOfStarsPerLevelArray", {}).at(1), 3);
  EXPECT_EQ(store.LoadIntArray("NoOfPointsPerLevelArray", {}).at(1), 3050);
  EXPECT_EQ(store.LoadIntArray("NoOfCupsPerLevelArray", {}).at(1), 1);
  EXPECT_EQ(store.LoadIntArray("NoOfTreasuresPerLevelArray", {}).at(1), 2);
}

TEST(LevelRun, EveryOrderOfFrameCallsGivesTheSameRun) {
  // One level at a time: each is the scene's single interpreter and score keeper.
  const RunResult expected = [] {
    // Local to the lambda, so the reference level is gone before the first seeded one is built.
    test::LevelFixture reference(CollectEverythingLevel());
    return RunCollectEverything(reference);
  }();
  ASSERT_TRUE(expected.won);
  // Fixed seeds, so an order that breaks the run can be repeated.
  for (std::uint32_t seed : {1u, 7u, 42u}) {
    test::LevelFixture level(CollectEverythingLevel(seed));
    const RunResult r = RunCollectEverything(level);
    EXPECT_EQ(r.won, expected.won) << "seed " << seed;
    EXPECT_EQ(r.stars, expected.stars) << "seed " << seed;
    EXPECT_EQ(r.points, expected.points) << "seed " << seed;
    EXPECT_EQ(r.treasures, expected.treasures) << "seed " << seed;
    EXPECT_EQ(r.cups, expected.cups) << "seed " << seed;
    EXPECT_TRUE(engine::ApproxEqual(r.robot, expected.robot)) << "seed " << seed;
    // The strictest check: the same states must be entered and left in the same sequence, even if
    // the score already agrees.
    EXPECT_EQ(r.states, expected.states) << "seed " << seed;
  }
}

// Holds only what can be read from the level itself. With two levels running at once, log lines
// could not be assigned to one of them.
struct Outcome {
  int stars, points, treasures, cups;
  engine::Vec3 robot;
};

Outcome OutcomeOf(test::LevelFixture& level) {
  game::LevelManager& l = level.level();
  return {l.noOfScoreStars, l.userScore, l.noOfTreasuresCollected, l.noOfCupCollected, level.RobotCell()};
}

void ExpectSame(const Outcome& a, const Outcome& b, const char* which) {
  EXPECT_EQ(a.stars, b.stars) << which;
  EXPECT_EQ(a.points, b.points) << which;
  EXPECT_EQ(a.treasures, b.treasures) << which;
  EXPECT_EQ(a.cups, b.cups) << which;
  EXPECT_TRUE(engine::ApproxEqual(a.robot, b.robot)) << which;
}

TEST(LevelRun, TwoLevelsInterleavedFrameByFrameEachGetTheirOwnResult) {
  engine::ScopedLogCapture quiet;
  const auto full = [](test::LevelFixture& l) {
    l.Program({T::GoLeft, T::GoDown, T::Do, T::GoRight, T::Do});
  };
  // Stops after the first treasure, so it ends with the cup and one treasure of two, against two
  // of two for the full program.
  const auto partial = [](test::LevelFixture& l) { l.Program({T::GoLeft, T::GoDown, T::Do}); };
  // Runs a program in a level of its own to get the expected result. That level is destroyed on
  // return, before the interleaved pair is built.
  const auto alone = [](const auto& program) {
    test::LevelFixture level(CollectEverythingLevel());
    program(level);
    level.PressPlay();
    EXPECT_TRUE(level.RunToEnd(40));
    level.run().RunSeconds(1);
    return OutcomeOf(level);
  };
  const Outcome expectedA = alone(full), expectedB = alone(partial);
  // If both results were equal, a level that picked up the other's score would go unnoticed.
  ASSERT_NE(expectedA.treasures, expectedB.treasures) << "the two programs must differ in their result";

  test::LevelFixture a(CollectEverythingLevel());
  test::LevelFixture b(CollectEverythingLevel());
  full(a);
  partial(b);
  a.PressPlay();
  b.PressPlay();
  EXPECT_NE(&a.logic(), &b.logic()) << "each runtime has its own interpreter";
  EXPECT_NE(&a.level(), &b.level()) << "and its own score keeper";
  // 41 seconds at 60 frames each: the 40 allowed for a run alone and the one for the last jump.
  // The loop does not stop early, so the level that finishes first keeps being stepped beside the
  // other.
  for (int frame = 0; frame < 60 * 41; ++frame) {
    // Alternating single frames puts one level's step between any two of the other's, so state
    // shared by both would disturb the results.
    a.run().Step(1);
    b.run().Step(1);
  }
  ExpectSame(OutcomeOf(a), expectedA, "level A");
  ExpectSame(OutcomeOf(b), expectedB, "level B");
}

}  // namespace
