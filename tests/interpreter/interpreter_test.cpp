// Walking a program: the execution panel, the function panel and the IF halves, the nesting
// stack and the budget of nested reads.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "interpreter/errors.h"
#include "level_fixture.h"

using game::InstructionType;
using game::PanelSubType;
using T = InstructionType;

namespace {

// Each test gets a new fixture and so a freshly built level, which is why the interpreter's
// nesting count and stack can be compared with absolute values.
struct Interpreter : ::testing::Test {
  test::LevelFixture level;
  // Shows the panel before placing tiles, because a hidden panel reads empty. A None entry leaves
  // its position free but still counts, so {GoUp, None, GoUp} fills positions 0 and 2.
  void Fill(game::Panel& panel, std::initializer_list<T> tiles) {
    panel.object().SetActive(true);
    int pos = 0;
    for (T t : tiles) {
      if (t != T::None) level.Place(panel, t, pos);
      ++pos;
    }
  }
  // Reads on even after a null, which is recorded as None. The interpreter keeps its place between
  // calls, so a second Fetches continues the same run.
  std::vector<T> Fetches(int count) {
    std::vector<T> out;
    for (int i = 0; i < count; ++i) {
      game::Instruction* tile = level.logic().GetNextInstruction();
      out.push_back(tile ? tile->instructionType : T::None);
    }
    return out;
  }
};

TEST_F(Interpreter, FunctionCallReadsTheFunctionPanelThenGoesOn) {
  Fill(level.function(), {T::GoLeft, T::GoLeft});
  Fill(level.program(), {T::Function1, T::GoUp});
  EXPECT_EQ(Fetches(5), (std::vector<T>{T::Function1, T::GoLeft, T::GoLeft, T::GoUp, T::None}));
  // Of the five fetches three count as nested reads: one for each GoLeft and one that finds the
  // function body finished before GoUp is returned.
  EXPECT_EQ(level.logic().currDeepOfGetInstrLevel, 3);
  EXPECT_TRUE(level.logic().instructionTypeList.empty());
}

TEST_F(Interpreter, AnEmptyProgramEndsAtOnce) { EXPECT_EQ(Fetches(1), (std::vector<T>{T::None})); }

TEST_F(Interpreter, AGapEndsThePanel) {
  // The second GoUp sits at position 2 behind the gap and is not reached: the read of position 1
  // already ends the run.
  level.Program({T::GoUp, T::None, T::GoUp});
  EXPECT_EQ(Fetches(2), (std::vector<T>{T::GoUp, T::None}));
}

// The first fetch reads the program panel and is not nested; each later one reads the function
// panel and spends one nested read. So 21 fetches spend 20, and the 22nd call is the one that is
// refused.
TEST_F(Interpreter, AFunctionCallingItselfSpendsTheBudgetOfNestedReads) {
  Fill(level.function(), {T::Function1});
  Fill(level.program(), {T::Function1});
  game::LogicManager& logic = level.logic();
  for (int fetch = 1; fetch <= 21; ++fetch) {
    // ASSERT stops at the first fetch that fails, so the checks after the loop run only when
    // exactly 21 fetches have succeeded.
    ASSERT_NE(logic.GetNextInstruction(), nullptr) << "fetch " << fetch;
    ASSERT_FALSE(logic.levelIsOver) << "fetch " << fetch;
  }
  EXPECT_EQ(logic.currDeepOfGetInstrLevel, 20);
  EXPECT_EQ(logic.GetNextInstruction(), nullptr) << "the 21st nested read is due: the run ends";
  EXPECT_TRUE(logic.levelIsOver);
  // None of the function levels reached its own end here, so the stack must have been cleared by
  // the end of the run itself.
  EXPECT_TRUE(logic.instructionTypeList.empty());
  EXPECT_EQ(logic.currDeepOfGetInstrLevel, 20) << "the budget is never given back";
}

TEST_F(Interpreter, FirstIfDecisionStandsUntilANestingLevelEnds) {
  game::Panel& ifPanel = level.ifPanel();
  ifPanel.object().SetActive(true);
  // The selected half decides where Fill puts its tiles, so it has to be set before each Fill.
  ifPanel.activePanelSubType = PanelSubType::True;
  Fill(ifPanel, {T::GoLeft});
  ifPanel.activePanelSubType = PanelSubType::False;
  Fill(ifPanel, {T::GoRight});
  Fill(level.program(), {T::If1, T::If1});

  game::LogicManager& logic = level.logic();
  logic.UpdateIFActivePanel(true);
  logic.UpdateIFActivePanel(false);  // too late: the first decision stands
  EXPECT_EQ(Fetches(2), (std::vector<T>{T::If1, T::GoLeft}));
  // The IF level ends with the next read; after that the next decision counts.
  EXPECT_EQ(Fetches(1), (std::vector<T>{T::If1}));
  // The fetch that returned the second If1 also ended the first IF level and released the
  // decision. Without that release the next call would be ignored and GoLeft would come back
  // again.
  EXPECT_FALSE(logic.ifActivePanelSelected);
  logic.UpdateIFActivePanel(false);
  EXPECT_EQ(Fetches(2), (std::vector<T>{T::GoRight, T::None}));
}

TEST_F(Interpreter, AnIfInsideTheFunctionSkipsTheRestOfTheFunctionBody) {
  game::Panel& ifPanel = level.ifPanel();
  ifPanel.object().SetActive(true);
  // No decision is passed to the interpreter in this test, so the half left selected here is the
  // one the If reads.
  ifPanel.activePanelSubType = PanelSubType::False;
  Fill(ifPanel, {T::GoRight});
  Fill(level.function(), {T::If1, T::GoDown});
  Fill(level.program(), {T::Function1, T::GoUp});
  EXPECT_EQ(Fetches(3), (std::vector<T>{T::Function1, T::If1, T::GoRight}));
  EXPECT_TRUE(ifPanel.object().activeSelf());
  EXPECT_FALSE(level.function().object().activeSelf()) << "the IF panel replaces the function panel";
  // The branch ends; the hidden function panel reads empty, so its GoDown is skipped.
  EXPECT_EQ(Fetches(2), (std::vector<T>{T::GoUp, T::None}));
}

TEST_F(Interpreter, PanelLookupAndTheSpecialPanelOpeners) {
  EXPECT_EQ(&game::LogicManager::GetPanel(game::PanelType::If), &level.ifPanel());
  try {
    // No panel belongs to this value, so the lookup has to throw instead of returning a null
    // pointer.
    game::LogicManager::GetPanel(static_cast<game::PanelType>(7));
    FAIL() << "no throw";
  } catch (const game::GeneralError& e) {
    EXPECT_STREQ(e.what(), "State not supported. Please correct it!");
  }
  game::LogicManager& logic = level.logic();
  logic.ShowIfPanel(true);  // empty: its True half becomes the editing target
  EXPECT_EQ(logic.activePanelType, game::PanelType::If);
  EXPECT_EQ(level.ifPanel().activePanelSubType, PanelSubType::True);
  EXPECT_FALSE(level.function().object().activeSelf());

  Fill(level.function(), {T::GoUp});
  logic.ShowFunctionPanel(true);  // holds a tile: shown, the target stays
  EXPECT_TRUE(level.function().object().activeSelf());
  EXPECT_EQ(logic.activePanelType, game::PanelType::If);
}

// Builds scenes that lack a panel and expects the first frame to throw an error naming the field
// that is empty.
TEST(InterpreterSetUp, AMissingPanelIsNamed) {
  using P = game::PanelType;
  // The first case lacks both the instruction and the IF panel, and the message shows that the
  // instruction panel is checked first. In the second only the IF panel is missing.
  const struct {
    std::vector<P> panels;
    bool slotOfTheMissingPanelStartsFirst;
    const char* message;
  } cases[] = {
      {{P::Execution, P::Function}, false, "instructionPanel must be assigned"},
      // A slot resolves its panel before its first frame, before the interpreter checks.
      {{P::Instruction, P::Execution, P::Function}, true, "ifPanel must be assigned"},
  };
  for (const auto& c : cases) {
    engine::Runtime rt;
    rt.RegisterScene("Level03", [&c](engine::Scene& s) {
      // The slot is created ahead of the panels and the interpreter, so its own lookup is the
      // first to meet the missing IF panel.
      if (c.slotOfTheMissingPanelStartsFirst)
        s.CreateObject("if slot").AddComponent<game::Slot>().panelType = P::If;
      for (P type : c.panels) s.CreateObject("panel").AddComponent<game::Panel>().panelType = type;
      s.CreateObject("logic").AddComponent<game::LogicManager>();
    });
    platform::HeadlessRunner run(rt, "Level03");
    try {
      run.Step(1);
      // ADD_FAILURE records the failure without leaving the test, so the remaining case still
      // runs.
      ADD_FAILURE() << "no throw for " << c.message;
    } catch (const game::NullReferenceError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(InterpreterSetUp, ASecondInterpreterRemovesItself) {
  test::LevelFixture level;
  engine::Ref<game::LogicManager> first(&level.logic());
  auto& extra = level.runtime().CreateObject("extra").AddComponent<game::LogicManager>();
  // A Ref turns false once its object is destroyed, so it can be tested after the frame in which a
  // plain reference would dangle.
  engine::Ref<game::LogicManager> second(&extra);
  level.run().Step(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(game::LogicManager::instance.get(), first.get());
}

}  // namespace
