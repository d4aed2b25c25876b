// Choosing the panel being edited by touch, its look, the swap-panel indicators and the
// special-panel openers.
#include <gtest/gtest.h>

#include "editor/panel_touch_ctr.h"
#include "editor_ui.h"
#include "engine/input/gesture_recognizer.h"

using game::InstructionType;
using game::PanelSubType;
using game::PanelType;
using T = InstructionType;

namespace {

// The order matters: kFunctionSlot and kIfSlot below index this palette, where Function1 is at 4
// and If1 at 5.
test::LevelSetup BothSpecialTiles() {
  test::LevelSetup setup;
  setup.palette = {T::GoUp, T::GoRight, T::GoDown, T::GoLeft, T::Function1, T::If1};
  return setup;
}
constexpr std::size_t kFunctionSlot = 4, kIfSlot = 5;

struct PanelActivation : ::testing::Test {
  // Has to stay above level: members are initialised in declaration order, and EditorSetup takes
  // ui while level is being built. Destruction runs the other way, so ui still exists while level
  // goes.
  test::EditorUi ui;
  test::LevelFixture level{test::EditorSetup(ui, BothSpecialTiles())};
  game::LogicManager& logic = level.logic();

  void ExpectTitle(const engine::Ref<engine::Image>& title, const std::string& panel, bool active) {
    EXPECT_EQ(title->sprite, active ? test::EditorUi::ActiveTitle(panel) : test::EditorUi::DefaultTitle(panel))
        << panel;
  }
};

TEST_F(PanelActivation, TappingTheTrueHalfAndThenTheProgramMovesTheEditingTarget) {
  // Brings the IF panel to the front in place of the function panel, so that its two halves can be
  // tapped.
  logic.ShowIfPanel(false);
  level.run().Step(1);
  level.Tap(*ui.ifTrueTouch);

  ExpectTitle(ui.programTitle, "Program", false);
  ExpectTitle(ui.functionTitle, "Function", false);
  ExpectTitle(ui.ifTitle, "If", true);
  EXPECT_EQ(ui.ifTitle->color, test::EditorUi::kActiveColor);
  EXPECT_TRUE(ui.trueHighlight->enabled());
  EXPECT_FALSE(ui.falseHighlight->enabled());
  EXPECT_EQ(logic.activePanelType, PanelType::If);
  EXPECT_EQ(level.ifPanel().activePanelSubType, PanelSubType::True);

  level.Tap(*ui.programTouch);
  ExpectTitle(ui.programTitle, "Program", true);
  ExpectTitle(ui.ifTitle, "If", false);
  EXPECT_EQ(ui.ifTitle->color, test::EditorUi::kActiveColor) << "the tint stays; only the picture changes back";
  EXPECT_FALSE(ui.trueHighlight->enabled());
  EXPECT_FALSE(ui.falseHighlight->enabled());
  EXPECT_EQ(logic.activePanelType, PanelType::Execution);
  // False is also what the IF panel falls back to when it loses the target, so the sub type alone
  // doesn't tell that a half is selected; the highlights do.
  EXPECT_EQ(level.ifPanel().activePanelSubType, PanelSubType::False);
  EXPECT_EQ(level.program().activePanelSubType, PanelSubType::None);

  level.Tap(*ui.ifFalseTouch);
  EXPECT_TRUE(ui.falseHighlight->enabled());
  EXPECT_FALSE(ui.trueHighlight->enabled());
  EXPECT_EQ(level.ifPanel().activePanelSubType, PanelSubType::False);
}

TEST_F(PanelActivation, TapsOnTheChosenPanelThenTakeTheTiles) {
  level.Tap(*ui.functionTouch);
  EXPECT_EQ(logic.activePanelType, PanelType::Function);
  // The tile lands in the first slot of the chosen panel. Checking the program as well shows that
  // it did not go to the former target.
  level.Tap(level.palette().GetInstruction(0)->object());  // GoUp
  EXPECT_EQ(level.Contents(level.function())[0], T::GoUp);
  EXPECT_EQ(level.Contents(level.program())[0], T::None);
}

/// A recognizer that reports whatever state a test asks for.
struct ScriptedGesture : engine::GestureRecognizer {
  // Passes the state to the base class, which calls stateUpdated, so a test needs no real touches
  // to produce it.
  void Say(engine::GestureState s) { Report(s); }
};

TEST_F(PanelActivation, BeganExecutingAndEndedEachActivateOtherStatesDoNot) {
  logic.ShowIfPanel(false);
  level.run().Step(1);
  auto& touch = *ui.ifTrueTouch->GetComponent<game::PanelTouchCtr>();
  ScriptedGesture gesture;
  // Routes the scripted states straight into the handler of the True half's touch area. The
  // captured reference stays valid because level, a fixture member, outlives this local gesture.
  gesture.stateUpdated = [&touch](engine::GestureRecognizer& g) { touch.TapGesture_StateUpdated(g); };

  const struct {
    engine::GestureState state;
    bool activates;
  } cases[] = {{engine::GestureState::Possible, false}, {engine::GestureState::Failed, false},
               {engine::GestureState::Cancelled, false}, {engine::GestureState::Began, true},
               {engine::GestureState::Executing, true},  {engine::GestureState::Ended, true}};
  for (const auto& c : cases) {
    // Puts the target back on the program before each state. Otherwise the activation by Began
    // would still stand when Executing is tried, and that case would pass without doing anything.
    level.program().ActivatePanel(PanelSubType::None);
    gesture.Say(c.state);
    SCOPED_TRACE(engine::ToString(c.state));
    EXPECT_EQ(logic.activePanelType, c.activates ? PanelType::If : PanelType::Execution);
    EXPECT_EQ(ui.trueHighlight->enabled(), c.activates);
    EXPECT_EQ(level.ifPanel().activePanelSubType, c.activates ? PanelSubType::True : PanelSubType::False);
  }
}

TEST_F(PanelActivation, ATouchAreaWorksAgainAfterBeingHiddenAndShown) {
  ui.programTouch->SetActive(false);
  level.run().Step(1);
  ui.programTouch->SetActive(true);
  // The program is the target from the start, so the function panel is chosen first; without that
  // the last check would hold even if the tap on the program were lost.
  level.Tap(*ui.functionTouch);
  level.Tap(*ui.programTouch);
  EXPECT_EQ(logic.activePanelType, PanelType::Execution);
}

// ---------------------------------------------------------------- swap-panel indicators

TEST(SwapPanelIndicators, ShownOnTheSpecialTilesOnlyWhenThePaletteOffersMoreThanOne) {
  // Tiles are counted, not kinds: two Function1 tiles light both of their indicators, while a
  // single special tile among plain ones lights none. Slots beyond the end of the palette stay
  // dark.
  const struct {
    const char* name;
    std::vector<T> palette;
    std::vector<bool> shown;  // per palette slot
  } cases[] = {
      {"one special tile", {T::GoUp, T::Function1, T::GoDown}, {false, false, false, false, false, false}},
      {"Function1 and If1", {T::GoUp, T::Function1, T::Do, T::If1}, {false, true, false, true, false, false}},
      {"two Function1", {T::Function1, T::GoLeft, T::Function1}, {true, false, true, false, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::EditorUi ui;
    test::LevelSetup setup;
    setup.palette = c.palette;
    test::LevelFixture level(test::EditorSetup(ui, setup));
    ASSERT_EQ(ui.indicators.size(), c.shown.size());
    for (std::size_t i = 0; i < c.shown.size(); ++i)
      EXPECT_EQ(ui.indicators[i]->activeSelf(), c.shown[i]) << "slot " << i;

    // Slot 1 shows its indicator only in the case with Function1 and If1; in the other two this
    // call meets one that is hidden already.
    level.palette().slots[1]->HideSwapPanelButtonIndicator();
    EXPECT_FALSE(ui.indicators[1]->activeSelf());
  }
}

TEST(SwapPanelIndicators, ASlotWithoutIndicatorIsSkipped) {
  test::EditorUi ui;
  test::LevelSetup setup;
  setup.palette = {T::Function1, T::If1};
  setup.extras.push_back(ui.Extra());
  setup.extras.push_back([](test::LevelFixture& level, engine::Scene&) {
    level.ui().FindChild("Palette/Content/Slot0")->GetComponent<game::Slot>()->swapPanelButtonIndicator = nullptr;
  });
  // Two special tiles would light both indicators, as in the table above. Slot0 has lost its
  // reference, so its indicator stays hidden, and slot 1 must still get its own.
  test::LevelFixture level(setup);
  EXPECT_FALSE(ui.indicators[0]->activeSelf());
  EXPECT_TRUE(ui.indicators[1]->activeSelf());
  level.palette().slots[0]->HideSwapPanelButtonIndicator();  // nothing to hide
}

// ---------------------------------------------------------------- special-panel openers

TEST_F(PanelActivation, OpeningTheEmptyFunctionPanelMakesItTheTarget) {
  logic.ShowIfPanel(false);  // the IF panel in front; the function panel hidden
  level.run().Step(1);
  level.palette().slots[kFunctionSlot]->OpenSpecialPanel();
  EXPECT_TRUE(level.function().object().activeSelf());
  EXPECT_FALSE(level.ifPanel().object().activeSelf());
  EXPECT_EQ(logic.activePanelType, PanelType::Function);
  EXPECT_EQ(level.function().activePanelSubType, PanelSubType::None);
  ExpectTitle(ui.functionTitle, "Function", true);
}

TEST_F(PanelActivation, OpeningAFunctionPanelThatHoldsATileKeepsTheTarget) {
  // One tile is enough for the panel to count as filled. In the test above the panel was empty,
  // and opening it moved the target there.
  level.Place(level.function(), T::GoUp, 0);
  logic.ShowIfPanel(false);
  level.run().Step(1);
  level.palette().slots[kFunctionSlot]->OpenSpecialPanelAndActivateItIfRequired();
  EXPECT_TRUE(level.function().object().activeSelf());
  EXPECT_FALSE(level.ifPanel().object().activeSelf());
  EXPECT_EQ(logic.activePanelType, PanelType::Execution);
  ExpectTitle(ui.functionTitle, "Function", false);
}

TEST_F(PanelActivation, OpeningTheEmptyIfPanelSelectsItsTrueHalf) {
  // The panel comes up with its True half chosen, although False is the sub type it holds while it
  // is not the target.
  level.palette().slots[kIfSlot]->OpenSpecialPanel();
  EXPECT_TRUE(level.ifPanel().object().activeSelf());
  EXPECT_FALSE(level.function().object().activeSelf());
  EXPECT_EQ(logic.activePanelType, PanelType::If);
  EXPECT_EQ(level.ifPanel().activePanelSubType, PanelSubType::True);
  EXPECT_TRUE(ui.trueHighlight->enabled());
}

TEST_F(PanelActivation, OpenersDoNothingForOtherTilesOrAnEmptySlot) {
  // With the IF panel in front, an opener that wrongly brought up the function panel for a plain
  // tile or an empty slot would show as a swapped pair.
  logic.ShowIfPanel(false);
  level.run().Step(1);
  level.palette().slots[0]->OpenSpecialPanel();                         // GoUp
  level.program().slots[0]->OpenSpecialPanelAndActivateItIfRequired();  // empty
  EXPECT_TRUE(level.ifPanel().object().activeSelf());
  EXPECT_FALSE(level.function().object().activeSelf());
  EXPECT_EQ(logic.activePanelType, PanelType::Execution);
}

}  // namespace
