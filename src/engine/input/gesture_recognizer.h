#pragma once
// GestureRecognizer: turns touches into a gesture (tap, long press, pan, scale, rotate) and
// reports its state changes to a callback.
//
// States: Possible (waiting, or tracking touches that may become the gesture), Began, Executing
// (reported on every update while it goes on), Ended, Failed, Cancelled. After Ended, Failed or
// Cancelled the recognizer is Possible again at once; touches it was tracking are ignored until
// they are lifted. Reset abandons the current gesture the same way, without a report.
//
// A recognizer limited to an object accepts a touch only when the front-most UI hit where the
// touch began is that object or lies inside it; so an overlay that takes touches blocks what is
// under it. A recognizer without a limit accepts only touches that began over no UI element
// (the UI takes those first), unless acceptTouchesOverUi is set.
//
// When a recognizer begins, every other recognizer that is not allowed to execute with it and is
// tracking touches fails; a recognizer cannot begin (or end, for a tap) while one that excludes it
// is executing. Pairs allowed to execute at once are set with AllowSimultaneousExecution.
//
// Distances are in units of the gesture system: inches of screen (pixels / dots per inch).
// Timing reads the runtime's unscaled time, so the game tempo does not change how long a child
// must press.
//
// Recognizers are plain objects, usually members of a component, added to and removed from the
// Input system. A copy has the settings (the limit Ref is remapped by Instantiate) but no
// callback, no allowed pairs and no system: its owner sets those up when it activates.
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/input/touch.h"

namespace engine {

class Input;

enum class GestureState { Possible, Began, Executing, Ended, Failed, Cancelled };
const char* ToString(GestureState state);

/// A touch that a recognizer tracks.
struct GestureTouch {
  int id = 0;
  Vec2 position;
  Vec2 previousPosition;
  Vec2 startPosition;
  double startTime = 0;
};

class GestureRecognizer {
 public:
  using Callback = std::function<void(GestureRecognizer&)>;

  /// The object on which touches must begin; empty: no limit.
  Ref<SceneObject> limitTo;
  /// Without a limit: accept touches that began over UI elements as well.
  bool acceptTouchesOverUi = false;
  int minimumNumberOfTouches = 1;
  int maximumNumberOfTouches = 1;
  /// Called on every state change, and on every update while executing.
  Callback stateUpdated;

  GestureRecognizer();
  GestureRecognizer(const GestureRecognizer& other);
  GestureRecognizer& operator=(const GestureRecognizer&) = delete;
  virtual ~GestureRecognizer();

  GestureState state() const { return state_; }
  /// The centre of the tracked touches at the last report, in screen pixels.
  Vec2 focus() const { return focus_; }
  float focusX() const { return focus_.x; }
  float focusY() const { return focus_.y; }
  /// Movement of the focus since the previous report, in pixels.
  float deltaX() const { return delta_.x; }
  float deltaY() const { return delta_.y; }
  /// The touches the recognizer tracks, in the order they began.
  const std::vector<GestureTouch>& currentTrackedTouches() const { return tracked_; }

  /// Abandons the current gesture: back to Possible without a report; its touches are ignored
  /// until lifted.
  void Reset();
  void AllowSimultaneousExecution(GestureRecognizer& other);
  void DisallowSimultaneousExecution(GestureRecognizer& other);
  bool AllowsSimultaneousExecutionWith(const GestureRecognizer& other) const;

  /// The Input system it was added to, or null.
  Input* system() const { return system_; }
  /// Distance units per pixel (1 / dpi).
  float unitsPerPixel() const;
  /// Limits the recognizer to touches that begin on this object.
  void LimitTo(SceneObject& object) { limitTo = Ref<SceneObject>(object); }

 protected:
  bool executing() const { return state_ == GestureState::Began || state_ == GestureState::Executing; }
  int trackedCount() const { return static_cast<int>(tracked_.size()); }
  Vec2 Centroid() const;
  float PixelsToUnits(float pixels) const { return pixels * unitsPerPixel(); }
  void SetFocus(Vec2 focus, Vec2 delta) {
    focus_ = focus;
    delta_ = delta;
  }
  /// Sets the state and calls the callback; false when the callback reset or removed this
  /// recognizer (the caller must stop then).
  bool Report(GestureState state);
  /// Begins if no executing recognizer excludes this one (others then fail); otherwise fails.
  /// False when the gesture did not begin or was reset from the callback.
  bool Begin();
  /// A gesture without a Began (a tap): ends it, or fails it when an executing one excludes it.
  void Recognize();
  /// Reports Ended, Failed or Cancelled and returns to Possible, ignoring the tracked touches
  /// until they are lifted.
  void Finish(GestureState state);

  // Hooks of the kinds of gesture.
  /// A touch joined or left the tracked ones.
  virtual void OnTouchesChanged() {}
  /// Tracked touches moved (their positions are updated).
  virtual void OnTouchesMoved() {}
  /// A tracked touch is being lifted or cancelled; it is still tracked during the call.
  virtual void OnTouchEnding(const GestureTouch&, bool /*cancelled*/) {}
  /// Once per frame after the touches, with unscaled time.
  virtual void OnTick(double /*now*/) {}
  /// One touch more than the maximum came down: ends an executing gesture, fails a possible one.
  virtual void OnTooManyTouches();
  /// Clears the kind's own state (Reset and Finish call it).
  virtual void OnReset() {}

 private:
  friend class Input;
  bool Accepts(const Touch& touch) const;
  void HandleBegan(const Touch& touch, double now);
  void HandleMoved(const std::vector<Touch>& touches);
  void HandleEnded(const Touch& touch, bool cancelled);
  void HandleTick(double now);
  void DropTracked();
  void Detach();

  Input* system_ = nullptr;
  GestureState state_ = GestureState::Possible;
  Vec2 focus_;
  Vec2 delta_;
  std::vector<GestureTouch> tracked_;
  std::vector<int> ignored_;  // touches abandoned by the last gesture, until they are lifted
  std::vector<GestureRecognizer*> allowedWith_;
  unsigned generation_ = 0;  // rises on Reset and removal, so a report sees a callback's reset
};

}  // namespace engine
