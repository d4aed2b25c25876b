#include "platform/web/web_input.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/input/input.h"
#include "platform/web/web_canvas.h"

// The back gesture: a history entry of our own is pushed after a gesture of the player (browsers
// skip entries pushed without one), and going back from it pops it. The page then pushes another
// one at the next gesture. Returns 1 once for every pop since the last call.
EM_JS(void, robot_history_listen, (), {
  Module.robotBack = 0;
  Module.robotHistoryArmed = false;
  window.addEventListener("popstate", function() {
    if (!Module.robotHistoryArmed) return;
    Module.robotHistoryArmed = false;
    Module.robotBack++;
  });
});
EM_JS(void, robot_history_arm, (), {
  if (Module.robotHistoryArmed) return;
  Module.robotHistoryArmed = true;
  history.pushState({robotCoder: true}, "");
});
EM_JS(int, robot_history_take_back, (), {
  const n = Module.robotBack;
  Module.robotBack = 0;
  return n;
});

namespace platform {

namespace {

engine::Vec2 ToScreen(const WebCanvas& canvas, double cssX, double cssY) {
  const double r = canvas.pixelRatio();
  return {static_cast<float>(cssX * r), static_cast<float>(canvas.pixelHeight() - cssY * r)};
}

}  // namespace

struct WebInput::Listeners {
  static EM_BOOL Touch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto& self = *static_cast<WebInput*>(user);
    auto& input = engine::Input::Of(self.runtime_);
    const engine::TouchPhase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? engine::TouchPhase::Began
                                     : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? engine::TouchPhase::Moved
                                     : type == EMSCRIPTEN_EVENT_TOUCHEND  ? engine::TouchPhase::Ended
                                                                          : engine::TouchPhase::Cancelled;
    for (int i = 0; i < e->numTouches; ++i) {
      const EmscriptenTouchPoint& t = e->touches[i];
      if (!t.isChanged) continue;
      const int id = self.FingerId(t.identifier, phase == engine::TouchPhase::Began);
      if (id < 0) continue;
      input.FeedTouch(id, phase, ToScreen(self.canvas_, t.targetX, t.targetY));
      if (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Cancelled)
        self.ReleaseFinger(t.identifier);
    }
    // Browsers count the end of a touch (not its start) as the player's activation.
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) self.UserGesture();
    return EM_TRUE;  // no scrolling, zooming, or mouse events made up from the touch
  }

  static EM_BOOL Mouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto& self = *static_cast<WebInput*>(user);
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    // Window events give client coordinates; the canvas fills the page from its top left.
    const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN ||
                      (type == EMSCRIPTEN_EVENT_MOUSEMOVE && (e->buttons & 1) != 0);
    engine::Input::Of(self.runtime_).FeedMouse(ToScreen(self.canvas_, e->targetX, e->targetY), down);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) self.UserGesture();
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
  }

  static EM_BOOL Key(int /*type*/, const EmscriptenKeyboardEvent* e, void* user) {
    auto& self = *static_cast<WebInput*>(user);
    const std::string_view key = e->key;
    if (key == "Escape" || key == "GoBack" || key == "BrowserBack") {
      // Not an activation for the browser (Escape never is), so no UserGesture here.
      if (!e->repeat) engine::Input::Of(self.runtime_).FeedBackKey();
      return EM_TRUE;
    }
    self.UserGesture();
    return EM_FALSE;  // every other key keeps its browser meaning
  }
};

WebInput::WebInput(engine::Runtime& runtime, const WebCanvas& canvas) : runtime_(runtime), canvas_(canvas) {
  const char* target = WebCanvas::kSelector;
  emscripten_set_touchstart_callback(target, this, EM_FALSE, &Listeners::Touch);
  emscripten_set_touchmove_callback(target, this, EM_FALSE, &Listeners::Touch);
  emscripten_set_touchend_callback(target, this, EM_FALSE, &Listeners::Touch);
  emscripten_set_touchcancel_callback(target, this, EM_FALSE, &Listeners::Touch);
  emscripten_set_mousedown_callback(target, this, EM_FALSE, &Listeners::Mouse);
  // Moves and releases outside the canvas still end a drag.
  emscripten_set_mousemove_callback(target, this, EM_FALSE, &Listeners::Mouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_FALSE, &Listeners::Mouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &Listeners::Key);
  robot_history_listen();
}

WebInput::~WebInput() {
  const char* target = WebCanvas::kSelector;
  emscripten_set_touchstart_callback(target, nullptr, EM_FALSE, nullptr);
  emscripten_set_touchmove_callback(target, nullptr, EM_FALSE, nullptr);
  emscripten_set_touchend_callback(target, nullptr, EM_FALSE, nullptr);
  emscripten_set_touchcancel_callback(target, nullptr, EM_FALSE, nullptr);
  emscripten_set_mousedown_callback(target, nullptr, EM_FALSE, nullptr);
  emscripten_set_mousemove_callback(target, nullptr, EM_FALSE, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, nullptr);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
}

void WebInput::PollBack() {
  for (int n = robot_history_take_back(); n > 0; --n) engine::Input::Of(runtime_).FeedBackKey();
}

int WebInput::FingerId(long identifier, bool begin) {
  for (int i = 0; i < kMaxFingers; ++i)
    if (fingerUsed_[i] && fingers_[i] == identifier) return i + 1;
  if (!begin) return -1;
  for (int i = 0; i < kMaxFingers; ++i) {
    if (fingerUsed_[i]) continue;
    fingerUsed_[i] = true;
    fingers_[i] = identifier;
    return i + 1;
  }
  return -1;
}

void WebInput::ReleaseFinger(long identifier) {
  for (int i = 0; i < kMaxFingers; ++i)
    if (fingerUsed_[i] && fingers_[i] == identifier) fingerUsed_[i] = false;
}

void WebInput::UserGesture() {
  robot_history_arm();
  if (gestureHandler_) gestureHandler_(gestureUser_);
}

}  // namespace platform
