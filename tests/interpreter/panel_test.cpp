// Panels and slots: reading positions, free and busy slots, and the gap operations.
#include <gtest/gtest.h>

#include "level_fixture.h"

using game::InstructionType;
using game::PanelSubType;
using T = InstructionType;

namespace {

struct Panels : ::testing::Test {
  test::LevelFixture level;
  // Does not show the panel, so a test that fills the function or IF panel has to activate it
  // first. None skips a position.
  void Fill(game::Panel& panel, std::initializer_list<T> tiles) {
    int pos = 0;
    for (T t : tiles) {
      if (t != T::None) level.Place(panel, t, pos);
      ++pos;
    }
  }
  // The engine removes a destroyed tile at the end of the frame.
  void EndFrame() { level.run().Step(1); }
};

TEST(PanelGaps, RemovingATileClosesTheGap) {
  // In the second case a hole already exists at position 3. Removing position 1 closes both holes,
  // so Do travels from 4 to 2 while GoLeft moves from 2 to 1. In the third case the last tile goes
  // and nothing has to move.
  const struct {
    std::vector<T> before;
    int removed;
    std::vector<T> after;
  } cases[] = {
      {{T::GoUp, T::GoDown, T::GoLeft, T::GoRight, T::None, T::None}, 1,
       {T::GoUp, T::GoLeft, T::GoRight, T::None, T::None, T::None}},
      {{T::GoUp, T::GoDown, T::GoLeft, T::None, T::Do, T::None}, 1,
       {T::GoUp, T::GoLeft, T::Do, T::None, T::None, T::None}},
      {{T::GoUp, T::GoDown, T::GoLeft, T::GoRight, T::Do, T::GoUp}, 5,
       {T::GoUp, T::GoDown, T::GoLeft, T::GoRight, T::Do, T::None}},
  };
  for (const auto& c : cases) {
    // A level for each case, so tiles of one row cannot remain in the next.
    test::LevelFixture fresh;
    game::Panel& program = fresh.program();
    int pos = 0;
    for (T t : c.before) {
      if (t != T::None) fresh.Place(program, t, pos);
      ++pos;
    }
    game::Instruction* removed = program.GetInstruction(c.removed);
    game::Slot* slot = removed->GetSlot();
    // The gap is closed while the removed tile still exists, because its slot tells the panel
    // where to start. Hiding and destroying the tile come afterwards, and the frame that follows
    // completes the removal.
    program.MoveInstructionsAfterDelete(slot);
    removed->object().SetActive(false);
    fresh.runtime().Destroy(removed->object());
    fresh.run().Step(1);
    EXPECT_EQ(fresh.Contents(program), c.after) << "removing position " << c.removed;
  }
}

TEST_F(Panels, MakingAGapPushesTilesOnAndAFullHalfLosesItsLast) {
  game::Panel& program = level.program();
  Fill(program, {T::GoUp, T::GoDown, T::GoLeft, T::GoRight, T::Do, T::WaitUntil});
  // Taken before the gap is made, since afterwards position 5 holds another tile.
  engine::Ref<engine::SceneObject> last(program.GetInstruction(5)->object());
  // With all six positions taken, a gap at 1 moves positions 1 to 4 on to 2 to 5, and WaitUntil
  // has no place left.
  program.ReorganizePanelToMakeGap(program.slots[1].get());
  EndFrame();
  EXPECT_EQ(level.Contents(program),
            (std::vector<T>{T::GoUp, T::None, T::GoDown, T::GoLeft, T::GoRight, T::Do}));
  EXPECT_FALSE(last) << "the last tile of a full half is destroyed";

  // A gap at an empty slot followed by empty slots moves nothing.
  game::Panel& function = level.function();
  level.function().object().SetActive(true);
  Fill(function, {T::GoUp});
  function.ReorganizePanelToMakeGap(function.slots[2].get());
  EXPECT_EQ(level.Contents(function), (std::vector<T>{T::GoUp, T::None, T::None, T::None, T::None, T::None}));
}

// Packing keeps the order of the tiles: GoUp and GoDown go from 1 and 3 to 0 and 1, and Do goes
// from 2 to 0. The call is made once with the True half selected, yet the False half is packed as
// well.
TEST_F(Panels, ReorganizeFullPanelPacksBothHalvesOfTheIfPanel) {
  game::Panel& ifPanel = level.ifPanel();
  ifPanel.object().SetActive(true);
  ifPanel.activePanelSubType = PanelSubType::False;
  Fill(ifPanel, {T::None, T::GoUp, T::None, T::GoDown});
  ifPanel.activePanelSubType = PanelSubType::True;
  Fill(ifPanel, {T::None, T::None, T::Do});
  ifPanel.ReorganizeFullPanel();
  EXPECT_EQ(level.Contents(ifPanel), (std::vector<T>{T::Do, T::None, T::None, T::None, T::None, T::None}));
  // Contents shows only the selected half, so the other one is selected to be read.
  ifPanel.activePanelSubType = PanelSubType::False;
  EXPECT_EQ(level.Contents(ifPanel),
            (std::vector<T>{T::GoUp, T::GoDown, T::None, T::None, T::None, T::None}));
}

// The IF panel keeps its True half in slotsIfTrue and its False half in slots. The selection None
// works on slots too, just like False.
TEST_F(Panels, SelectedHalfDecidesReadsFreeSlotsAndIndexes) {
  game::Panel& ifPanel = level.ifPanel();
  ifPanel.object().SetActive(true);
  ifPanel.activePanelSubType = PanelSubType::True;
  Fill(ifPanel, {T::GoLeft});
  EXPECT_EQ(ifPanel.GetInstruction(0)->instructionType, T::GoLeft);
  EXPECT_EQ(ifPanel.GetNextEmptySlot(), ifPanel.slotsIfTrue[1].get());
  EXPECT_EQ(ifPanel.GetSlotIndex(ifPanel.slotsIfTrue[0].get()), 0);
  // A slot of the half that is not selected counts as not found, although it belongs to the same
  // panel.
  EXPECT_EQ(ifPanel.GetSlotIndex(ifPanel.slots[0].get()), -1);
  for (PanelSubType falseHalf : {PanelSubType::False, PanelSubType::None}) {
    ifPanel.activePanelSubType = falseHalf;
    EXPECT_EQ(ifPanel.GetInstruction(0), nullptr);
    EXPECT_EQ(ifPanel.GetNextEmptySlot(), ifPanel.slots[0].get());
  }
  // This search takes the half as an argument and ignores the selection, which is None by now. The
  // start position is included: from 0 it finds the tile at 0, from 1 it finds nothing. A start
  // beyond the end gives -1 as well.
  EXPECT_EQ(ifPanel.GetNextBusySlot(0, PanelSubType::True), 0);
  EXPECT_EQ(ifPanel.GetNextBusySlot(1, PanelSubType::True), -1);
  EXPECT_EQ(ifPanel.GetNextBusySlot(99, PanelSubType::True), -1);
  EXPECT_EQ(ifPanel.GetInstruction(99), nullptr);
}

// The tiles stay in their slots, but reads return null and slot 0 is offered as free although GoUp
// lies there. Code that looks for a free slot must therefore show the panel first. The interpreter
// depends on the same rule when an IF panel hides the function panel.
TEST_F(Panels, AHiddenPanelReadsEmpty) {
  game::Panel& function = level.function();
  function.object().SetActive(true);
  Fill(function, {T::GoUp, T::GoDown});
  function.object().SetActive(false);
  EXPECT_EQ(function.GetInstruction(0), nullptr);
  EXPECT_EQ(function.GetInstruction(1), nullptr);
  EXPECT_EQ(function.GetNextEmptySlot(), function.slots[0].get());
}

// Uses no fixture because the palette has to be configured before the level is built. Function1
// and If1 count as special and GoUp does not, which gives 2.
TEST(PaletteFill, CountsSpecialTilesAndRemembersTheFirst) {
  test::LevelSetup setup;
  setup.palette = {T::Function1, T::GoUp, T::If1};
  test::LevelFixture level(setup);
  game::Panel& palette = level.palette();
  EXPECT_EQ(palette.noOfSpecialInstructions, 2);
  EXPECT_EQ(palette.firstFoundSpecialItemType, T::Function1);
  EXPECT_EQ(level.Contents(palette), (std::vector<T>{T::Function1, T::GoUp, T::If1, T::None, T::None, T::None}));
  const std::string name = palette.GetInstruction(0)->object().name;
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(name.rfind("Instruction", 0), 0u);
  EXPECT_TRUE(level.function().object().activeSelf()) << "the first special tile's panel is shown";
  EXPECT_FALSE(level.ifPanel().object().activeSelf());
}

}  // namespace
