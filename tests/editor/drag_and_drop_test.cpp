// Long-press drag and drop: picking a palette tile up, gaps opening under the finger, drops and
// discards.
#include <gtest/gtest.h>

#include "editor/instruction_drag_and_drop.h"
#include "editor_ui.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/long_press_gesture.h"
#include "engine/ui/rect_transform.h"

using game::InstructionType;
using game::PanelSubType;
using game::PanelType;
using T = InstructionType;

namespace {

// An x of 1500 lies between the touch areas, which end at 1300 + 100 = 1400, and the titles, which
// begin at 1600 - 75 = 1525. The 20 pixels that one test adds still stay short of the titles.
constexpr engine::Vec2 kNoSlot{1500, 620};  // over no UI element at all

// The order of the members matters. The level's setup holds a lambda that keeps the address of
// `ui` and writes into it, so `ui` has to exist before `level` and outlive it, and `logic` refers
// into `level`.
struct DragAndDrop : ::testing::Test {
  test::EditorUi ui;
  test::LevelFixture level{test::EditorSetup(ui)};
  game::LogicManager& logic = level.logic();
  // Press raises this first, so each press is a new finger (1001, 1002 and so on), while MoveTo
  // and Release go on with the same one.
  int touchId = 1000;
  // Where the finger was last put. Release lifts it here, so a test can overwrite the field to
  // lift at a point that no move has reported.
  engine::Vec2 finger{};

  engine::Input& input() { return engine::Input::Of(level.runtime()); }
  engine::Vec2 SlotCenter(const game::Slot& slot) { return test::CenterOf(slot.object()); }
  game::Slot& PaletteSlot(int i) { return *level.palette().slots.at(static_cast<std::size_t>(i)); }
  game::Slot& ProgramSlot(int i) { return *level.program().slots.at(static_cast<std::size_t>(i)); }

