#pragma once
// The browser's touch, mouse and key events as the engine's input: every finger is a touch of its
// own (so two-finger drags work), the mouse is touch 0, Escape and the browser's back gesture are
// the back key. Events arrive between animation frames and wait in the engine's queue for Frame.
namespace engine {
class Runtime;
}

namespace platform {

class WebCanvas;

class WebInput {
 public:
  /// Listens on the canvas (touches, mouse down) and the window (mouse moves and ups, keys,
  /// history). The runtime and canvas must outlive this object.
  WebInput(engine::Runtime& runtime, const WebCanvas& canvas);
  ~WebInput();
  WebInput(const WebInput&) = delete;
  WebInput& operator=(const WebInput&) = delete;

  /// Feeds the back key for each use of the browser's back gesture since the last call; the app
  /// calls it before every frame.
  void PollBack();

  /// Called at the end of every touch, on every mouse press and on keys other than Escape: the
  /// events in which browsers allow sound (and a few other things) to start.
  void SetGestureHandler(void (*handler)(void* user), void* user) {
    gestureHandler_ = handler;
    gestureUser_ = user;
  }

 private:
  struct Listeners;
  friend struct Listeners;
  static constexpr int kMaxFingers = 10;

  /// The engine's id for a browser touch identifier (1 and up; the mouse is 0), or -1 when all
  /// slots are taken; `begin` claims a free slot.
  int FingerId(long identifier, bool begin);
  void ReleaseFinger(long identifier);
  void UserGesture();

  engine::Runtime& runtime_;
  const WebCanvas& canvas_;
  long fingers_[kMaxFingers];
  bool fingerUsed_[kMaxFingers] = {};
  void (*gestureHandler_)(void*) = nullptr;
  void* gestureUser_ = nullptr;
};

}  // namespace platform
