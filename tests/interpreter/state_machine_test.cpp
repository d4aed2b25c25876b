/*
 * Checks in which order the state machine tests its transitions and calls its states. The named
 * states write their enter, tick and exit calls into one shared list. A test registers transitions
 * that read local bools, flips those bools between ticks, and then compares the list or the
 * current state. Transitions belong to the class of a state, not to the object, so every state
 * that needs its own transitions has a class of its own.
 */
#include "interpreter/state_machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::IState;
using game::StateMachine;
using Calls = std::vector<std::string>;

struct NamedState : IState {
  NamedState(std::string n, Calls& c) : name(std::move(n)), calls(c) {}
  void UpdateTick() override { calls.push_back(name + ".tick"); }
  void OnEnter() override { calls.push_back(name + ".enter"); }
  void OnExit() override { calls.push_back(name + ".exit"); }
  std::string name;
  // A reference to the fixture's list, which is declared before the states and so outlives them.
  Calls& calls;
};
struct StateA : NamedState { using NamedState::NamedState; };
struct StateB : NamedState { using NamedState::NamedState; };
struct StateC : NamedState { using NamedState::NamedState; };

struct Machine : ::testing::Test {
  Calls calls;
  StateA a{"a", calls};
  StateB b{"b", calls};
  StateC c{"c", calls};
  StateMachine m;
  // Captures the flag by reference, so a later change is seen at the next tick. The bool must live
  // as long as the machine is ticked.
  static StateMachine::Predicate Is(const bool& flag) {
    return [&flag] { return flag; };
  }
};

TEST_F(Machine, EnteringCallsExitEnterTickInOneTick) {
  bool go = false;
  m.AddTransition(a, b, Is(go));
  m.SetState(a);
  m.UpdateTick();
  go = true;
  m.UpdateTick();
  EXPECT_EQ(calls, (Calls{"a.enter", "a.tick", "a.exit", "b.enter", "b.tick"}));
}

// All three conditions hold: b wins over c because it was added first, and over a's own transition
// because any-transitions are tested before it.
TEST_F(Machine, AnyTransitionsComeFirstInTheOrderAdded) {
  bool toB = true, toC = true, own = true;
  m.AddTransition(a, c, Is(own));
  m.AddAnyTransition(b, Is(toB));
  m.AddAnyTransition(c, Is(toC));
  m.SetState(a);
  m.UpdateTick();
  EXPECT_EQ(m.currentState, &b);
}

TEST_F(Machine, AnyTransitionToTheCurrentStateIsANoOpThatBlocksItsOwnTransitions) {
  bool stay = true, leave = true;
  m.AddAnyTransition(a, Is(stay));
  m.AddTransition(a, b, Is(leave));
  m.SetState(a);
  // Drops the a.enter entry, so that the list shows whether the tick entered the state again.
  calls.clear();
  m.UpdateTick();
  EXPECT_EQ(calls, (Calls{"a.tick"}));
  stay = false;
  m.UpdateTick();
  EXPECT_EQ(m.currentState, &b);
}

TEST_F(Machine, StatesOfOneClassShareTheirTransitionList) {
  StateA a2{"a2", calls};
  bool go = false;
  m.AddTransition(a, b, Is(go));  // added for a's class: a2 leaves the same way
  m.SetState(a2);
  go = true;
  m.UpdateTick();
  EXPECT_EQ(m.currentState, &b);
}

TEST_F(Machine, TransitionsAddedLaterAreSeenOnlyThroughAnExistingList) {
  bool go = true;
  m.AddTransition(a, c, [] { return false; });  // a's class has a list when a is entered
  m.SetState(a);
  m.AddTransition(a, b, Is(go));
  m.UpdateTick();
  EXPECT_EQ(m.currentState, &b) << "the same list object was extended";

  m.SetState(c);  // c's class has no list: it shares the empty one
  m.AddTransition(c, a, Is(go));
  m.UpdateTick();
  EXPECT_EQ(m.currentState, &c) << "seen only after the next entry";
  // Leaving c and entering it again makes the machine look up the list that now exists for its
  // class.
  m.SetState(b);
  m.SetState(c);
  m.UpdateTick();
  EXPECT_EQ(m.currentState, &a);
}

TEST_F(Machine, WithoutStateOnlyAnyTransitionsAreTested) {
  bool go = false;
  m.AddAnyTransition(a, Is(go));
  m.UpdateTick();
  EXPECT_TRUE(calls.empty());
  go = true;
  m.UpdateTick();
  EXPECT_EQ(calls, (Calls{"a.enter", "a.tick"}));
}

}  // namespace
