/*
 * Carries the state and touch bookkeeping shared by all kinds of gesture. The Handle functions
 * update the tracked touches and then call the hooks, from which a kind of gesture calls Begin,
 * Report, Recognize or Finish. A touch id moves from tracked_ to ignored_ when its gesture is
 * over, and leaves ignored_ when it is lifted. Callbacks may reset the recognizer in the middle of
 * any of this, so code that continues after one first compares generation_.
 */
#include "engine/input/gesture_recognizer.h"

#include <algorithm>

#include "engine/input/input.h"

namespace engine {

const char* ToString(GestureState state) {
  switch (state) {
    case GestureState::Possible: return "Possible";
    case GestureState::Began: return "Began";
    case GestureState::Executing: return "Executing";
    case GestureState::Ended: return "Ended";
    case GestureState::Failed: return "Failed";
    case GestureState::Cancelled: return "Cancelled";
  }
  return "?";
}

GestureRecognizer::GestureRecognizer() {
  tracked_.reserve(4);
  ignored_.reserve(4);
}

GestureRecognizer::GestureRecognizer(const GestureRecognizer& other)
    : limitTo(other.limitTo),
      acceptTouchesOverUi(other.acceptTouchesOverUi),
      minimumNumberOfTouches(other.minimumNumberOfTouches),
      maximumNumberOfTouches(other.maximumNumberOfTouches) {
  tracked_.reserve(4);
  ignored_.reserve(4);
}

GestureRecognizer::~GestureRecognizer() {
  if (system_) system_->RemoveGesture(*this);
  // Allowed pairs are raw pointers held on both sides, so each partner must forget this recognizer
  // before it goes.
  for (GestureRecognizer* other : allowedWith_) std::erase(other->allowedWith_, this);
}

float GestureRecognizer::unitsPerPixel() const {
  // Without a system 160 pixels count as one unit, so 80 pixels are 0.5.
  return system_ ? system_->unitsPerPixel() : 1.0f / 160.0f;
}

Vec2 GestureRecognizer::Centroid() const {
  // With no touches left the last focus stands, which also avoids dividing by zero.
  if (tracked_.empty()) return focus_;
  Vec2 sum;
  for (const auto& t : tracked_) sum += t.position;
  return sum / static_cast<float>(tracked_.size());
}

void GestureRecognizer::AllowSimultaneousExecution(GestureRecognizer& other) {
  // Links are made and removed on both sides together, so looking at one side is enough to find a
  // duplicate.
  if (&other == this || AllowsSimultaneousExecutionWith(other)) return;
  allowedWith_.push_back(&other);
  other.allowedWith_.push_back(this);
}

void GestureRecognizer::DisallowSimultaneousExecution(GestureRecognizer& other) {
  std::erase(allowedWith_, &other);
  std::erase(other.allowedWith_, this);
}

bool GestureRecognizer::AllowsSimultaneousExecutionWith(const GestureRecognizer& other) const {
  return std::find(allowedWith_.begin(), allowedWith_.end(), &other) != allowedWith_.end();
}

// ---------------------------------------------------------------- states

bool GestureRecognizer::Report(GestureState state) {
  state_ = state;
  // If the callback calls Reset, generation_ goes from, say, 3 to 4 and the result is false. The
  // member is read after the callback, so the recognizer must still exist then.
  const unsigned generation = generation_;
  if (stateUpdated) stateUpdated(*this);
  return generation == generation_;
}

bool GestureRecognizer::Begin() {
  if (system_ && !system_->MayBegin(*this)) {
    Finish(GestureState::Failed);
    return false;
  }
  // Set before the others are failed, so that executing() is already true while the system does
  // so.
  state_ = GestureState::Began;
  if (system_) system_->FailExcludedBy(*this);
  return Report(GestureState::Began);
}

void GestureRecognizer::Recognize() {
  Finish(system_ && !system_->MayBegin(*this) ? GestureState::Failed : GestureState::Ended);
}

void GestureRecognizer::Finish(GestureState state) {
  // The report comes first so that the callback can still read the tracked touches. If it reset
  // the recognizer, the cleanup below has already been done.
  if (!Report(state)) return;
  DropTracked();
  OnReset();
  state_ = GestureState::Possible;
}

void GestureRecognizer::OnTooManyTouches() {
  Finish(executing() ? GestureState::Ended : GestureState::Failed);
}

void GestureRecognizer::DropTracked() {
  for (const auto& t : tracked_) ignored_.push_back(t.id);
  tracked_.clear();
}

void GestureRecognizer::Reset() {
  ++generation_;
  DropTracked();
  OnReset();
  state_ = GestureState::Possible;
  delta_ = {};
}

void GestureRecognizer::Detach() {
  Reset();
  ignored_.clear();
  system_ = nullptr;
}

// ---------------------------------------------------------------- touches from the system

bool GestureRecognizer::Accepts(const Touch& touch) const {
  // With a limit set, a touch that hit no UI is refused, and so is every touch while the limit
  // does not resolve to an object.
  if (limitTo.id().empty()) return acceptTouchesOverUi || !touch.beganOverUi;
  const SceneObject* limit = limitTo.get();
  const SceneObject* hit = touch.uiHitAtStart.get();
  return limit && hit && (hit == limit || hit->IsChildOf(*limit));
}

void GestureRecognizer::HandleBegan(const Touch& touch, double now) {
  if (!Accepts(touch)) return;
  if (trackedCount() >= maximumNumberOfTouches) {
    // With a maximum of 1, a second finger during a running gesture ends it by default, and both
    // ids wait in ignored_ until lifted.
    ignored_.push_back(touch.id);
    OnTooManyTouches();
    return;
  }
  tracked_.push_back({touch.id, touch.position, touch.position, touch.position, now});
  OnTouchesChanged();
}

// All positions are updated before the single hook call, so a gesture of two fingers never sees
// one moved and the other stale. A touch that stayed still keeps its older previousPosition.
void GestureRecognizer::HandleMoved(const std::vector<Touch>& touches) {
  bool moved = false;
  for (auto& t : tracked_) {
    for (const auto& now : touches) {
      if (now.id != t.id || now.position == t.position) continue;
      t.previousPosition = t.position;
      t.position = now.position;
      moved = true;
    }
  }
  if (moved) OnTouchesMoved();
}

void GestureRecognizer::HandleEnded(const Touch& touch, bool cancelled) {
  std::erase(ignored_, touch.id);
  auto it = std::find_if(tracked_.begin(), tracked_.end(),
                         [&](const GestureTouch& t) { return t.id == touch.id; });
  if (it == tracked_.end()) return;
  // The lift may carry a position that no move reported, so the hook must see it first.
  if (!(it->position == touch.position)) {
    it->previousPosition = it->position;
    it->position = touch.position;
  }
  // A copy, because the hook may finish the gesture and so empty tracked_.
  const GestureTouch ending = *it;
  const unsigned generation = generation_;
  OnTouchEnding(ending, cancelled);
  std::erase(ignored_, touch.id);  // a gesture finished by this lift no longer waits for it
  if (generation != generation_) return;
  // Searched again because Finish clears tracked_ without raising generation_, which leaves the
  // old iterator invalid.
  it = std::find_if(tracked_.begin(), tracked_.end(),
                    [&](const GestureTouch& t) { return t.id == touch.id; });
  if (it == tracked_.end()) return;
  tracked_.erase(it);
  OnTouchesChanged();
}

void GestureRecognizer::HandleTick(double now) {
  if (!tracked_.empty()) OnTick(now);
}

}  // namespace engine