  /// Puts a finger down and holds it long enough for the press to begin.
  void Press(engine::Vec2 at) {
    finger = at;
    input().FeedTouch(++touchId, engine::TouchPhase::Began, at);
    // The hold must outlast the recognizer's minimum of 0.2 seconds, which the last test pins
    // down; with 0.25 the press has begun by the time this returns.
    level.run().RunSeconds(0.25f);
  }
  void Press(const game::Slot& slot) { Press(SlotCenter(slot)); }
  void MoveTo(engine::Vec2 to) {
    finger = to;
    input().FeedTouch(touchId, engine::TouchPhase::Moved, to);
    // The touch is only queued by the feed; the step lets the editor react before the test looks
    // at the panels.
    level.run().Step(1);
  }
  void MoveTo(const game::Slot& slot) { MoveTo(SlotCenter(slot)); }
  // Ended asks for a drop at the finger's last place; Cancelled gives the drag up wherever the
  // finger is.
  void Release(engine::TouchPhase phase = engine::TouchPhase::Ended) {
    input().FeedTouch(touchId, phase, finger);
    level.run().Step(1);
  }
  /// Tiles that are children of the slot's object.
  std::size_t TilesIn(const game::Slot& slot) {
    // Counting children shows what GetInstruction cannot: two tiles lying in one slot, as when a
    // pressed tile and its copy share it.
    std::size_t n = 0;
    for (std::size_t i = 0; i < slot.object().childCount(); ++i)
      n += slot.object().GetChild(i)->GetComponent<game::Instruction>() != nullptr;
    return n;
  }
  engine::Ref<game::Instruction> TileIn(const game::Slot& slot) { return slot.GetInstruction(); }
  std::vector<T> Row(std::initializer_list<T> front) {
    std::vector<T> row(front);
    // Pads the row with None to the panel's length, so a comparison also proves that the slots
    // behind the listed tiles are empty. With six slots, Row({GoUp}) is GoUp and five None.
    row.resize(static_cast<std::size_t>(level.setup().slotsPerPanel), T::None);
    return row;
  }
  bool InstructionSoundPlaying() { return game::SoundMtg::instance->instructionSource->isPlaying(); }
};

TEST_F(DragAndDrop, PressAndReleaseWithoutMovingLeavesThePaletteAsItWas) {
  engine::Ref<game::Instruction> pressed = TileIn(PaletteSlot(3));  // GoLeft
  Press(PaletteSlot(3));
  EXPECT_EQ(TilesIn(PaletteSlot(3)), 2u) << "a copy takes the pressed tile's place";
  Release();
  // The copy made at the press is the tile that stays in the palette; the pressed one is destroyed
  // on release, which empties the Ref.
  EXPECT_FALSE(pressed);
  EXPECT_EQ(TilesIn(PaletteSlot(3)), 1u);
  EXPECT_EQ(PaletteSlot(3).GetInstruction()->instructionType, T::GoLeft);
  EXPECT_EQ(level.Contents(level.program()), Row({}));
  EXPECT_EQ(logic.NoOfSteps(), 0);
}

TEST_F(DragAndDrop, DraggingOverASlotOpensAGapAndTheDropFillsIt) {
  level.Program({T::GoUp, T::GoRight, T::GoDown});
  // Another panel is made active first, so the Execution expected below can only come from the
  // drag itself.
  level.function().ActivatePanel(PanelSubType::None);
  engine::Ref<game::Instruction> dragged = TileIn(PaletteSlot(3));  // GoLeft
  // The capture starts before the press, so the exact comparison below also shows that the press
  // logs nothing and the move logs one pair.
  engine::ScopedLogCapture log;

  Press(PaletteSlot(3));
  MoveTo(ProgramSlot(1));
  // GoRight and GoDown have each moved one slot on. The held tile does not belong to the panel
  // yet, so slot 1 reads as None.
  EXPECT_EQ(level.Contents(level.program()), Row({T::GoUp, T::None, T::GoRight, T::GoDown}));
  EXPECT_EQ(logic.activePanelType, PanelType::Execution);
  EXPECT_EQ(ui.programTitle->sprite, test::EditorUi::ActiveTitle("Program"));
  EXPECT_EQ(dragged->object().parent(), &level.ui()) << "drawn above the panels";
  const engine::Rect held = dragged->object().GetComponent<engine::RectTransform>()->WorldRect();
  EXPECT_EQ(held.center(), SlotCenter(ProgramSlot(1)));
  EXPECT_EQ(held.size(), (engine::Vec2{100, 100})) << "it keeps its size while held";
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"newSlot = Slot1 (Slot)", "lastSlot = NULL"}));

  // Silences whatever still plays, so that the sound heard after the release must have been
  // started by the drop.
  game::SoundMtg::instance->instructionSource->Stop();
  Release();
  EXPECT_EQ(level.Contents(level.program()), Row({T::GoUp, T::GoLeft, T::GoRight, T::GoDown}));
  EXPECT_EQ(level.program().GetInstruction(1), dragged.get());
  EXPECT_EQ(dragged->curentPanelType, PanelType::Execution);
  EXPECT_EQ(dragged->object().GetComponent<engine::RectTransform>()->WorldRect().size(),
            (engine::Vec2{100, 100}));
  // The three tiles of the program plus the dropped one.
  EXPECT_EQ(logic.NoOfSteps(), 4);
  EXPECT_TRUE(InstructionSoundPlaying());
  ASSERT_EQ(TilesIn(PaletteSlot(3)), 1u);
  EXPECT_EQ(PaletteSlot(3).GetInstruction()->instructionType, T::GoLeft);

  // From now on an ordinary program tile: a tap removes it.
  level.Tap(dragged->object());
  EXPECT_EQ(level.Contents(level.program()), Row({T::GoUp, T::GoRight, T::GoDown}));
  EXPECT_EQ(logic.NoOfSteps(), 3);
}

