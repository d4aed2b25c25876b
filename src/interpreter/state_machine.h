#pragma once
// A small finite-state machine: one current state, transitions per state class and
// any-transitions tested from every state first. It knows nothing of the game.
#include <functional>
#include <map>
#include <typeindex>
#include <vector>

namespace game {

class IState {
 public:
  virtual ~IState() = default;
  virtual void UpdateTick() = 0;
  virtual void OnEnter() = 0;
  virtual void OnExit() = 0;
};

class StateMachine {
 public:
  using Predicate = std::function<bool()>;

  class Transition {
   public:
    Transition(IState& to, Predicate condition) : to_(&to), condition_(std::move(condition)) {}
    IState& To() const { return *to_; }
    const Predicate& Condition() const { return condition_; }

   private:
    IState* to_;
    Predicate condition_;
  };

  StateMachine() : currentTransitions(&ownEmptyTransitions_) {}
  StateMachine(const StateMachine&) = delete;
  StateMachine& operator=(const StateMachine&) = delete;

  /// Adds a transition leaving every state of `from`'s class.
  void AddTransition(IState& from, IState& to, Predicate condition);
  /// Adds a transition tested from every state, before the current state's own ones.
  void AddAnyTransition(IState& to, Predicate condition);
  void SetState(IState& state);
  /// At most one state change, then the current state's tick.
  void UpdateTick();

  IState* currentState = nullptr;

 private:
  const Transition* GetTransition() const;

  // Lists are kept in a map node each, so a pointer to one stays valid as the map grows.
  std::map<std::type_index, std::vector<Transition>> transitions;
  const std::vector<Transition>* currentTransitions;
  std::vector<Transition> anyTransitions;
  std::vector<Transition> ownEmptyTransitions_;
  static const std::vector<Transition> EmptyTransitions;
};

}  // namespace game
