// The robot: targets and facings, arrival, the ground and the item ahead.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "level_fixture.h"

using game::InstructionType;
using T = InstructionType;

namespace {

// The tests hand tiles straight to the robot, so apart from the time-out test no program runs.
struct Robot : ::testing::Test {
  test::LevelFixture level;
  // Bound to an object inside the level, so it has to be declared after it.
  game::Player& robot = level.robot();
  game::Instruction& Tile(T type) { return level.Place(level.program(), type, 0); }
};

TEST_F(Robot, MovementTilesGiveATargetOneTileAwayAndAFacing) {
  // Up on the panel is towards negative z and left is towards positive x. The yaw is compared
  // exactly, so a turn of -180 may not be replaced by the equal turn of 180.
  const struct {
    T type;
    engine::Vec3 step;
    float yaw;
  } cases[] = {{T::GoUp, {0, 0, -1}, -180}, {T::GoRight, {-1, 0, 0}, -90},
               {T::GoDown, {0, 0, 1}, 0}, {T::GoLeft, {1, 0, 0}, 90}};
  for (const auto& c : cases) {
    test::LevelFixture fresh;
    game::Player& r = fresh.robot();
    const engine::Vec3 start = r.object().position();
    r.SetNextPosition(&fresh.Place(fresh.program(), c.type, 0));
    EXPECT_TRUE(r.moveInProgress);
    EXPECT_TRUE(engine::ApproxEqual(r.nextPosition, start + c.step));
    EXPECT_EQ(r.nextRotation.y, c.yaw);
  }
  // Tiles that do not move the robot, and a null tile, leave it without a move in progress.
  for (T other : {T::Do, T::WaitUntil, T::Function1, T::If1}) {
    robot.SetNextPosition(&Tile(other));
    EXPECT_FALSE(robot.moveInProgress);
  }
  robot.SetNextPosition(nullptr);
  EXPECT_FALSE(robot.moveInProgress);
  EXPECT_FALSE(robot.TargetPositionAchieved()) << "no move: not arrived, even on the target";
}

TEST_F(Robot, ArrivalSnapsExactlyOntoTheTargetAndItsFacing) {
  robot.SetNextPosition(&Tile(T::GoLeft));
  ASSERT_TRUE(level.run().RunUntil([&] { return !robot.moveInProgress; }, 120));
  // The position is compared exactly: from x = 2 one tile to the left must end on 3, with no
  // remainder of the last frame's movement.
  EXPECT_EQ(robot.object().position(), (engine::Vec3{3, 0.5f, 2}));
  EXPECT_TRUE(engine::ApproxEqual(robot.object().rotation(), engine::Quat::Euler(0, 90, 0), 1e-6f));
}

// A second target replaces the first even in mid-move. It is one tile from the current place, not
// from a tile centre, so a robot redirected halfway stays off the grid.
TEST_F(Robot, NewTargetCountsFromWhereTheRobotStands) {
  robot.SetNextPosition(&Tile(T::GoLeft));
  level.run().Step(10);
  const engine::Vec3 halfway = robot.object().position();
  robot.SetNextPosition(&Tile(T::GoDown));
  EXPECT_TRUE(engine::ApproxEqual(robot.nextPosition, halfway + engine::Vec3{0, 0, 1}));
}

TEST_F(Robot, StoppingHalfwayKeepsThePlaceAndSnapsTheFacing) {
  robot.SetNextPosition(&Tile(T::GoUp));
  level.run().Step(10);
  const engine::Vec3 stop = robot.object().position();
  robot.SetTargetPositionAchieved();
  // The stop takes effect in the robot's next frame, which turns it to the full -180 degrees but
  // leaves its position alone.
  level.run().Step(1);
  EXPECT_FALSE(robot.moveInProgress);
  EXPECT_TRUE(engine::ApproxEqual(robot.object().position(), stop));
  EXPECT_TRUE(engine::ApproxEqual(robot.object().rotation(), engine::Quat::Euler(0, -180, 0), 1e-6f));
}

TEST_F(Robot, ASlowRobotIsStoppedByTheOneSecondTimeOut) {
  // At half a unit per second one tile would take two seconds, so the time-out comes first: from z
  // = 2 the robot gets to about 1.5.
  robot.movementSpeed = 0.5f;
  level.Program({T::GoUp});
  level.PressPlay();
  // Waiting for the move to begin comes first, because the wait for its end would otherwise be
  // satisfied before it started.
  ASSERT_TRUE(level.run().RunUntil([&] { return level.InState<game::Move>(); }, 120));
  ASSERT_TRUE(level.run().RunUntil([&] { return !level.InState<game::Move>(); }, 120));
  level.run().Step(2);
  EXPECT_NEAR(robot.object().position().z, 1.5f, 0.05f) << "half a tile in one second";
  EXPECT_FALSE(robot.moveInProgress);
}

TEST_F(Robot, LooksAheadForItems) {
  EXPECT_TRUE(robot.IsGrounded());
  game::SpecialItem* ahead = robot.TryTriggerSpecialItem();  // the treasure lies on (2, 3)
  ASSERT_NE(ahead, nullptr);
  EXPECT_TRUE(robot.specialItemAnimationInProgress());
  robot.StopProcessingSpecialItem();
  EXPECT_FALSE(robot.specialItemAnimationInProgress());

  // Turned by 90 degrees the robot faces (3, 2) instead of (2, 3). A search without a result must
  // also clear the item remembered from the last one.
  robot.object().SetRotation(engine::Quat::Euler(0, 90, 0));  // a plain floor tile ahead
  EXPECT_EQ(robot.TryTriggerSpecialItem(), nullptr);
  EXPECT_FALSE(robot.lastSpecialItem);
}

TEST_F(Robot, EffectSoundsSwitchedOffKeepTheRobotQuiet) {
  auto* source = robot.object().GetComponent<engine::AudioSource>();
  robot.PlaySound(robot.walkSound, true);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(source->loop());
  // The argument true means muted: after it PlaySound no longer starts the source.
  game::SettingsMtg::instance->UpdateEfxSound(true);
  robot.StopPlaySound();
  EXPECT_FALSE(source->isPlaying());
  // The loop flag is cleared together with the sound, or a later single sound could repeat.
  EXPECT_FALSE(source->loop());
  robot.PlaySound(robot.happySound);
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
