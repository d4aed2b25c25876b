// Board items: cups walked into or used, stairs, reusable objects and hazards.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "world/interactive_object.h"
#include "world/stairs.h"
#include "world_level.h"

using game::InstructionType;
using T = InstructionType;

namespace {

// Counts the cup events for as long as it lives. The callback captures this, so the destructor has
// to remove it. Create it after the fixture, which also makes it go away before the level does.
struct CupPickUps {
  engine::NotificationToken token;
  int raised = 0;
  CupPickUps() { token = game::Cup::OnCupPickUp.Add([this] { ++raised; }); }
  ~CupPickUps() { game::Cup::OnCupPickUp.Remove(token); }
};

test::LevelSetup CupLevel() {
  test::LevelSetup setup;
  // A setup's own treasure lies on the tile ahead of the robot, where the cup has to go.
  setup.treasures = {{0, 0}};  // out of the way
  // The last argument is the length of the use in seconds, which the held-frames check below
  // relies on.
  test::AddCup(setup, {2, 3}, 1.0f);  // on the tile ahead of the robot
  test::AddHud(setup);
  test::ConfigureLevel(setup, [](game::LevelManager& level) { level.totalNoOfCups = 1; });
  return setup;
}

// The item must have a BoxCollider, as the result of the lookup is dereferenced unchecked.
engine::BoxCollider& BoxOf(engine::Component& item) { return *item.object().GetComponent<engine::BoxCollider>(); }

TEST(Cup, WalkedIntoHoldsTheRobotUntilItsAnimationEndsAndCountsOnce) {
  test::LevelFixture level(CupLevel());
  CupPickUps pickUps;  // listens in the level's runtime
  game::Cup& cup = test::Find<game::Cup>(level);
  // The item destroys itself later, which leaves the plain reference `cup` dangling. This Ref
  // turns false instead and can be tested safely after that.
  engine::Ref<engine::SceneObject> cupObject(cup.object());
  level.Program({T::GoDown});
  level.PressPlay();
  // Contact alone starts the pickup here, as the program holds no Do. From then on the box is off,
  // and the robot is held from its next instruction but not from finishing its step.
  ASSERT_TRUE(level.run().RunUntil([&] { return cup.triggerPickUpInProgress; }, 120));
  EXPECT_TRUE(level.robot().waitForAnimationToFinish);
  EXPECT_FALSE(BoxOf(cup).enabled());
  EXPECT_TRUE(level.robot().moveInProgress) << "the contact comes in the middle of the step";

  // Starts at 1 because the frame that brought the contact already counts. At 60 frames a second,
  // a one-second use takes about 60 frames. The limit of 300 ends the loop if the robot is never
  // released.
  int heldFrames = 1;
  while (level.robot().waitForAnimationToFinish && heldFrames < 300) {
    level.run().Step(1);
    ++heldFrames;
  }
  EXPECT_NEAR(heldFrames, 60, 2) << "held for the cup's one-second use";
  EXPECT_TRUE(engine::ApproxEqual(level.RobotCell(), {2, 0.5f, 3})) << "the step was finished meanwhile";
  EXPECT_EQ(pickUps.raised, 1);
  EXPECT_EQ(level.level().noOfCupCollected, 1);
  EXPECT_EQ(test::FindHud(level).cups->text, "1/1");

  // A second contact while the cup is still there does nothing.
  cup.OnContact(level.robot().object());
  EXPECT_FALSE(level.robot().waitForAnimationToFinish);
  EXPECT_EQ(pickUps.raised, 1);

  ASSERT_TRUE(level.RunToEnd());
  // 1.9 s and then 2.1 s lie on either side of the two-second delay. The frames spent in RunToEnd
  // are added to both, so the run has to end within a few frames of the pickup.
  level.run().RunSeconds(1.9f);
  EXPECT_TRUE(cupObject) << "still there just before 2 s after its use";
  level.run().RunSeconds(0.2f);
  EXPECT_FALSE(cupObject);
  EXPECT_EQ(level.level().noOfCupCollected, 1);
}

TEST(Cup, TakenWithADoFromTheTileInFrontIsNotCounted) {
  test::LevelFixture level(CupLevel());
  CupPickUps pickUps;  // listens in the level's runtime
  game::Cup& cup = test::Find<game::Cup>(level);
  engine::Ref<engine::SceneObject> cupObject(cup.object());
  level.Program({T::Do});
  level.PressPlay();
  bool everHeld = false;
  // The condition also serves as a probe: it is evaluated as the frames go by and remembers a hold
  // that would be over by the time the run ends.
  ASSERT_TRUE(level.run().RunUntil(
      [&] {
        everHeld = everHeld || level.robot().waitForAnimationToFinish;
        return level.InState<game::WinLost>();
      },
      600));
  EXPECT_TRUE(cup.AnimationFinished()) << "the look-ahead ray found the cup's trigger box";
  EXPECT_FALSE(cup.triggerPickUpInProgress);
  EXPECT_FALSE(everHeld);
  // The run is decided before the jump has landed, so the position is checked a second later.
  level.run().RunSeconds(1);
  EXPECT_TRUE(engine::ApproxEqual(level.RobotCell(), {2, 0.5f, 3})) << "jumped onto the cup's tile";
  EXPECT_EQ(pickUps.raised, 0);
  EXPECT_EQ(level.level().noOfCupCollected, 0);
  EXPECT_EQ(test::FindHud(level).cups->text, "0/1");
  // With the second above this makes 2.2 s, past the delay after which a used cup disappears.
  level.run().RunSeconds(1.2f);
  EXPECT_FALSE(cupObject);
}

TEST(Cup, IgnoresOtherObjectsAndNeverHoldsTheRobotWhenItMayNotPlay) {
  test::LevelFixture level(CupLevel());
  game::Cup& cup = test::Find<game::Cup>(level);
  engine::SceneObject& stranger = level.runtime().CreateObject("Ball");
  cup.OnContact(stranger);
  EXPECT_FALSE(cup.triggerPickUpInProgress);
  EXPECT_TRUE(BoxOf(cup).enabled());

  cup.doNotAllowTriggerUseAnimation = true;
  // The robot is released by the end of the use animation. A refused use has no end, so the cup
  // must refuse before it sets the hold, or the program would stand still for good.
  cup.OnContact(level.robot().object());
  EXPECT_FALSE(cup.triggerPickUpInProgress);
  EXPECT_FALSE(level.robot().waitForAnimationToFinish) << "its use would never end";
  EXPECT_TRUE(BoxOf(cup).enabled());
}

TEST(SpecialItem, UseIsRefusedWhenNotAllowedAndWakesADisabledAnimator) {
  test::LevelSetup setup;
  setup.treasures = {{0, 0}};
  test::AddStairs(setup, {2, 3});
  test::LevelFixture level(setup);
  game::Stairs& stairs = test::Find<game::Stairs>(level);
  auto& animator = *stairs.object().GetComponent<engine::Animator>();

  stairs.doNotAllowTriggerUseAnimation = true;
  // Set to true beforehand so that a refused use can be told from an accepted one: the accepted
  // one below resets it to false.
  stairs.SetAnimationFinished(true);
  stairs.TriggerUseAnimation();
  EXPECT_FALSE(animator.IsTriggerSet("Use"));
  EXPECT_TRUE(stairs.AnimationFinished());
  EXPECT_TRUE(BoxOf(stairs).enabled());

  stairs.doNotAllowTriggerUseAnimation = false;
  animator.SetEnabled(false);
  // No frame is stepped before the checks, so the trigger is still pending and has not been
  // consumed by the animator.
  stairs.TriggerUseAnimation();
  EXPECT_TRUE(animator.enabled());
  EXPECT_TRUE(animator.IsTriggerSet("Use"));
  EXPECT_FALSE(stairs.AnimationFinished());
  EXPECT_FALSE(BoxOf(stairs).enabled());
}

TEST(SpecialItem, StairsStayOffWhileAnInteractiveObjectCanBeUsedAgain) {
  {
    test::LevelSetup setup;
    setup.treasures = {{0, 0}};
    test::AddStairs(setup, {2, 3});
    test::LevelFixture level(setup);
    level.Program({T::Do});
    level.PressPlay();
    ASSERT_TRUE(level.RunToEnd());
    game::Stairs& stairs = test::Find<game::Stairs>(level);
    EXPECT_TRUE(stairs.AnimationFinished());
    // Stairs can be used once: their box is still off after the run, whereas the lever below gets
    // its box back.
    EXPECT_FALSE(BoxOf(stairs).enabled());
    // This is the tile the robot started on. A Do on a cup or a treasure ends with a jump onto the
    // item's tile, but one on stairs does not.
    EXPECT_TRUE(engine::ApproxEqual(level.RobotCell(), {2, 0.5f, 2})) << "no jump";
  }
  test::LevelSetup setup;
  setup.treasures = {{0, 0}};
  test::AddInteractiveObject(setup, {2, 3});
  test::LevelFixture level(setup);
  game::InteractiveObject& lever = test::Find<game::InteractiveObject>(level);
  level.Program({T::Do, T::Do});
  level.PressPlay();
  // Waiting for the state to be entered and then left separates the two uses. The box is off
  // inside the state and on again once it is left, which is what lets the second Do find the
  // lever.
  for (int use = 1; use <= 2; ++use) {
    ASSERT_TRUE(level.run().RunUntil([&] { return level.InState<game::DoTresure>(); }, 200)) << "use " << use;
    EXPECT_FALSE(BoxOf(lever).enabled()) << "use " << use << " started";
    EXPECT_EQ(level.logic().currentInstruction->instructionType, T::Do);
    ASSERT_TRUE(level.run().RunUntil([&] { return !level.InState<game::DoTresure>(); }, 300));
    EXPECT_TRUE(BoxOf(lever).enabled()) << "use " << use << " ended";
    EXPECT_TRUE(lever.AnimationFinished());
  }
  EXPECT_TRUE(level.RunToEnd());
}

TEST(Hazard, TouchedInTheMiddleOfAStepStopsTheRobotThereAndEndsTheRun) {
  engine::ScopedLogCapture log;
  test::LevelSetup setup;
  test::AddHazard(setup, {2, 1});
  test::LevelFixture level(setup);

  // Anything but the robot touching it changes nothing.
  engine::SceneObject& block = level.runtime().CreateObject("Block");
  // The block sits on the hazard's own tile and gets two frames to be noticed. It is destroyed
  // afterwards so that it cannot get in the robot's way.
  block.SetPosition({2, 0.5f, 1});
  block.AddComponent<engine::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
  level.run().Step(2);
  EXPECT_FALSE(level.logic().levelIsOver);
  level.runtime().Destroy(block);

  // The robot starts at z = 2 and going up lowers z, so the first step leads onto the hazard at z
  // = 1. The second instruction is there to show that the program does not go on.
  level.Program({T::GoUp, T::GoUp});
  level.PressPlay();
  ASSERT_TRUE(level.run().RunUntil([&] { return level.logic().levelIsOver; }, 200));
  const float stopZ = level.RobotCell().z;
  // A z strictly between 1 and 2 means that the robot was caught between two tiles, neither at its
  // start nor at its goal.
  EXPECT_GT(stopZ, 1.0f);
  EXPECT_LT(stopZ, 2.0f);
  // Touching the hazard only sets levelIsOver. The change to the end state follows one frame
  // later.
  level.run().Step(1);
  EXPECT_TRUE(level.InState<game::WinLost>()) << "at the next tick";
  level.run().RunSeconds(2);
  EXPECT_FLOAT_EQ(level.RobotCell().z, stopZ) << "stopped where it touched the hazard";
  EXPECT_EQ(level.logic().currentExecutionPanelSlotNo, 0) << "the second step is never fetched";
  EXPECT_TRUE(log.Contains("YOU LOST!")) << "the treasure was not collected";
}

}  // namespace