TEST_F(DragAndDrop, LeavingTheSlotsClosesTheGapAndADropThereDiscardsTheTile) {
  level.Program({T::GoUp, T::GoRight, T::GoDown});
  engine::Ref<game::Instruction> dragged = TileIn(PaletteSlot(0));
  Press(PaletteSlot(0));
  MoveTo(ProgramSlot(1));
  engine::ScopedLogCapture log;
  MoveTo(kNoSlot);
  EXPECT_EQ(level.Contents(level.program()), Row({T::GoUp, T::GoRight, T::GoDown}));
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"newSlot = NULL", "lastSlot = Slot1 (Slot)"}));
  log.Clear();
  // A move from nowhere to nowhere is still logged, now with NULL as the last slot too, because
  // the previous move has already left Slot1.
  MoveTo(kNoSlot + engine::Vec2{20, 0});
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"newSlot = NULL", "lastSlot = NULL"}));

  Release();
  EXPECT_FALSE(dragged);
  EXPECT_EQ(level.Contents(level.program()), Row({T::GoUp, T::GoRight, T::GoDown}));
  EXPECT_EQ(logic.NoOfSteps(), 3);
  ASSERT_EQ(TilesIn(PaletteSlot(0)), 1u);
  EXPECT_EQ(PaletteSlot(0).GetInstruction()->instructionType, T::GoUp);
}

TEST_F(DragAndDrop, ADropBehindTheLastTileLandsRightAfterIt) {
  level.Program({T::GoUp, T::GoRight});
  Press(PaletteSlot(4));  // Do
  // Slot 4 lies two past the first free slot, which is slot 2. The tile ends up in slot 2, so no
  // hole is left between it and GoRight.
  MoveTo(ProgramSlot(4));
  Release();
  EXPECT_EQ(level.Contents(level.program()), Row({T::GoUp, T::GoRight, T::Do}));
  EXPECT_EQ(logic.NoOfSteps(), 3);
}

TEST_F(DragAndDrop, DraggingIntoTheTrueHalfSelectsItAndOpensTheGapThere) {
  game::Panel& ifPanel = level.ifPanel();
  logic.ShowIfPanel(false);
  level.run().Step(1);
  // Place and Contents work on the half named here, so GoUp goes into the True half and GoDown,
  // after the next switch, into the False half.
  ifPanel.activePanelSubType = PanelSubType::True;
  level.Place(ifPanel, T::GoUp, 0);
  // False stays selected from here on, so the drag has to do the switch to True that is checked
  // below.
  ifPanel.activePanelSubType = PanelSubType::False;
  level.Place(ifPanel, T::GoDown, 0);

  Press(PaletteSlot(3));
  MoveTo(*ifPanel.slotsIfTrue[0]);
  EXPECT_EQ(logic.activePanelType, PanelType::If);
  EXPECT_EQ(ifPanel.activePanelSubType, PanelSubType::True);
  EXPECT_TRUE(ui.trueHighlight->enabled());
  EXPECT_FALSE(ui.falseHighlight->enabled());
  EXPECT_EQ(level.Contents(ifPanel), Row({T::None, T::GoUp}));
  Release();
  EXPECT_EQ(level.Contents(ifPanel), Row({T::GoLeft, T::GoUp}));
  // `slots` holds the False half and `slotsIfTrue` the True half, so this looks at the other half
  // without changing the selection.
  EXPECT_EQ(ifPanel.slots[0]->GetInstruction()->instructionType, T::GoDown) << "the False half is untouched";
  EXPECT_EQ(logic.NoOfSteps(), 0) << "only the execution panel counts steps";
}

TEST_F(DragAndDrop, JumpingFromSlotToSlotOpensASecondGapAndTheDropPacksThePanel) {
  level.Program({T::GoUp, T::GoRight, T::GoDown});
  Press(PaletteSlot(3));
  MoveTo(ProgramSlot(1));
  // No free point is touched on the way, so the gap at slot 1 stays open while GoDown moves from
  // slot 3 to slot 4. The drop fills slot 3, then the tiles close up over slot 1, which leaves
  // GoLeft in slot 2.
  MoveTo(ProgramSlot(3));
  EXPECT_EQ(level.Contents(level.program()), Row({T::GoUp, T::None, T::GoRight, T::None, T::GoDown}));
  Release();
  EXPECT_EQ(level.Contents(level.program()), Row({T::GoUp, T::GoRight, T::GoLeft, T::GoDown}));
}

