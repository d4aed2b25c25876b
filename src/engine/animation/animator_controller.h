#pragma once
// AnimatorController: the states, clips, triggers and transitions of an animator, built in code
// by design data and shared (read-only) between every animator that uses it, copies included.
//
//   auto controller = AnimatorController{}
//       .AddState("Idle", AnimationClip::Looping(1))
//       .AddState("Use", AnimationClip(1.5f).AddEvent(1.5f, "SetAnimationFinishedState"))
//       .AddTransition("Idle", "Use", "Use")
//       .AddExitTransition("Use", "Idle")
//       .Share();
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"

namespace engine {

class AnimatorController {
 public:
  static constexpr int kAnyState = -1;
  static constexpr int kNoTrigger = -1;

  struct State {
    std::string name;
    AnimationClip clip;
  };
  struct Transition {
    int from = kAnyState;  // a state index, or kAnyState
    int trigger = kNoTrigger;  // a trigger index, or kNoTrigger: taken once exitTime is reached
    int to = 0;
    float exitTime = 1;  // normalized time of `from` (loops count whole) for a transition without trigger
    bool canTransitionToSelf = true;  // any-state transitions only: may restart the current state
  };

  /// Adds a state playing `clip`; the first state added is the default state.
  AnimatorController& AddState(std::string name, AnimationClip clip);
  AnimatorController& SetDefaultState(std::string_view name);
  /// From state `from` to state `to` when `trigger` is set; the trigger is consumed.
  AnimatorController& AddTransition(std::string_view from, std::string_view trigger,
                                    std::string_view to);
  /// From any state to `to` when `trigger` is set. Checked before the current state's own.
  AnimatorController& AddAnyStateTransition(std::string_view trigger, std::string_view to,
                                            bool canTransitionToSelf = true);
  /// From `from` to `to` once `from` has played to `exitTime` (normalized), without a trigger.
  AnimatorController& AddExitTransition(std::string_view from, std::string_view to,
                                        float exitTime = 1);
  /// Declares a trigger that no transition uses yet, so that setting it is not reported.
  AnimatorController& AddTrigger(std::string_view name);
  /// A shared read-only copy for animators.
  std::shared_ptr<const AnimatorController> Share() const;

  int FindState(std::string_view name) const;
  int FindTrigger(std::string_view name) const;
  const std::vector<State>& states() const { return states_; }
  const std::vector<Transition>& transitions() const { return transitions_; }
  const std::vector<std::string>& triggers() const { return triggers_; }
  int defaultState() const { return defaultState_; }
  /// The largest number of tracks in one clip (animators reserve that much once).
  std::size_t maxTrackCount() const { return maxTracks_; }

 private:
  int RequireState(std::string_view field, std::string_view name) const;
  int TriggerIndex(std::string_view name);

  std::vector<State> states_;
  std::vector<Transition> transitions_;
  std::vector<std::string> triggers_;
  int defaultState_ = -1;
  std::size_t maxTracks_ = 0;
};

}  // namespace engine
