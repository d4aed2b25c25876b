// Instruction tiles: taps that place and remove tiles, copies, greying out and the flight.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/ui/image.h"
#include "interpreter/errors.h"
#include "level_fixture.h"

using game::InstructionType;
using game::PanelType;
using T = InstructionType;

namespace {

struct Tiles : ::testing::Test {
  test::LevelFixture level;
  game::LogicManager& logic = level.logic();
  std::vector<T> None(std::size_t n) { return std::vector<T>(n, T::None); }
  // Looks the slot up anew on each call. After a tap this gives the copy, so a test that follows
  // the tapped tile must keep its own reference.
  game::Instruction& PaletteTile(int pos) { return *level.palette().GetInstruction(pos); }
  engine::AudioSource& InstructionSound() { return *game::SoundMtg::instance->instructionSource; }
};

TEST_F(Tiles, TappingAPaletteTileMovesItAndLeavesACopy) {
  level.Program({T::GoLeft});
  // Taken before the tap, because the tile itself moves to the program and slot 0 then holds
  // another one.
  game::Instruction& tapped = PaletteTile(0);  // GoUp
  level.Tap(tapped.object());
  EXPECT_EQ(level.Contents(level.program()),
            (std::vector<T>{T::GoLeft, T::GoUp, T::None, T::None, T::None, T::None}));
  EXPECT_EQ(level.program().GetInstruction(1), &tapped);
  EXPECT_EQ(tapped.curentPanelType, PanelType::Execution);
  game::Instruction* copy = level.palette().GetInstruction(0);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, &tapped);
  EXPECT_EQ(copy->instructionType, T::GoUp);
  EXPECT_EQ(copy->curentPanelType, PanelType::Instruction);
  EXPECT_EQ(logic.NoOfSteps(), 2);
  EXPECT_TRUE(InstructionSound().isPlaying());
}

TEST_F(Tiles, TheFunctionPanelAsTargetTakesTheTileWithoutCountingIt) {
  level.function().ActivatePanel(game::PanelSubType::None);
  level.Tap(PaletteTile(1).object());  // GoRight
  // The tile arrives in the function panel, yet the step count stays at 0, since steps are counted
  // for the execution panel alone.
  EXPECT_EQ(level.Contents(level.function())[0], T::GoRight);
  EXPECT_EQ(logic.NoOfSteps(), 0);
}

TEST_F(Tiles, AFullTargetChangesNothing) {
  level.Program({T::GoUp, T::GoUp, T::GoUp, T::GoUp, T::GoUp, T::GoUp});
  // An equal count afterwards shows that no copy was made for a tile that had nowhere to go.
  const std::size_t before = level.runtime().FindObjectsOfType<game::Instruction>().size();
  level.Tap(PaletteTile(3).object());
  EXPECT_EQ(level.runtime().FindObjectsOfType<game::Instruction>().size(), before);
  EXPECT_EQ(logic.NoOfSteps(), 6);
  EXPECT_EQ(PaletteTile(3).curentPanelType, PanelType::Instruction);
}

TEST_F(Tiles, AFunctionTileOpensItsEmptyPanelForTheNextTaps) {
  level.Tap(PaletteTile(5).object());  // Function1
  EXPECT_EQ(level.Contents(level.program())[0], T::Function1);
  EXPECT_TRUE(level.function().object().activeSelf());
  EXPECT_EQ(logic.activePanelType, PanelType::Function);
  level.Tap(PaletteTile(0).object());  // GoUp goes into the function panel now
  EXPECT_EQ(level.Contents(level.function())[0], T::GoUp);
  // Function1 in the program is the one step; the GoUp inside the function panel adds none.
  EXPECT_EQ(logic.NoOfSteps(), 1);
}

TEST_F(Tiles, TappingAPlacedTileRemovesItAndClosesTheGap) {
  level.Program({T::GoUp, T::GoDown, T::GoLeft});
  // A Ref turns empty when its object is destroyed, so it can be tested after the tap, when a
  // plain reference would dangle.
  engine::Ref<engine::SceneObject> removed(level.program().GetInstruction(1)->object());
  level.Tap(*removed);
  EXPECT_EQ(level.Contents(level.program()),
            (std::vector<T>{T::GoUp, T::GoLeft, T::None, T::None, T::None, T::None}));
  EXPECT_EQ(logic.NoOfSteps(), 2);
  EXPECT_FALSE(removed);
}

TEST_F(Tiles, TapsAreIgnoredWhileTheExitWindowIsShown) {
  level.Program({T::GoUp});
  game::LevelButtonMgt& buttons = *level.runtime().FindObjectOfType<game::LevelButtonMgt>();
  buttons.exitWindow->SetActive(true);
  level.Tap(PaletteTile(0).object());
  // The count stays at the one tile placed at the start.
  EXPECT_EQ(logic.NoOfSteps(), 1);
  EXPECT_EQ(level.Contents(level.program())[1], T::None);
}

TEST_F(Tiles, ACopyIsNamedAfterItsSourceAndLiesInItsSlot) {
  game::Instruction& source = PaletteTile(2);
  game::Instruction& copy = source.CreateNewInstructionDuplicate();
  // The number in the name is the id of the source, not of the copy.
  EXPECT_EQ(copy.object().name, "Instruction" + std::to_string(source.id().index));
  EXPECT_EQ(copy.GetSlot(), source.GetSlot());
  EXPECT_EQ(copy.curentPanelType, source.curentPanelType);
  EXPECT_EQ(copy.instructionType, source.instructionType);

  // The second argument becomes the alpha of the tile's image, which greys it out.
  source.SetInstructionEnabled(false, 0.3f);
  EXPECT_FALSE(source.instructionEnabled);
  EXPECT_FLOAT_EQ(source.object().GetComponent<engine::Image>()->color.a, 0.3f);
}

TEST_F(Tiles, AFlyingTileArrivesAfterHalfASecondAndMovesIntoTheRobotsCanvas) {
  game::Instruction& tile = PaletteTile(0);
  tile.StartAnimation({960, 540, 0});
  EXPECT_FALSE(tile.instructionEnabled);
  // The flight takes 30 steps, half a second at 60 steps a second. After 29 the tile must still be
  // on its way, and the next step brings it in.
  level.run().Step(29);
  EXPECT_FALSE(tile.TargetPositionAchived());
  level.run().Step(1);
  EXPECT_TRUE(tile.TargetPositionAchived());
  // Arrival and clean-up are separate: the tile reports that it has arrived first, and one step
  // later the animation ends and the tile becomes a child of the robot's object.
  level.run().Step(1);
  EXPECT_FALSE(tile.animateInstruction);
  EXPECT_TRUE(tile.object().IsChildOf(level.robot().object()));
  level.run().Step(5);
  EXPECT_TRUE(tile.TargetPositionAchived()) << "it stays arrived";
}

TEST(TileTemplate, ATileWithoutTypeIsRejected) {
  test::LevelFixture level;
  engine::SceneObject& bad = level.runtime().CreateObject("bad");
  // Adding the component must not throw, as this is outside the try block; the missing type is
  // noticed only in the first step.
  bad.AddComponent<game::Instruction>();
  try {
    level.run().Step(1);
    // Reached only if the step accepts the tile, which would otherwise let the test pass without
    // any check.
    FAIL() << "no throw";
  } catch (const game::GeneralError& e) {
    EXPECT_STREQ(e.what(), "Instruction Type is none. Please correct it");
  }
}

}  // namespace
