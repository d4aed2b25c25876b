/*
 * Picks the first transition whose condition holds, any-transitions before the state's own, each
 * in the order added.
 */
#include "interpreter/state_machine.h"

namespace game {

const std::vector<StateMachine::Transition> StateMachine::EmptyTransitions{};

void StateMachine::AddTransition(IState& from, IState& to, Predicate condition) {
  // Keyed by the object's runtime class, so two states of one class share a list.
  transitions[std::type_index(typeid(from))].emplace_back(to, std::move(condition));
}

void StateMachine::AddAnyTransition(IState& to, Predicate condition) {
  anyTransitions.emplace_back(to, std::move(condition));
}

void StateMachine::SetState(IState& state) {
  if (&state == currentState) return;
  if (currentState) currentState->OnExit();
  currentState = &state;
  auto it = transitions.find(std::type_index(typeid(state)));
  // A class without a list gets the shared empty one; transitions added for it later count only
  // after it is entered again.
  currentTransitions = it != transitions.end() ? &it->second : &EmptyTransitions;
  currentState->OnEnter();
}

const StateMachine::Transition* StateMachine::GetTransition() const {
  for (const auto& t : anyTransitions)
    if (t.Condition()()) return &t;
  for (const auto& t : *currentTransitions)
    if (t.Condition()()) return &t;
  return nullptr;
}

void StateMachine::UpdateTick() {
  if (const Transition* t = GetTransition()) SetState(t->To());
  if (currentState) currentState->UpdateTick();
}

}  // namespace game