TEST_F(DragAndDrop, AGapInAFullPanelPushesTheLastTileOut) {
  // Six tiles fill the panel, so there is no free slot to take up the shift.
  level.Program({T::GoUp, T::GoRight, T::GoDown, T::GoLeft, T::Do, T::GoUp});
  engine::Ref<game::Instruction> last = level.program().GetInstruction(5);
  Press(PaletteSlot(2));
  // The tiles from slot 1 on move one slot right, and the GoUp of slot 5 has nowhere to go. It is
  // destroyed at once, before the drop, so the count falls from 6 to 5 and returns to 6 on
  // release.
  MoveTo(ProgramSlot(1));
  EXPECT_FALSE(last);
  EXPECT_EQ(logic.NoOfSteps(), 5) << "the lost tile is no longer counted";
  Release();
  EXPECT_EQ(level.Contents(level.program()),
            Row({T::GoUp, T::GoDown, T::GoRight, T::GoDown, T::GoLeft, T::Do}));
  EXPECT_EQ(logic.NoOfSteps(), 6);
}

// The gap must not outlive the drag: the interpreter reads an empty slot as the program's end.
TEST_F(DragAndDrop, ADiscardOverThePaletteClosesTheGapItLeftOpen) {
  level.Program({T::GoUp, T::GoRight, T::GoDown});
  engine::Ref<game::Instruction> dragged = TileIn(PaletteSlot(3));
  Press(PaletteSlot(3));
  MoveTo(ProgramSlot(1));
  MoveTo(PaletteSlot(0));  // straight onto the palette, over no free point
  EXPECT_EQ(level.Contents(level.program()), Row({T::GoUp, T::None, T::GoRight, T::GoDown}));
  // The palette takes no drops, so the tile is destroyed and the program packs itself again.
  // Palette slot 0 must keep its single tile.
  Release();
  EXPECT_FALSE(dragged);
  EXPECT_EQ(level.Contents(level.program()), Row({T::GoUp, T::GoRight, T::GoDown}));
  EXPECT_EQ(TilesIn(PaletteSlot(0)), 1u);
}

TEST_F(DragAndDrop, AGapLeftInAnotherPanelClosesOnTheDrop) {
  level.Place(level.function(), T::GoUp, 0);
  level.Program({T::GoRight});
  Press(PaletteSlot(3));
  // Opens a gap in front of the function's GoUp; the next move goes straight to the program and
  // leaves that gap behind.
  MoveTo(*level.function().slots[0]);
  MoveTo(ProgramSlot(0));
  // One drop has two panels to put in order: the program receives the tile, and the function panel
  // loses its gap.
  Release();
  EXPECT_EQ(level.Contents(level.program()), Row({T::GoLeft, T::GoRight}));
  EXPECT_EQ(level.Contents(level.function()), Row({T::GoUp}));
}

TEST_F(DragAndDrop, ALiftOverATileWithoutAGapMakesRoomFirst) {
  level.Program({T::GoUp, T::GoRight, T::GoDown});
  engine::Ref<game::Instruction> dragged = TileIn(PaletteSlot(3));
  Press(PaletteSlot(3));
  // Ensures that no gap is open when the finger lifts, so the release has to make the room itself.
  MoveTo(kNoSlot);
  finger = SlotCenter(ProgramSlot(1));  // lifted elsewhere, with no move reported before
  Release();
  EXPECT_EQ(level.Contents(level.program()), Row({T::GoUp, T::GoLeft, T::GoRight, T::GoDown}));
  // A single tile here proves that GoRight was moved to slot 2 and not covered by the dropped one.
  EXPECT_EQ(TilesIn(ProgramSlot(1)), 1u);
  EXPECT_EQ(level.program().GetInstruction(1), dragged.get());
  EXPECT_EQ(logic.NoOfSteps(), 4);
}

TEST_F(DragAndDrop, ACancelledDragThrowsTheTileAwayAndClosesTheGap) {
  level.Program({T::GoUp, T::GoRight});
  engine::Ref<game::Instruction> dragged = TileIn(PaletteSlot(3));
  Press(PaletteSlot(3));
  MoveTo(ProgramSlot(0));
  // The finger is over a slot with an open gap, where an ordinary lift would drop the tile, so
  // only the phase makes the difference.
  Release(engine::TouchPhase::Cancelled);
  EXPECT_FALSE(dragged);
  EXPECT_EQ(level.Contents(level.program()), Row({T::GoUp, T::GoRight}));
  EXPECT_EQ(TilesIn(PaletteSlot(3)), 1u);
  EXPECT_EQ(logic.NoOfSteps(), 2);
}

