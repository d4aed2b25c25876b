// The program the robot runs is the one the child sees: an edit never leaves two tiles in one
// slot, never puts a tile where it cannot be seen, and never leaves a gap in a panel.
#include <gtest/gtest.h>

#include "editor_ui.h"

using game::InstructionType;
using game::PanelSubType;
using game::PanelType;
using T = InstructionType;

namespace {

/// Every slot of the level, hidden panels included, holds at most one tile.
void ExpectOneTilePerSlot(test::LevelFixture& level) {
  for (const game::Slot* slot : level.runtime().FindObjectsOfType<game::Slot>(true)) {
    int tiles = 0;
    for (std::size_t i = 0; i < slot->object().childCount(); ++i) {
      const engine::SceneObject& child = *slot->object().GetChild(i);
      if (child.activeSelf() && child.GetComponent<game::Instruction>()) ++tiles;
    }
    EXPECT_LE(tiles, 1) << slot->object().parent()->parent()->name << "/" << slot->object().name;
  }
}

std::vector<T> TrueHalf(const game::Panel& ifPanel) {
  std::vector<T> out;
  for (const auto& slot : ifPanel.slotsIfTrue) {
    const game::Instruction* tile = slot->GetInstruction();
    out.push_back(tile ? tile->instructionType : T::None);
  }
  return out;
}

constexpr std::size_t kFunctionSlot = 4;

TEST(HiddenEditingTarget, AfterASwapButtonTheTapGoesToThePanelThatIsShown) {
  test::EditorUi ui;
  test::LevelSetup setup;
  setup.palette = {T::GoUp, T::GoRight, T::GoDown, T::GoLeft, T::Function1, T::If1};
  test::LevelFixture level(test::EditorSetup(ui, setup));
  game::LogicManager& logic = level.logic();
  level.Place(level.function(), T::GoUp, 0);
  level.ifPanel().activePanelSubType = PanelSubType::True;
  level.Place(level.ifPanel(), T::GoDown, 0);
  logic.ShowIfPanel(false);
  level.run().Step(1);
  level.Tap(*ui.ifTrueTouch);
  ASSERT_EQ(logic.activePanelType, PanelType::If);

  // The swap button on the Function1 tile: the function panel comes to the front; it holds a
  // tile, so the hidden IF panel stays the editing target.
  level.palette().slots[kFunctionSlot]->OpenSpecialPanel();
  level.run().Step(1);
  ASSERT_FALSE(level.ifPanel().object().activeSelf());

  level.Tap(level.palette().GetInstruction(3)->object());  // GoLeft
  ExpectOneTilePerSlot(level);
  EXPECT_EQ(level.Contents(level.function()),
            (std::vector<T>{T::GoUp, T::GoLeft, T::None, T::None, T::None, T::None}));
  EXPECT_EQ(logic.activePanelType, PanelType::Function) << "the target moved to where the tile went";
  EXPECT_EQ(ui.functionTitle->sprite, test::EditorUi::ActiveTitle("Function"));
  EXPECT_EQ(ui.ifTitle->sprite, test::EditorUi::DefaultTitle("If"));

  level.ifPanel().activePanelSubType = PanelSubType::True;
  logic.ShowIfPanel(false);
  level.run().Step(1);
  EXPECT_EQ(TrueHalf(level.ifPanel()), (std::vector<T>{T::GoDown, T::None, T::None, T::None, T::None, T::None}));
}

TEST(HiddenEditingTarget, DuringARunInTheIfPanelTheTapGoesToTheBranchBeingRead) {
  test::EditorUi ui;
  test::LevelSetup setup;
  setup.treasures = {{0, 0}};  // out of the way
  test::LevelFixture level(test::EditorSetup(ui, setup));
  game::LogicManager& logic = level.logic();
  level.Tap(*ui.functionTouch);  // the child edits the function panel
  ASSERT_EQ(logic.activePanelType, PanelType::Function);
  level.Place(level.function(), T::GoUp, 0);
  level.Program({T::If1});
  for (int pos = 0; T t : {T::GoRight, T::GoLeft, T::GoRight, T::GoLeft}) level.Place(level.ifPanel(), t, pos++);

  level.PressPlay();
  ASSERT_TRUE(level.run().RunUntil([&] { return level.ifPanel().object().activeSelf(); }, 120));
  ASSERT_FALSE(level.function().object().activeSelf()) << "the run shows the IF panel in its place";

  level.Tap(level.palette().GetInstruction(2)->object());  // GoDown
  ExpectOneTilePerSlot(level);
  EXPECT_EQ(level.Contents(level.ifPanel()),
            (std::vector<T>{T::GoRight, T::GoLeft, T::GoRight, T::GoLeft, T::GoDown, T::None}));
  EXPECT_EQ(logic.activePanelType, PanelType::If);
  EXPECT_EQ(level.ifPanel().activePanelSubType, PanelSubType::False) << "the branch being read stays";
  EXPECT_TRUE(ui.falseHighlight->enabled());

  ASSERT_TRUE(level.RunToEnd());
  EXPECT_TRUE(engine::ApproxEqual(level.RobotCell(), {2, 0.5f, 3})) << "the robot ran the tile the child saw";
}

TEST(IfPanelGap, RemovingATileOfTheHalfThatIsNotSelectedClosesTheGap) {
  test::EditorUi ui;
  test::LevelFixture level(test::EditorSetup(ui));
  game::Panel& ifPanel = level.ifPanel();
  level.logic().ShowIfPanel(false);
  level.run().Step(1);
  ifPanel.activePanelSubType = PanelSubType::True;
  for (int pos = 0; T t : {T::GoUp, T::GoDown, T::GoLeft}) level.Place(ifPanel, t, pos++);
  level.Place(level.ifPanel(), T::Do, 3);
  level.Tap(*ui.ifFalseTouch);  // the False half is selected
  ASSERT_EQ(ifPanel.activePanelSubType, PanelSubType::False);

  engine::Ref<engine::SceneObject> removed(ifPanel.slotsIfTrue[0]->GetInstruction()->object());
  level.Tap(*removed);
  EXPECT_FALSE(removed);
  EXPECT_EQ(TrueHalf(ifPanel), (std::vector<T>{T::GoDown, T::GoLeft, T::Do, T::None, T::None, T::None}));
  EXPECT_EQ(ifPanel.activePanelSubType, PanelSubType::False) << "the selection is the child's";
  EXPECT_EQ(level.logic().NoOfSteps(), 0);
  ExpectOneTilePerSlot(level);
}

}  // namespace
