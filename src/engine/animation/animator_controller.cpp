/*
 * Builds and validates the state graph that animators read. The Add calls turn state and trigger
 * names into vector indices at once, so a state has to be added before a transition or the default
 * names it, while a trigger comes into being at its first mention. Transitions share one list,
 * with the any-state entries ahead of the others. Bad input throws std::invalid_argument through
 * Fail. Share copies the tables into a const object, so later changes to the builder do not reach
 * it.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <stdexcept>

#include "engine/core/insert_from_back.h"
#include "engine/core/number_text.h"

namespace engine {

namespace {

std::string Number(float v) {
  std::string s = FixedDecimals(v, 6);
  // Six decimals with the trailing zeros dropped, for readable messages.
  if (s.find('.') != std::string::npos) {
    // "2.500000" becomes "2.5", and "3.000000" becomes "3." and then loses its point. Without the
    // test for a point, a plain "100" would shrink to "1".
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
  }
  return s;
}

/// Throws the message made of `parts`: one call per fault instead of a chain of concatenations.
[[noreturn]] void Fail(std::initializer_list<std::string_view> parts) {
  std::string message = "AnimatorController: ";
  for (std::string_view p : parts) message.append(p);
  throw std::invalid_argument(message);
}

void CheckClip(const std::string& state, AnimationClip& clip) {
  // Written as a negated comparison so that NaN, for which every ordering test is false, is
  // rejected as well; infinity passes it and needs the second test.
  if (!(clip.duration > 0) || !std::isfinite(clip.duration))
    Fail({"state '", state, "': clip duration must be positive, got ", Number(clip.duration)});
  for (const AnimationEvent& e : clip.events) {
    if (e.name.empty()) Fail({"state '", state, "': an event at ", Number(e.time), " s has no name"});
    // Both ends are allowed, so an event may sit exactly at the end of the clip.
    if (!(e.time >= 0 && e.time <= clip.duration))
      Fail({"state '", state, "': event '", e.name, "' time ", Number(e.time),
            " lies outside the clip (0..", Number(clip.duration), ")"});
  }
  // By time, events at the same time in the order given. A clip has a handful of events: an
  // insertion sort keeps that order at a fraction of std::stable_sort's code (some 3 KB of wasm).
  const auto earlier = [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; };
  // Everything before `it` is already sorted; the rotation moves *it in front of the first event
  // that is later. Times 1, 0.5, 1 become 0.5, 1, 1, and the last one stays put because
  // upper_bound steps past equal times.
  for (auto it = clip.events.begin(); it != clip.events.end(); ++it)
    std::rotate(std::upper_bound(clip.events.begin(), it, *it, earlier), it, it + 1);
  for (const ProceduralTrack& t : clip.tracks) {
    // Only these two kinds divide by the period and use the axis, so Scale and Fade tracks are not
    // held to either rule.
    const bool periodic = t.kind == TrackKind::Swing || t.kind == TrackKind::Bob;
    if (periodic && (!(t.period > 0) || !std::isfinite(t.period)))
      Fail({"state '", state, "': track on '", t.target, "': period must be positive, got ",
            Number(t.period)});
    // The limit applies to the squared length, so it rejects axes shorter than 1e-6.
    if (periodic && t.axis.SqrLength() < 1e-12f)
      Fail({"state '", state, "': track on '", t.target, "': axis must not be zero"});
  }
}

}  // namespace

AnimatorController& AnimatorController::AddState(std::string name, AnimationClip clip) {
  if (name.empty()) Fail({"a state name must not be empty"});
  if (FindState(name) >= 0) Fail({"state '", name, "' is added twice"});
  // This also sorts the clip's events in place, so it has to run before the clip is moved into the
  // list.
  CheckClip(name, clip);
  maxTracks_ = std::max(maxTracks_, clip.tracks.size());
  states_.push_back({std::move(name), std::move(clip)});
  if (defaultState_ < 0) defaultState_ = 0;
  return *this;
}

AnimatorController& AnimatorController::SetDefaultState(std::string_view name) {
  defaultState_ = RequireState("default state", name);
  return *this;
}

AnimatorController& AnimatorController::AddTransition(std::string_view from,
                                                      std::string_view trigger,
                                                      std::string_view to) {
  Transition t;
  // Both states are resolved before TriggerIndex, which may append a name, so an unknown state
  // throws with the trigger list unchanged.
  t.from = RequireState("transition from", from);
  t.to = RequireState("transition to", to);
  t.trigger = TriggerIndex(trigger);
  transitions_.push_back(t);
  return *this;
}

AnimatorController& AnimatorController::AddAnyStateTransition(std::string_view trigger,
                                                              std::string_view to,
                                                              bool canTransitionToSelf) {
  Transition t;
  t.from = kAnyState;
  t.to = RequireState("transition to", to);
  t.trigger = TriggerIndex(trigger);
  t.canTransitionToSelf = canTransitionToSelf;
  // Any-state transitions are checked first; keep them ahead of the per-state ones, in the
  // order added.
  InsertFromBack(transitions_, t, [](const Transition& x) { return x.from == kAnyState; });
  return *this;
}

AnimatorController& AnimatorController::AddExitTransition(std::string_view from,
                                                          std::string_view to, float exitTime) {
  // Values above 1 are accepted: 2.5 means two and a half passes through the `from` clip.
  if (!(exitTime >= 0) || !std::isfinite(exitTime))
    Fail({"exit transition from '", from, "': exitTime must be 0 or more, got ", Number(exitTime)});
  Transition t;
  t.from = RequireState("transition from", from);
  t.to = RequireState("transition to", to);
  // The trigger stays kNoTrigger, which marks the transition as one taken by time.
  t.exitTime = exitTime;
  transitions_.push_back(t);
  return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string_view name) {
  // Called for its side effect of registering the name; declaring a trigger twice changes nothing.
  TriggerIndex(name);
  return *this;
}

std::shared_ptr<const AnimatorController> AnimatorController::Share() const {
  return std::make_shared<const AnimatorController>(*this);
}

int AnimatorController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindTrigger(std::string_view name) const {
  for (std::size_t i = 0; i < triggers_.size(); ++i)
    if (triggers_[i] == name) return static_cast<int>(i);
  return kNoTrigger;
}

int AnimatorController::RequireState(std::string_view field, std::string_view name) const {
  const int index = FindState(name);
  // The -1 from FindState must not get into a transition, where it would read as kAnyState.
  if (index < 0) Fail({field, " '", name, "': no state has that name"});
  return index;
}

// Finds or adds. Names are only ever appended, so indices already stored in transitions stay
// valid.
int AnimatorController::TriggerIndex(std::string_view name) {
  if (name.empty()) Fail({"a trigger name must not be empty"});
  const int found = FindTrigger(name);
  if (found != kNoTrigger) return found;
  triggers_.emplace_back(name);
  return static_cast<int>(triggers_.size() - 1);
}

}  // namespace engine
