// Runs of whole programs through the execution states.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/services/save_store.h"
#include "engine/services/services.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_view.h"
#include "level_fixture.h"

using game::InstructionType;
using T = InstructionType;

namespace {

// Filters the captured log down to state changes and the verdict, in log order, so tests can
// compare whole sequences. rfind at position 0 matches YOU only at the start of a line.
std::vector<std::string> StateLines(const engine::ScopedLogCapture& log) {
  std::vector<std::string> out;
  for (const auto& line : log.Texts())
    if (line.find(" - On") != std::string::npos || line.rfind("YOU ", 0) == 0) out.push_back(line);
  return out;
}

/// Counts treasures into the score keeper, as the level's treasure counter does.
struct TreasureCount {
  engine::NotificationToken token;
  int raised = 0;
  TreasureCount() {
    token = game::DoTresure::OnTreasurePickUp.Add([this] {
      ++raised;
      if (auto* level = game::LevelManager::instance.get()) ++level->noOfTreasuresCollected;
    });
  }
  // The handler captures this, so leaving it registered would let a later pickup write through a
  // dangling pointer.
  ~TreasureCount() { game::DoTresure::OnTreasurePickUp.Remove(token); }
};

/// Records the navigation events the UI receives.
engine::UiView& WatchWindow(test::LevelFixture& level, const char* event) {
  engine::SceneObject& window = level.runtime().CreateObject(event);
  auto& view = window.AddComponent<engine::UiView>();
  view.showOn = {event};
  // Hidden at first, so activeSelf() turning true later shows that the event reached the view.
  window.SetActive(false);
  return view;
}

TEST(Run, OneStepProgramGoesThroughTheStatesInOrder) {
  engine::ScopedLogCapture log;
  test::LevelSetup setup;
  setup.treasures = {{4, 4}};  // out of reach: the run is lost
  test::LevelFixture level(setup);
  level.Program({T::GoUp});
  engine::UiView& lost = WatchWindow(level, "Lost");
  level.PressPlay();
  ASSERT_TRUE(level.RunToEnd());
  // Search appears twice: the first visit fetches the only tile, the second finds none left and
  // leads to WinLost.
  EXPECT_EQ(StateLines(log),
            (std::vector<std::string>{"Preparation - OnEnter()", "Preparation - OnExit()",
                                      "Search - OnEnter()", "Search - OnExit()", "Move - OnEnter()",
                                      "Move - OnExit()", "Search - OnEnter()", "Search - OnExit()",
                                      "WinLost - OnEnter()", "YOU LOST!"}));
  // GoUp lowers z by one: the robot starts at (2, 2) and ends at (2, 1).
  EXPECT_TRUE(engine::ApproxEqual(level.RobotCell(), {2, 0.5f, 1}));
  EXPECT_FALSE(level.logic().isPlayMode);
  EXPECT_TRUE(lost.object().activeSelf());
  EXPECT_FALSE(engine::Services::saveStore().HasKey("NoOfStarsPerLevelArray")) << "a lost run is not saved";
}

TEST(Run, DoFacingATreasureCountsItOnceAndWins) {
  test::LevelFixture level;  // the treasure lies on the tile ahead
  TreasureCount count;  // listens in the level's runtime
  // A Ref can still be tested after the object is destroyed, which the last check relies on; a
  // plain pointer would dangle.
  engine::Ref<engine::SceneObject> treasure(level.treasure(0));
  level.Program({T::Do});
  engine::UiView& win = WatchWindow(level, "Win");
  level.PressPlay();
  ASSERT_TRUE(level.RunToEnd());
  EXPECT_EQ(count.raised, 1);
  EXPECT_TRUE(win.object().activeSelf());
  EXPECT_EQ(level.level().noOfScoreStars, 3);
  EXPECT_EQ(level.level().userScore, 1 * 110 + 1000);
  const auto stars = engine::Services::saveStore().LoadIntArray("NoOfStarsPerLevelArray", {});
  // A missing key loads as an empty array, so this stops the test before stars[1] would read out
  // of range.
  ASSERT_GT(stars.size(), 1u);
  EXPECT_EQ(stars[1], 3) << "saved under level 1 (the scene is Level01)";
  // The robot glides onto the treasure's tile and the treasure is gone a second after its use.
  level.run().RunSeconds(1.5f);
  EXPECT_TRUE(engine::ApproxEqual(level.RobotCell(), {2, 0.5f, 3}));
  EXPECT_FALSE(treasure);
}

TEST(Run, TwoDosFacingNothingShareTheThreeSecondAllowance) {
  test::LevelSetup setup;
  setup.treasures = {{0, 0}};
  test::LevelFixture level(setup);
  level.Program({T::Do, T::Do});
  level.PressPlay();
  auto& logic = level.logic();
  ASSERT_TRUE(level.run().RunUntil([&] { return level.InState<game::DoTresure>(); }, 200));
  int framesInFirst = 0;
  // The 400-frame cap turns a Do that never ends into a failed check instead of a hang.
  while (level.InState<game::DoTresure>() && framesInFirst < 400) {
    level.run().Step(1);
    ++framesInFirst;
  }
  // 3 s at 60 frames a second is 180 frames, and the tolerance accepts 178 to 182.
  EXPECT_NEAR(framesInFirst, 180, 2) << "the first Do waits out the 3 s";
  ASSERT_TRUE(level.run().RunUntil([&] { return level.InState<game::DoTresure>(); }, 200));
  // The first Do has used up the allowance, so by the frame in which the second is first seen its
  // instruction is already cleared.
  EXPECT_EQ(logic.currentInstruction.get(), nullptr) << "the second ends in its first tick";
  ASSERT_TRUE(level.RunToEnd());
}

TEST(Run, WaitUntilEndsWhenItsItemHasFinishedOrAtOnceWithoutOne) {
  for (bool facingTreasure : {true, false}) {
    test::LevelSetup setup;
    // The fixture's default treasure lies ahead; replacing it with one at (0, 0) gives the case
    // without an item.
    if (!facingTreasure) setup.treasures = {{0, 0}};
    test::LevelFixture level(setup);
    level.Program({T::WaitUntil});
    level.PressPlay();
    ASSERT_TRUE(level.run().RunUntil([&] { return level.InState<game::WaitUntil>(); }, 200));
    int frames = 0;
    while (level.InState<game::WaitUntil>() && frames < 600) {
      level.run().Step(1);
      ++frames;
    }
    // 0.5 s is 30 frames; 31 give or take 3 accepts 28 to 34, leaving room for the ticks around
    // the use.
    if (facingTreasure) EXPECT_NEAR(frames, 31, 3) << "the treasure's 0.5 s use";
    else EXPECT_LE(frames, 2);
    EXPECT_TRUE(level.RunToEnd()) << (facingTreasure ? "treasure" : "nothing");
  }
}

TEST(Run, ATreasureIsCountedOnceWhicheverInstructionUsesIt) {
  // The first instruction uses up the treasure and the second must find nothing to count, so both
  // orders have to raise the event exactly once.
  for (const auto& program : {std::vector<T>{T::WaitUntil, T::Do}, std::vector<T>{T::Do, T::WaitUntil}}) {
    SCOPED_TRACE(program[0] == T::WaitUntil ? "WaitUntil first" : "Do first");
    TreasureCount count;
    test::LevelFixture level;  // the treasure lies on the tile ahead
    level.Program({program[0], program[1]});
    level.PressPlay();
    ASSERT_TRUE(level.RunToEnd());
    EXPECT_EQ(count.raised, 1);
    EXPECT_TRUE(level.level().AllTreasuresCollected()) << "the level can be won";
  }
}

TEST(Run, AnItemThatRefusesUseCountsAsNone) {
  test::LevelFixture level;
  auto& treasure = *level.treasure(0)->GetComponent<game::Treasure>();
  treasure.doNotAllowTriggerUseAnimation = true;
  level.Program({T::Do, T::WaitUntil});
  level.PressPlay();
  ASSERT_TRUE(level.RunToEnd(10)) << "neither instruction waits for a use that never comes";
  EXPECT_FALSE(treasure.AnimationFinished());
  EXPECT_TRUE(treasure.object().GetComponent<engine::BoxCollider>()->enabled());
}

TEST(Run, SearchWaitsWhileAnItemHoldsTheRobot) {
  test::LevelFixture level;
  level.Program({T::GoUp});
  level.PressPlay();
  // Set before the first frame, so the copy can fly and arrive while the robot is still held.
  level.robot().waitForAnimationToFinish = true;
  // A flight takes about 30 frames (15 is half-way in the last test), so 120 leave the copy
  // waiting long after it arrived.
  level.run().Step(120);
  EXPECT_TRUE(level.InState<game::Search>());
  EXPECT_EQ(level.logic().currentInstruction.get(), nullptr);
  level.robot().waitForAnimationToFinish = false;
  ASSERT_TRUE(level.run().RunUntil([&] { return level.InState<game::Move>(); }, 90))
      << "released, the arrived copy is delivered";
}

TEST(Run, AFunctionTileFliesThenItsFirstTileIsFetchedWithoutLeavingSearch) {
  engine::ScopedLogCapture log;
  test::LevelSetup setup;
  setup.treasures = {{4, 4}};
  test::LevelFixture level(setup);
  level.function().object().SetActive(true);
  level.Place(level.function(), T::GoLeft, 0);
  level.Program({T::Function1});
  level.PressPlay();
  ASSERT_TRUE(level.run().RunUntil([&] { return level.InState<game::Move>(); }, 200));
  EXPECT_EQ(level.logic().currentInstruction->instructionType, T::GoLeft);
  // Read at the first Move, because Search is entered again after it and would raise the count
  // above one.
  const auto lines = StateLines(log);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Search - OnEnter()"), 1);
  ASSERT_TRUE(level.RunToEnd());
  EXPECT_TRUE(engine::ApproxEqual(level.RobotCell(), {3, 0.5f, 2}));
}

TEST(Run, LevelOverWhileWalkingEndsTheRunAtTheNextTick) {
  test::LevelFixture level;
  level.Program({T::GoUp, T::GoUp});
  level.PressPlay();
  ASSERT_TRUE(level.run().RunUntil([&] { return level.InState<game::Move>(); }, 200));
  // Puts the robot part-way through its first step, so the end is declared during a walk and with
  // a second GoUp still unread.
  level.run().Step(5);
  level.logic().SetLevelIsOver();
  level.run().Step(1);
  EXPECT_TRUE(level.InState<game::WinLost>());
}

TEST(Run, WalkingOffTheBoardStopsFetching) {
  test::LevelFixture level;
  level.Program({T::GoUp, T::GoUp, T::GoUp, T::GoUp});
  level.PressPlay();
  // Runs for a fixed time, since a robot off the board does not bring the run to WinLost and
  // RunToEnd could not succeed. z goes 2, 1, 0, -1.
  level.run().RunSeconds(12);
  EXPECT_TRUE(engine::ApproxEqual(level.RobotCell(), {2, 0.5f, -1})) << "three steps, the last one off the board";
  EXPECT_FALSE(level.robot().IsGrounded());
  EXPECT_EQ(level.logic().currentExecutionPanelSlotNo, 2) << "the fourth tile is never fetched";
  EXPECT_FALSE(level.InState<game::WinLost>());
}

TEST(Run, EveryFrameOrderGivesTheSameRun) {
  std::vector<engine::Vec3> ends;
  for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
    test::LevelSetup setup;
    setup.frameOrderSeed = seed;
    // Left, up and right take the robot from (2, 2) to (3, 2), (3, 1) and (2, 1), where it faces
    // -x and this treasure at (1, 1) is ahead for Do.
    setup.treasures = {{1, 1}};
    test::LevelFixture level(setup);
    TreasureCount count;  // listens in the level's runtime
    // Left, then up: the treasure lies ahead after the second step.
    level.Program({T::GoLeft, T::GoUp, T::GoRight, T::Do});
    level.PressPlay();
    ASSERT_TRUE(level.RunToEnd()) << "seed " << seed;
    level.run().RunSeconds(1);  // the jump onto the treasure's tile
    ends.push_back(level.RobotCell());
    EXPECT_EQ(count.raised, 1) << "seed " << seed;
    EXPECT_TRUE(level.level().AllTreasuresCollected()) << "seed " << seed;
  }
  for (const auto& end : ends) EXPECT_TRUE(engine::ApproxEqual(end, ends.front()));
}

