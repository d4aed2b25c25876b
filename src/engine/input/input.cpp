/*
 * Turns queued touch, mouse and back-key events into the current touch list, once per step. Each
 * touch change reaches the UI's pointer events first and the gesture recognizers after that. Moves
 * are gathered and handed to recognizers as one batch, which is flushed before a touch begins or
 * ends so that the order of events holds. Recognizers are not owned: gestures_ holds raw pointers
 * and each recognizer points back through system_, so the two must change together.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <utility>

#include "engine/ui/ui_system.h"

namespace engine {

Input::Input() {
  pending_.reserve(64);
  touches_.reserve(16);
  hits_.reserve(32);
  gestures_.reserve(64);
}

Input::~Input() {
  // Recognizers can outlive this object; a system_ left set would make a later AddGesture
  // elsewhere call RemoveGesture on a dead system.
  for (GestureRecognizer* g : gestures_)
    if (g) g->system_ = nullptr;
}

Input& Input::Of(Runtime& runtime) { return runtime.System<Input>(); }

bool Input::Exists(const Runtime& runtime) { return runtime.HasSystem<Input>(); }

// ---------------------------------------------------------------- feeding

void Input::FeedTouch(int id, TouchPhase phase, Vec2 position) {
  // Stationary is no event: Step itself gives that phase to touches to which nothing happened.
  if (phase == TouchPhase::Stationary) return;
  pending_.push_back({id, phase, position});
}

// Compares with the previous button state to find presses and releases. While the button is up, a
// move queues nothing and only updates lastPointer_.
void Input::FeedMouse(Vec2 position, bool buttonDown) {
  if (buttonDown && !mouseDown_) {
    FeedTouch(0, TouchPhase::Began, position);
  } else if (buttonDown && !(position == lastPointer_)) {
    FeedTouch(0, TouchPhase::Moved, position);
  } else if (!buttonDown && mouseDown_) {
    FeedTouch(0, TouchPhase::Ended, position);
  }
  mouseDown_ = buttonDown;
  lastPointer_ = position;
}

void Input::FeedBackKey() { backKeyPending_ = true; }

// ---------------------------------------------------------------- queries

const Touch* Input::FindTouch(int id) const {
  for (auto it = touches_.rbegin(); it != touches_.rend(); ++it)  // the newest touch with the id
    if (it->id == id) return &*it;
  return nullptr;
}

// Skips lifted touches, which stay listed until the next step, so a reused id finds the one still
// down. The result points into touches_ and must not be kept across a change to that list.
Touch* Input::Find(int id) {
  for (auto& t : touches_)
    if (t.id == id && t.down()) return &t;
  return nullptr;
}

Vec2 Input::pointerPosition() const {
  // Touches are stored in the order they began, so the first one still down is the oldest.
  for (const auto& t : touches_)
    if (t.down()) return t.position;
  return lastPointer_;
}

void Input::SetScreen(int width, int height, float dpi) {
  runtime().screen() = Screen{width, height, dpi};
}

float Input::dpi() const {
  return runtime().screen().dpi;
}

float Input::unitsPerPixel() const {
  const float d = dpi();
  // A dpi of zero or less is replaced by Screen's default. At 160 dpi one pixel is 0.00625 units.
  return d > 0 ? 1.0f / d : 1.0f / Screen{}.dpi;
}

// ---------------------------------------------------------------- gestures

void Input::AddGesture(GestureRecognizer& recognizer) {
  if (recognizer.system_ == this) return;
  // A recognizer belongs to one system at a time, as it has a single back pointer.
  if (recognizer.system_) recognizer.system_->RemoveGesture(recognizer);
  gestures_.push_back(&recognizer);
  recognizer.system_ = this;
}

void Input::RemoveGesture(GestureRecognizer& recognizer) {
  if (recognizer.system_ != this) return;
  // The slot is nulled rather than erased because Step's loops may be walking gestures_ by index;
  // erasing would shift the rest and skip a recognizer. Compaction waits until no step is running.
  std::replace(gestures_.begin(), gestures_.end(), &recognizer, static_cast<GestureRecognizer*>(nullptr));
  recognizer.Detach();
  if (stepping_ == 0) CompactGestures();
}

bool Input::HasGesture(const GestureRecognizer& recognizer) const { return recognizer.system_ == this; }

std::size_t Input::gestureCount() const {
  return static_cast<std::size_t>(std::count_if(gestures_.begin(), gestures_.end(),
                                                [](const GestureRecognizer* g) { return g != nullptr; }));
}

void Input::CompactGestures() { std::erase(gestures_, nullptr); }

// One executing recognizer that the candidate does not allow beside it is enough to refuse.
bool Input::MayBegin(const GestureRecognizer& recognizer) const {
  for (const GestureRecognizer* g : gestures_)
    if (g && g != &recognizer && g->executing() && !recognizer.AllowsSimultaneousExecutionWith(*g))
      return false;
  return true;
}

void Input::FailExcludedBy(GestureRecognizer& recognizer) {
  // Indexing with a fresh size() each turn tolerates additions to the list, which could invalidate
  // iterators.
  for (std::size_t i = 0; i < gestures_.size(); ++i) {
    GestureRecognizer* g = gestures_[i];
    if (!g || g == &recognizer || recognizer.AllowsSimultaneousExecutionWith(*g)) continue;
    // Only recognizers that are following touches but have not begun are failed; those already
    // executing are left alone.
    if (g->state_ == GestureState::Possible && !g->tracked_.empty()) g->Finish(GestureState::Failed);
  }
}

// ---------------------------------------------------------------- the step

void Input::Step(Runtime& runtime) {
  const double now = runtime.time().unscaledTime;
  // Touches lifted in the last step have been visible for a frame and are dropped now.
  std::erase_if(touches_, [](const Touch& t) { return !t.down(); });
  for (auto& t : touches_) {
    // Taken before events are applied, so moves from 10 to 12 to 15 in one frame leave
    // previousPosition at 10.
    t.previousPosition = t.position;
    t.phase = TouchPhase::Stationary;
  }
  // Reading and clearing together makes a press visible for one step; several presses between
  // steps count as one.
  backKeyDown_ = std::exchange(backKeyPending_, false);

  // Events fed from inside a handler wait for the next frame.
  const std::size_t count = pending_.size();
  ++stepping_;
  struct Unwind {
    Input& input;
    std::size_t applied;
    // Runs on a normal exit and also when a handler throws, so the batch is removed and never
    // replayed, while events fed meanwhile stay behind it.
    ~Unwind() {
      input.pending_.erase(input.pending_.begin(),
                           input.pending_.begin() + static_cast<std::ptrdiff_t>(applied));
      if (--input.stepping_ == 0) input.CompactGestures();
    }
  } unwind{*this, count};
  for (std::size_t i = 0; i < count; ++i) {
    // Copied, because a handler that feeds an event may reallocate pending_.
    const Event e = pending_[i];
    switch (e.phase) {
      case TouchPhase::Began:
        BeginTouch(e, now);
        break;
      case TouchPhase::Moved:
        MoveTouch(e);
        break;
      case TouchPhase::Ended:
      case TouchPhase::Cancelled:
        if (Touch* t = Find(e.id)) {
          // Recognizers must see the final movement before the lift, since it may decide whether a
          // tap fails.
          FlushMoves();
          EndTouch(*t, e.position, e.phase == TouchPhase::Cancelled);
        }
        break;
      case TouchPhase::Stationary:
        break;
    }
  }
  // Delivers the remaining moves before the ticks, so time checks work with up-to-date positions.
  FlushMoves();
  for (std::size_t i = 0; i < gestures_.size(); ++i)
    if (GestureRecognizer* g = gestures_[i]) g->HandleTick(now);
}

void Input::BeginTouch(const Event& e, double now) {
  FlushMoves();
  if (Touch* old = Find(e.id)) EndTouch(*old, old->position, true);  // its end was lost
  UiSystem& ui = runtime().System<UiSystem>();
  ui.Raycast(e.position, hits_);
  Touch touch;
  touch.id = e.id;
  touch.position = touch.previousPosition = touch.startPosition = e.position;
  touch.startTime = now;
  touch.phase = TouchPhase::Began;
  touch.uiHitAtStart = hits_.empty() ? Ref<SceneObject>() : Ref<SceneObject>(hits_.front().object);
  touch.beganOverUi = !hits_.empty();
  touches_.push_back(touch);
  lastPointer_ = e.position;
  ui.pointers().Down(e.id, e.position, hits_);
  // Handlers may have fed or ended touches; look the touch up again by id.
  for (std::size_t i = 0; i < gestures_.size(); ++i) {
    const Touch* t = Find(e.id);
    if (!t) break;
    if (GestureRecognizer* g = gestures_[i]) g->HandleBegan(*t, now);
  }
}

void Input::MoveTouch(const Event& e) {
  Touch* t = Find(e.id);
  // A move to the same position is dropped and so triggers no recognizer update.
  if (!t || t->position == e.position) return;
  t->position = e.position;
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
  lastPointer_ = e.position;
  movesPending_ = true;
  // The UI gets each move at once, unlike the recognizers: three moves in a row make three calls
  // here but one HandleMoved.
  runtime().System<UiSystem>().pointers().Move(e.id, e.position);
}

void Input::EndTouch(Touch& touch, Vec2 position, bool cancelled) {
  const int id = touch.id;
  touch.position = position;
  // Set before any handler runs, so Find and pointerPosition already pass over this touch.
  touch.phase = cancelled ? TouchPhase::Cancelled : TouchPhase::Ended;
  lastPointer_ = position;
  UiSystem& ui = runtime().System<UiSystem>();
  if (cancelled) {
    ui.pointers().Cancel(id);
  } else {
    ui.Raycast(position, hits_);
    ui.pointers().Up(id, position, hits_);
  }
  const Touch ended = touch;  // the list may change under the recognizers' callbacks
  for (std::size_t i = 0; i < gestures_.size(); ++i)
    if (GestureRecognizer* g = gestures_[i]) g->HandleEnded(ended, cancelled);
}

void Input::FlushMoves() {
  if (!movesPending_) return;
  // Cleared first, so a flush started from a callback does not deliver the same batch again.
  movesPending_ = false;
  for (std::size_t i = 0; i < gestures_.size(); ++i)
    if (GestureRecognizer* g = gestures_[i]) g->HandleMoved(touches_);
}

}  // namespace engine
