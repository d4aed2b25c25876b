#pragma once
// Animator: plays the states of a shared AnimatorController on its object. Triggers move it
// from state to state; the current state's clip advances in game time × speed, calls its events
// on the object's AnimationEventReceiver components and applies its procedural tracks.
//
// Timing, per frame, in the animation phase (after OnFrame and routines):
//   1. at most one transition is taken: any-state transitions first, then the current state's,
//      in the order they were added; a trigger transition consumes its trigger;
//   2. the state's clip advances, unless the state was entered in this same frame (it shows its
//      time-0 pose first, so a 1 s clip entered in frame N ends in frame N + 60 at 60 fps,
//      exactly like a one-second routine wait started in frame N);
//   3. the tracks are applied at the new time.
// A trigger set before the animation phase therefore takes effect in the same frame. Triggers
// stay set until a transition consumes them or ResetTrigger clears them.
//
// Tracks start from their target's pose when the state is entered and put it back when the
// state is left; a disabled animator leaves the pose where it stopped. A receiver may disable
// the animator in an event: the clip then holds at that event and calls nothing more.
//
// The enabled flag is the component's own: a disabled animator (or one on an inactive object)
// keeps its state, time, triggers and pose, and goes on from there when enabled again.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_event_receiver.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/system_slot.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

class AnimatedColor;
class AnimationSystem;

class Animator : public Component {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller_)
      : controller(std::move(controller_)) {}
  /// A copy has the configured values and starts afresh in the default state.
  Animator(const Animator& other);

  // Configured values.
  std::shared_ptr<const AnimatorController> controller;
  /// Playback speed; 0 holds the clip, negative counts as 0.
  float speed = 1;
  /// Advance in unscaled time (menus that must not follow the game tempo).
  bool useUnscaledTime = false;
  /// Where the tracks' target paths start; none: this animator's own object.
  Ref<SceneObject> trackRoot;

  /// Sets a trigger; an unknown name is reported in the log and ignored.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  /// Enters a state at once at time 0, without a transition; an unknown name is reported.
  void Play(std::string_view stateName);

  /// The current state's name ("" without a controller).
  const std::string& currentStateName() const;
  bool IsInState(std::string_view name) const;
  /// Completed loops plus the fraction of the current one (a finished clip reads 1).
  float normalizedTime() const;
  /// Seconds into the current loop of the current state's clip.
  float stateTime() const { return static_cast<float>(stateTime_); }
  /// True once a non-looping clip has played to its end.
  bool isClipFinished() const { return finished_; }

  void OnActivate() override;
  void OnDeactivate() override;

 private:
  friend class AnimationSystem;
  struct BoundTrack {
    const ProceduralTrack* track = nullptr;
    Ref<SceneObject> target;
    Ref<AnimatedColor> tint;
    TrackRest rest;
  };

  /// One frame of work, called by the animation system.
  void Step();
  bool EnsureBound();
  const AnimatorController::State* state() const;
  void TryTransition();
  void EnterState(int index);
  /// Advances by `dt` seconds of clip time; false if an event stopped the walk.
  bool Advance(double dt);
  bool FireEvents(double from, double to, bool fromStart);
  void BindTracks();
  void ApplyTracks();
  void RestoreTracks();

  std::shared_ptr<const AnimatorController> bound_;
  int state_ = -1;
  double stateTime_ = 0;
  int loops_ = 0;
  bool atLoopStart_ = true;
  bool finished_ = false;
  std::uint64_t enteredFrame_ = 0;
  std::uint32_t stateSerial_ = 0;
  std::vector<std::uint8_t> triggers_;
  std::vector<BoundTrack> tracks_;
  SystemSlot slot_;
};

}  // namespace engine