/// The copy that Search sends flying: the tile that is flying and held by no slot.
game::Instruction* FlyingCopy(test::LevelFixture& level) {
  // A tile lying in a panel has a slot and is passed over. The first match is returned, or null
  // when nothing flies, so callers assert before using it.
  for (game::Instruction* tile : level.runtime().FindObjectsOfType<game::Instruction>())
    if (!tile->GetSlot() && tile->animateInstruction) return tile;
  return nullptr;
}

TEST(Run, TheFlyingCopyStartsWhereItsTileIsAndKeepsItsSize) {
  test::LevelFixture level;
  level.Program({T::GoUp});
  // Measured before play and kept by value, so the run cannot change what the copy is compared
  // with.
  const engine::Rect tile =
      level.program().GetInstruction(0)->object().GetComponent<engine::RectTransform>()->WorldRect();
  level.PressPlay();
  level.run().Step(1);
  game::Instruction* copy = FlyingCopy(level);
  ASSERT_NE(copy, nullptr);
  const engine::Rect flying = copy->object().GetComponent<engine::RectTransform>()->WorldRect();
  EXPECT_NEAR(flying.size().x, tile.size().x, 0.01f) << "not stretched over the screen";
  EXPECT_NEAR(flying.size().y, tile.size().y, 0.01f);
  EXPECT_LT(engine::Distance(copy->object().position(), level.program().slots[0]->object().position()),
            60.0f)
      << "one frame into its flight it is still near its slot";
}

TEST(Run, ATileTakenOutWhileItsCopyFliesDoesNotStallTheRun) {
  test::LevelSetup setup;
  setup.treasures = {{4, 4}};
  test::LevelFixture level(setup);
  level.Program({T::GoUp, T::GoLeft, T::GoLeft});
  level.PressPlay();
  level.run().Step(15);  // the copy of GoUp is half-way
  level.Tap(level.program().GetInstruction(0)->object());
  // Removing GoUp shifts the others up: GoLeft, GoLeft in slots 0 and 1. The run goes on with slot
  // 1, so one GoLeft moves x from 2 to 3, and z staying 2 shows the removed GoUp never moved the
  // robot.
  ASSERT_EQ(level.Contents(level.program())[0], T::GoLeft);
  ASSERT_TRUE(level.RunToEnd(10));
  // The program read on from where it was: the GoLeft that moved up into slot 0 was passed.
  EXPECT_TRUE(engine::ApproxEqual(level.RobotCell(), {3, 0.5f, 2}));
}

}  // namespace
