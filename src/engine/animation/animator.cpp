/*
 * Plays a controller's states: EnsureBound attaches the controller, EnterState resets the clock
 * and binds the tracks, and Step tries a transition, advances the clip and poses the targets.
 * Advance splits a frame's time at loop ends and hands each stretch to FireEvents. Events run game
 * code that may change the state, disable the animator or remove it, so both methods return
 * whether the walk ran through undisturbed. Rest poses are captured when a state is entered and
 * written back before the next one is bound.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <string>

#include "engine/animation/animated_color.h"
#include "engine/animation/animation_event_receiver.h"
#include "engine/animation/animation_system.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace engine {

namespace {
// Float frame times add up to a hair under or over a clip's times; this much slack makes an
// event at 1 s fire in the sixtieth 1/60 s step, and only there.
constexpr double kTimeEpsilon = 1e-6;
// A frame far longer than a looping clip plays it this many times at most.
constexpr int kMaxLoopsPerStep = 64;
// currentStateName returns a reference, so the empty name must be an object that outlives the
// call.
const std::string kNoState;
}  // namespace

// The slot, bound controller, triggers and tracks keep their defaults, so the copy registers and
// binds on its own.
Animator::Animator(const Animator& other)
    : Component(other),
      controller(other.controller),
      speed(other.speed),
      useUnscaledTime(other.useUnscaledTime),
      trackRoot(other.trackRoot) {}

// ---------------------------------------------------------------- hooks

void Animator::OnActivate() {
  runtime().System<AnimationSystem>().Register(*this, slot_);
  // Does nothing if this controller is already bound, which is how a re-enabled animator keeps its
  // state and time.
  EnsureBound();
}

void Animator::OnDeactivate() { runtime().System<AnimationSystem>().Unregister(slot_); }

// ---------------------------------------------------------------- triggers and queries

void Animator::SetTrigger(std::string_view name) {
  if (!EnsureBound()) {
    Log::Error({"Animator on '", object().name, "' has no controller; trigger '", name, "' is ignored"});
    return;
  }
  const int index = bound_->FindTrigger(name);
  if (index < 0) {
    Log::Error({"Animator on '", object().name, "': no trigger '", name, "'"});
    return;
  }
  // A flag, not a count: setting a trigger twice before it is consumed causes one transition.
  triggers_[static_cast<std::size_t>(index)] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
  if (!EnsureBound()) return;
  const int index = bound_->FindTrigger(name);
  if (index >= 0) triggers_[static_cast<std::size_t>(index)] = 0;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  // After a controller swap the old flags belong to another trigger list, so they read as unset
  // until the next binding.
  if (!bound_ || bound_ != controller) return false;
  const int index = bound_->FindTrigger(name);
  return index >= 0 && triggers_[static_cast<std::size_t>(index)] != 0;
}

void Animator::Play(std::string_view stateName) {
  if (!EnsureBound()) return;
  const int index = bound_->FindState(stateName);
  if (index < 0) {
    Log::Error({"Animator on '", object().name, "': no state '", stateName, "'"});
    return;
  }
  EnterState(index);
}

const AnimatorController::State* Animator::state() const {
  if (!bound_ || bound_ != controller || state_ < 0) return nullptr;
  return &bound_->states()[static_cast<std::size_t>(state_)];
}

const std::string& Animator::currentStateName() const {
  if (controller && bound_ != controller) {
    // Not bound yet (never active): it will start in the default state.
    const int d = controller->defaultState();
    return d >= 0 ? controller->states()[static_cast<std::size_t>(d)].name : kNoState;
  }
  const auto* s = state();
  return s ? s->name : kNoState;
}

bool Animator::IsInState(std::string_view name) const { return currentStateName() == name; }

float Animator::normalizedTime() const {
  const auto* s = state();
  if (!s) return 0;
  // Two completed loops and 0.5 s into a 2 s clip give 2.25.
  return static_cast<float>(loops_ + stateTime_ / s->clip.duration);
}

// ---------------------------------------------------------------- stepping

bool Animator::EnsureBound() {
  // Comparing the pointers makes a controller swapped at run time bind at the next use; two nulls
  // count as unbound.
  if (bound_ == controller) return bound_ != nullptr;
  // Must come before bound_ is replaced: the tracks point into the old controller's clips, which
  // bound_ may be the last to keep alive.
  RestoreTracks();
  tracks_.clear();
  bound_ = controller;
  state_ = -1;
  if (!bound_) return false;
  triggers_.assign(bound_->triggers().size(), 0);
  tracks_.reserve(bound_->maxTrackCount());
  if (bound_->defaultState() >= 0) EnterState(bound_->defaultState());
  return true;
}

void Animator::Step() {
  if (!EnsureBound() || state_ < 0) return;
  TryTransition();
  if (time().frameCount != enteredFrame_) {
    const Time& t = time();
    const double dt =
        static_cast<double>(useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime) *
        std::max(0.0f, speed);
    // An event may destroy this component's object at the end of the frame or disable it; it
    // may not free it now, but a Ref makes sure.
    const Ref<Animator> self(this);
    Advance(dt);
    if (!self) return;
  }
  ApplyTracks();
}

void Animator::TryTransition() {
  // Any-state transitions come first in the list (the controller keeps them there).
  const auto& transitions = bound_->transitions();
  // Completed loops are included, so an exit time of 0.9 on a 2 s clip is met from 1.8 s on, and
  // stays met in later loops.
  const float normalized = normalizedTime();
  for (const auto& t : transitions) {
    if (t.from != AnimatorController::kAnyState && t.from != state_) continue;
    // Tested before the trigger is looked at, so a self-transition skipped here leaves its trigger
    // set.
    if (t.from == AnimatorController::kAnyState && t.to == state_ && !t.canTransitionToSelf)
      continue;
    if (t.trigger != AnimatorController::kNoTrigger) {
      auto& flag = triggers_[static_cast<std::size_t>(t.trigger)];
      if (!flag) continue;
      flag = 0;
    } else if (normalized + kTimeEpsilon < t.exitTime) {
      continue;
    }
    EnterState(t.to);
    return;
  }
}

void Animator::EnterState(int index) {
  // The old pose goes back before BindTracks reads rest poses; otherwise the new state would take
  // a half-animated pose as its rest.
  RestoreTracks();
  state_ = index;
  stateTime_ = 0;
  loops_ = 0;
  atLoopStart_ = true;
  finished_ = false;
  enteredFrame_ = time().frameCount;
  // Lets FireEvents notice that a receiver re-entered the same state, which comparing state_ would
  // miss.
  ++stateSerial_;
  BindTracks();
  ApplyTracks();
}

// Each pass covers the time up to the end of the frame or of the loop, whichever comes first. A 1
// s looping clip at 0.9 s with dt 0.25 first fires events up to 1 s, then starts again with 0.15 s
// remaining and stops there.
bool Animator::Advance(double dt) {
  const AnimationClip& clip = state()->clip;
  const double duration = clip.duration;
  double remaining = dt;
  for (int pass = 0; pass < kMaxLoopsPerStep; ++pass) {
    if (finished_) return true;
    const double end = stateTime_ + remaining;
    const bool reachesEnd = end + kTimeEpsilon >= duration;
    if (!FireEvents(stateTime_, reachesEnd ? duration : end, atLoopStart_)) return false;
    atLoopStart_ = false;
    if (!reachesEnd) {
      stateTime_ = end;
      return true;
    }
    if (!clip.loop) {
      stateTime_ = duration;
      finished_ = true;
      return true;
    }
    // The slack lets a loop end when the sum is still a hair short of the duration, which would
    // make the remainder negative.
    remaining = std::max(0.0, end - duration);
    stateTime_ = 0;
    ++loops_;
    atLoopStart_ = true;
    if (remaining <= 0) {
      // The new loop begins exactly now: its events at time 0 belong to this frame.
      if (!FireEvents(0, 0, true)) return false;
      atLoopStart_ = false;
      return true;
    }
  }
  // Pass limit reached: the time still remaining is dropped and the clip goes on from the start of
  // a loop.
  return true;
}

bool Animator::FireEvents(double from, double to, bool fromStart) {
  const auto& events = state()->clip.events;
  if (events.empty()) return true;
  const Ref<Animator> self(this);
  const std::uint32_t serial = stateSerial_;
  for (const AnimationEvent& e : events) {
    const double at = e.time;
    const bool after = fromStart ? at + kTimeEpsilon >= from : at > from + kTimeEpsilon;
    if (!after || at > to + kTimeEpsilon) continue;
    // Every component of this object that takes events, found afresh for each event because a
    // receiver may add or remove components.
    SceneObject& o = object();
    for (std::size_t i = 0; i < o.componentCount(); ++i)
      if (auto* receiver = ComponentAs<AnimationEventReceiver>(&o.componentAt(i), o.componentAt(i).classIndex()))
        receiver->OnAnimationEvent(e.name, e.argument);
    // Comes first because the tests after it read members.
    if (!self) return false;
    if (stateSerial_ != serial) return false;  // a receiver chose another state
    if (!isActiveAndEnabled()) {
      // Stopped by a receiver: the clip holds at this event.
      stateTime_ = at;
      // With the time set to this event and the start flag off, the excluded lower bound keeps it
      // from firing again when the animator resumes.
      atLoopStart_ = false;
      return false;
    }
  }
  return true;
}

// ---------------------------------------------------------------- tracks

void Animator::BindTracks() {
  tracks_.clear();
  const auto* s = state();
  if (!s) return;
  SceneObject* root = trackRoot ? trackRoot.get() : &object();
  for (const ProceduralTrack& t : s->clip.tracks) {
    SceneObject* target = t.target.empty() ? root : root->FindChild(t.target);
    if (!target) {
      Log::Error({"Animator on '", object().name, "', state '", s->name, "': no object '", t.target,
                  "' under '", root->name, "' for its track"});
      continue;
    }
    BoundTrack b;
    // Points into the clip, so it is valid only while bound_ holds this controller.
    b.track = &t;
    b.target = target;
    // Rest poses are read for the whole clip before ApplyTracks runs, so two tracks on one target
    // start from the same pose.
    b.rest.position = target->localPosition();
    b.rest.rotation = target->localRotation();
    b.rest.scale = target->localScale();
    if (t.kind == TrackKind::Fade) {
      AnimatedColor* tint = target->GetComponent<AnimatedColor>();
      if (!tint) tint = &target->AddComponent<AnimatedColor>();
      b.tint = tint;
      b.rest.color = tint->color;
    }
    tracks_.push_back(b);
  }
}

void Animator::ApplyTracks() {
  const auto* s = state();
  if (!s || tracks_.empty()) return;
  const float clipTime = static_cast<float>(stateTime_);
  // Swing and Bob are sampled in seconds, Scale and Fade by the fraction played: 0.5 s into a 2 s
  // clip gives 0.5 and 0.25.
  const float normalized = static_cast<float>(stateTime_ / s->clip.duration);
  for (const BoundTrack& b : tracks_) {
    SceneObject* target = b.target.get();
    if (!target) continue;
    const ProceduralTrack& t = *b.track;
    switch (t.kind) {
      case TrackKind::Swing:
        target->SetLocalRotation(SampleTrackRotation(t, b.rest, clipTime));
        break;
      case TrackKind::Bob:
        target->SetLocalPosition(SampleTrackPosition(t, b.rest, clipTime));
        break;
      case TrackKind::Scale:
        target->SetLocalScale(SampleTrackScale(t, b.rest, normalized));
        break;
      case TrackKind::Fade:
        if (AnimatedColor* tint = b.tint.get()) tint->color = SampleTrackColor(t, normalized);
        break;
    }
  }
}

// Writes back only the property that each track's kind drives, leaving the target's other values
// alone. Targets destroyed meanwhile are skipped.
void Animator::RestoreTracks() {
  for (const BoundTrack& b : tracks_) {
    SceneObject* target = b.target.get();
    if (!target) continue;
    switch (b.track->kind) {
      case TrackKind::Swing: target->SetLocalRotation(b.rest.rotation); break;
      case TrackKind::Bob: target->SetLocalPosition(b.rest.position); break;
      case TrackKind::Scale: target->SetLocalScale(b.rest.scale); break;
      case TrackKind::Fade:
        if (AnimatedColor* tint = b.tint.get()) tint->color = b.rest.color;
        break;
    }
  }
  // Emptying the list makes a second call harmless, as when EnsureBound restores and then
  // EnterState does so again.
  tracks_.clear();
}

}  // namespace engine