TEST_F(DragAndDrop, AGapInAPanelThatARunHidMeanwhileIsClosedAllTheSame) {
  game::Panel& function = level.function();
  // The function panel has to be showing at the start, or the finger could not open a gap in it
  // and its later hiding would prove nothing.
  ASSERT_TRUE(function.object().activeSelf());
  for (int pos = 0; T t : {T::GoUp, T::GoRight, T::GoDown}) level.Place(function, t, pos++);
  level.Program({T::If1});
  level.Place(level.ifPanel(), T::GoLeft, 0);
  Press(PaletteSlot(3));
  MoveTo(*function.slots[1]);
  ASSERT_EQ(level.Contents(function), Row({T::GoUp, T::None, T::GoRight, T::GoDown}));

  level.PressPlay();  // the run reads the If1 and shows the IF panel in the function panel's place
  ASSERT_TRUE(level.run().RunUntil([&] { return !function.object().activeSelf(); }, 120));
  MoveTo(kNoSlot);
  Release();

  level.logic().ShowFunctionPanel(false);
  level.run().Step(1);
  EXPECT_EQ(level.Contents(function), Row({T::GoUp, T::GoRight, T::GoDown}));
}

TEST_F(DragAndDrop, APlacedTileCannotBeDragged) {
  level.Program({T::GoUp, T::GoRight});
  engine::Ref<game::Instruction> placed = level.program().GetInstruction(0);
  // Counts the tiles of the whole runtime, so a stray copy is noticed even if it lies in no slot.
  const std::size_t tiles = level.runtime().FindObjectsOfType<game::Instruction>().size();

  // Pressed, then moved: abandoned at once.
  Press(ProgramSlot(0));
  MoveTo(ProgramSlot(1));
  MoveTo(kNoSlot);
  Release();
  EXPECT_EQ(placed->GetSlot(), &ProgramSlot(0));
  EXPECT_EQ(level.Contents(level.program()), Row({T::GoUp, T::GoRight}));
  EXPECT_EQ(logic.NoOfSteps(), 2);
  EXPECT_EQ(level.runtime().FindObjectsOfType<game::Instruction>().size(), tiles) << "no copy made";

  // Pressed and released without moving: fitted into its own slot again, with the sound.
  game::SoundMtg::instance->instructionSource->Stop();
  Press(ProgramSlot(0));
  Release();
  EXPECT_EQ(placed->GetSlot(), &ProgramSlot(0));
  EXPECT_EQ(level.Contents(level.program()), Row({T::GoUp, T::GoRight}));
  EXPECT_EQ(logic.NoOfSteps(), 2);
  EXPECT_TRUE(InstructionSoundPlaying());
}

TEST_F(DragAndDrop, NothingIsPickedUpWhileTheExitWindowIsShown) {
  level.runtime().FindObjectOfType<game::LevelButtonMgt>()->exitWindow->SetActive(true);
  level.run().Step(1);
  engine::Ref<game::Instruction> pressed = TileIn(PaletteSlot(3));
  Press(PaletteSlot(3));
  MoveTo(ProgramSlot(0));
  Release();
  // In an ordinary press and release the pressed tile is replaced by a copy. Here the same tile
  // must survive in its own slot, which shows that the press never began a drag.
  EXPECT_TRUE(pressed);
  EXPECT_EQ(pressed->GetSlot(), &PaletteSlot(3));
  EXPECT_EQ(TilesIn(PaletteSlot(3)), 1u);
  EXPECT_EQ(level.Contents(level.program()), Row({}));
}

TEST_F(DragAndDrop, TheRecognizerWaitsAFifthOfASecond) {
  const engine::LongPressGesture* press = TileIn(PaletteSlot(0))->object()
                                              .GetComponent<game::InstructionDragAndDrop>()
                                              ->LongPressGesture();
  ASSERT_NE(press, nullptr);
  // Press relies on this value: with a minimum above 0.25 seconds it would return before the drag
  // could begin.
  EXPECT_FLOAT_EQ(press->minimumDurationSeconds, 0.2f);
  EXPECT_EQ(press->limitTo.get(), &TileIn(PaletteSlot(0))->object());
}

}  // namespace
