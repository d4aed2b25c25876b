/*
 * Drains SDL's event queue once per call and feeds keys, mouse and touches to the engine's input,
 * with positions in pixels counted from the bottom left. The screen size is synchronised after the
 * queue is empty.
 */
#include "platform/sdl/sdl_events.h"

#include <SDL.h>

#include "engine/input/input.h"
#include "platform/sdl/sdl_window.h"

namespace platform {

namespace {

/// Window units (y down) to screen pixels (y up).
engine::Vec2 ToScreen(const SdlWindow& window, int x, int y) {
  // With ratio 2 and a pixel height of 1200, the point (100, 50) becomes (200, 1100).
  const float ratio = window.pixelRatio();
  return {static_cast<float>(x) * ratio, static_cast<float>(window.pixelHeight()) - static_cast<float>(y) * ratio};
}

/// Touch ids 1 and up: the mouse is 0.
int TouchId(SDL_FingerID finger) { return 1 + static_cast<int>(finger & 0x7fff); }

}  // namespace

void SyncScreen(engine::Runtime& runtime, const SdlWindow& window) {
  const int w = window.pixelWidth(), h = window.pixelHeight();
  auto& screen = runtime.screen();
  if (screen.width != w || screen.height != h)
    engine::Input::Of(runtime).SetScreen(w, h, window.dpi() * window.pixelRatio());
}

// Returns false once a quit event was seen, but still handles the events queued behind it.
bool PumpEvents(engine::Runtime& runtime, SdlWindow& window) {
  auto& input = engine::Input::Of(runtime);
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_KEYDOWN:
        // Without this, holding F11 would keep switching fullscreen on and off.
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) input.FeedBackKey();
        if (e.key.keysym.sym == SDLK_F11) window.ToggleFullscreen();
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // SDL also reports touches as mouse events; they are dropped because the finger cases
        // below feed the same touch.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        input.FeedMouse(ToScreen(window, e.button.x, e.button.y), e.type == SDL_MOUSEBUTTONDOWN);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        // The button state comes with each motion event, so a drag stays pressed while it moves.
        input.FeedMouse(ToScreen(window, e.motion.x, e.motion.y), (e.motion.state & SDL_BUTTON_LMASK) != 0);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Finger positions run from 0 to 1 with y down: y 0.25 at a height of 1200 gives 900.
        const engine::Vec2 p{e.tfinger.x * static_cast<float>(window.pixelWidth()),
                             (1 - e.tfinger.y) * static_cast<float>(window.pixelHeight())};
        const engine::TouchPhase phase = e.type == SDL_FINGERDOWN   ? engine::TouchPhase::Began
                                         : e.type == SDL_FINGERUP   ? engine::TouchPhase::Ended
                                                                    : engine::TouchPhase::Moved;
        input.FeedTouch(TouchId(e.tfinger.fingerId), phase, p);
        break;
      }
      default:
        break;
    }
  }
  SyncScreen(runtime, window);
  return open;
}

}  // namespace platform
