#pragma once
// Input: this frame's touches, the pointer position, the back key, and the gesture system.
//
// The platform feeds events before Frame (FeedTouch, FeedMouse, FeedBackKey); the input step at
// the start of the frame applies them in order. Each touch goes to the UI first: the UI raycast
// finds the front-most element where the touch begins, the UI's pointer events (buttons, sliders,
// scroll views) run, and then the gesture recognizers see the touch, with that front-most hit as
// the one their limits are checked against. Moves within one frame reach the recognizers as one
// update; long presses and tap time-outs are checked after the events.
//
// Reach it with Input::Of(runtime). The screen size and dots per inch are the runtime's Screen.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/input/gesture_recognizer.h"
#include "engine/input/touch.h"
#include "engine/ui/ui_raycast.h"

namespace engine {

class Input final : public EngineSystem {
 public:
  static constexpr FramePhase kPhase = FramePhase::Input;

  Input();
  ~Input() override;
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  /// The runtime's input system (created on first use).
  static Input& Of(Runtime& runtime);
  /// Whether the runtime's input system exists (it lives as long as the runtime).
  static bool Exists(const Runtime& runtime);

  // Events from the platform, applied by the next input step.
  void FeedTouch(int id, TouchPhase phase, Vec2 position);
  /// The mouse acts as touch 0 while its button is down; its position is the pointer's.
  void FeedMouse(Vec2 position, bool buttonDown);
  /// The back key (Escape on the desktop) went down.
  void FeedBackKey();

  // This frame.
  /// Touches down in this frame and those lifted in it (phase Ended or Cancelled).
  const std::vector<Touch>& touches() const { return touches_; }
  const Touch* FindTouch(int id) const;
  /// The primary touch's position; when nothing is down, where the pointer was last.
  Vec2 pointerPosition() const;
  /// The back key went down in this frame.
  bool backKeyPressed() const { return backKeyDown_; }

  /// Sets the runtime's screen (for canvases and distance units).
  void SetScreen(int width, int height, float dpi);
  float dpi() const;
  /// Distance units per pixel: inches of screen (1 / dpi).
  float unitsPerPixel() const;

  // The gesture system.
  /// Adds a recognizer (again adding it does nothing); it sees touches that begin from now on.
  void AddGesture(GestureRecognizer& recognizer);
  /// Removes a recognizer and abandons its gesture; safe from its own callback.
  void RemoveGesture(GestureRecognizer& recognizer);
  bool HasGesture(const GestureRecognizer& recognizer) const;
  std::size_t gestureCount() const;

  void Step(Runtime& runtime) override;

 private:
  friend class GestureRecognizer;
  struct Event {
    int id;
    TouchPhase phase;
    Vec2 position;
  };
  Touch* Find(int id);
  void BeginTouch(const Event& e, double now);
  void MoveTouch(const Event& e);
  void EndTouch(Touch& touch, Vec2 position, bool cancelled);
  void FlushMoves();
  bool MayBegin(const GestureRecognizer& recognizer) const;
  void FailExcludedBy(GestureRecognizer& recognizer);
  void CompactGestures();

  std::vector<Event> pending_;
  std::vector<Touch> touches_;
  std::vector<UiHit> hits_;
  std::vector<GestureRecognizer*> gestures_;  // null while removed during a step
  Vec2 lastPointer_;
  bool mouseDown_ = false;
  bool backKeyPending_ = false;
  bool backKeyDown_ = false;
  bool movesPending_ = false;
  int stepping_ = 0;
};

}  // namespace engine
