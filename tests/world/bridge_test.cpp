// Condition bridges: the robot walks onto a bridge, which chooses the IF half that the run reads.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/physics/box_collider.h"
#include "world_level.h"

using game::InstructionType;
using game::PanelSubType;
using T = InstructionType;

namespace {

/// A level whose bridge lies on the tile above the robot. The IF panel's True half steps left
/// (to (3, 1)), its False half right (to (1, 1)).
struct BridgeLevel {
  std::unique_ptr<test::LevelFixture> level;

  explicit BridgeLevel(test::LevelSetup setup) {
    setup.treasures = {{4, 4}};
    level = std::make_unique<test::LevelFixture>(std::move(setup));
    game::Panel& ifPanel = level->ifPanel();
    ifPanel.object().SetActive(true);
    ifPanel.activePanelSubType = PanelSubType::True;
    level->Place(ifPanel, T::GoLeft, 0);
    ifPanel.activePanelSubType = PanelSubType::False;
    level->Place(ifPanel, T::GoRight, 0);
  }

  /// Runs the program to its end; the frames the robot was held, counted from the first hold.
  int RunHeld() {
    level->PressPlay();
    int held = 0;
    bool releasedOnce = false;
    level->run().RunUntil(
        [&] {
          const bool holding = level->robot().waitForAnimationToFinish;
          if (holding && releasedOnce) ++heldAgain;
          if (holding) ++held;
          if (!holding && held > 0) releasedOnce = true;
          return level->InState<game::WinLost>();
        },
        60 * 30);
    return held;
  }
  int heldAgain = 0;
};

/// Contact to release of an IfTwoBridge: the lead-in, the swing until the first way reported
/// after `swing` seconds, and the lead-out.
float IfTwoBridgeHoldSeconds(float swing, float pause) {
  const float cycle = std::floor(swing);
  const float phase = swing - cycle;
  const float report = phase < test::kSwingTrueAt    ? test::kSwingTrueAt
                       : phase < test::kSwingFalseAt ? test::kSwingFalseAt
                                                     : 1 + test::kSwingTrueAt;
  return pause + cycle + report + pause;
}

TEST(IfTwoBridge, DecidesTheIfBranchTheRunReadsWithEitherDraw) {
  // Seed 3 draws a swing of 2.15 s (the True way comes next), seed 4 one of 3.40 s (False).
  std::vector<int> ways;
  for (std::uint32_t seed : {3u, 4u}) {
    test::LevelSetup setup;
    test::AddIfTwoBridge(setup, {2, 1});
    BridgeLevel bridgeLevel(setup);
    test::LevelFixture& level = *bridgeLevel.level;
    const float swing = engine::Random(seed).Range(0.5f, 3.5f);
    const int way = test::WayReportedAfter(swing);
    ways.push_back(way);
    // The editor last selected the other half: only the bridge can make the run read this one.
    level.ifPanel().activePanelSubType = way == 1 ? PanelSubType::False : PanelSubType::True;
    level.runtime().random().Seed(seed);
    level.Program({T::GoUp, T::If1});

    const int held = bridgeLevel.RunHeld();
    ASSERT_TRUE(level.InState<game::WinLost>()) << "seed " << seed;
    auto& bridge = test::Find<game::IfTwoBridge>(level);
    EXPECT_FLOAT_EQ(bridge.RandomTimeDelay(), swing) << "seed " << seed;
    EXPECT_EQ(level.ifPanel().activePanelSubType, way == 1 ? PanelSubType::True : PanelSubType::False);
    EXPECT_TRUE(engine::ApproxEqual(level.RobotCell(), {way == 1 ? 3.0f : 1.0f, 0.5f, 1}))
        << "seed " << seed << ": the chosen half ran";
    EXPECT_NEAR(held, IfTwoBridgeHoldSeconds(swing, 1) * 60, 3) << "seed " << seed;
    EXPECT_TRUE(bridge.AnimationFinished());
    EXPECT_FALSE(bridge.object().GetComponent<engine::Animator>()->enabled()) << "stopped on its way";
  }
  EXPECT_NE(ways[0], ways[1]) << "the two draws take both ways";
}

TEST(IfTwoBridge, FirstDecisionOfTheNestingLevelWinsAndASecondVisitIsIgnored) {
  test::LevelSetup setup;
  test::AddIfTwoBridge(setup, {2, 1}, [](game::IfTwoBridge& bridge) {
    bridge.randomTimeDelayMin = bridge.randomTimeDelayMax = 2;  // the True way comes next
  });
  BridgeLevel bridgeLevel(setup);
  test::LevelFixture& level = *bridgeLevel.level;
  level.logic().UpdateIFActivePanel(false);  // this nesting level has already chosen False
  // Up onto the bridge, the IF branch (right), and left back onto the bridge.
  level.Program({T::GoUp, T::If1, T::GoLeft});

  const int held = bridgeLevel.RunHeld();
  ASSERT_TRUE(level.InState<game::WinLost>());
  EXPECT_EQ(level.ifPanel().activePanelSubType, PanelSubType::False);
  EXPECT_NEAR(held, IfTwoBridgeHoldSeconds(2, 1) * 60, 3) << "still released a pause after its decision";
  EXPECT_EQ(bridgeLevel.heldAgain, 0) << "walking onto it again does not hold the robot";
  EXPECT_TRUE(engine::ApproxEqual(level.RobotCell(), {2, 0.5f, 1}));
}

TEST(IfTwoBridge, ADoFacingABridgeSwingsItInsteadOfWaitingForever) {
  test::LevelSetup setup;
  test::AddIfTwoBridge(setup, {2, 3}, [](game::IfTwoBridge& bridge) {
    bridge.randomTimeDelayMin = bridge.randomTimeDelayMax = 2;  // the True way comes next
    // A bridge with railings: tall enough for the robot's look-ahead ray to find it.
    bridge.object().GetComponent<engine::BoxCollider>()->size.y = 2.5f;
  });
  BridgeLevel bridgeLevel(setup);
  test::LevelFixture& level = *bridgeLevel.level;
  level.Program({T::Do, T::If1});  // the robot faces the bridge from the start
  bridgeLevel.RunHeld();
  ASSERT_TRUE(level.InState<game::WinLost>()) << "the run ends";
  EXPECT_TRUE(test::Find<game::IfTwoBridge>(level).AnimationFinished());
  EXPECT_EQ(level.ifPanel().activePanelSubType, PanelSubType::True);
  EXPECT_TRUE(engine::ApproxEqual(level.RobotCell(), {3, 0.5f, 2})) << "the True half ran";
}

TEST(IFBridgeCtr, OverwritesAnEarlierDecisionAndReleasesAtOnce) {
  test::LevelSetup setup;
  test::AddIFBridgeCtr(setup, {2, 1}, [](game::IFBridgeCtr& bridge) {
    bridge.randomTimeDelayMin = bridge.randomTimeDelayMax = 2.5f;  // the False way comes next
  });
  BridgeLevel bridgeLevel(setup);
  test::LevelFixture& level = *bridgeLevel.level;
  level.logic().UpdateIFActivePanel(true);
  level.Program({T::GoUp, T::If1});

  const int held = bridgeLevel.RunHeld();
  ASSERT_TRUE(level.InState<game::WinLost>());
  EXPECT_EQ(level.ifPanel().activePanelSubType, PanelSubType::False);
  EXPECT_TRUE(engine::ApproxEqual(level.RobotCell(), {1, 0.5f, 1}));
  EXPECT_NEAR(held, (2 + test::kSwingFalseAt) * 60, 3) << "no pause before or after the swing";
}

TEST(IFBridgeCtr, ManualStartHoldsTheRobotAndTakesTheNextWayReported) {
  test::LevelSetup setup;
  test::AddIFBridgeCtr(setup, {0, 0});  // never reached
  BridgeLevel bridgeLevel(setup);
  test::LevelFixture& level = *bridgeLevel.level;
  auto& bridge = test::Find<game::IFBridgeCtr>(level);
  auto& animator = *bridge.object().GetComponent<engine::Animator>();

  bridge.fakeAnimationTrigger = true;
  level.run().Step(1);
  EXPECT_FALSE(bridge.fakeAnimationTrigger);
  EXPECT_TRUE(level.robot().waitForAnimationToFinish);
  EXPECT_TRUE(animator.IsInState("Swing"));
  int frames = 0;
  ASSERT_TRUE(level.run().RunUntil(
      [&] {
        ++frames;
        return !level.robot().waitForAnimationToFinish;
      },
      120));
  EXPECT_NEAR(frames, test::kSwingTrueAt * 60, 2) << "ready a frame later; the True way is reported first";
  EXPECT_EQ(level.ifPanel().activePanelSubType, PanelSubType::True);
  EXPECT_FALSE(level.logic().ifActivePanelSelected) << "a direct write does not mark the branch decided";
  EXPECT_FALSE(animator.enabled());
}

}  // namespace
