#include "platform/web/web_canvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/core/number_text.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/services/os.h"
#include "engine/services/services.h"

namespace platform {

namespace {
// CSS pixels per inch, as the web defines them; a device's pixel ratio scales it.
constexpr float kCssDpi = 96;
}  // namespace

WebCanvas::WebCanvas(std::string& error) {
  // The drawing buffer gets its size before the context exists: sized afterwards, the browser
  // would make the context's buffers twice.
  Sync();
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 1;
  attributes.minorVersion = 0;
  attributes.alpha = false;
  attributes.depth = true;
  attributes.stencil = true;
  attributes.antialias = true;
  attributes.premultipliedAlpha = false;
  attributes.preserveDrawingBuffer = false;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
  attributes.failIfMajorPerformanceCaveat = false;
  // The renderer is plain WebGL 1. Enabling every extension the browser offers, as Emscripten
  // does by default, asks the GPU process about each in turn and waits for every answer.
  attributes.enableExtensionsByDefault = false;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kSelector, &attributes);
  if (context <= 0) {
    error = "this browser gives no WebGL context (error " + engine::IntegerText(context) + ")";
    return;
  }
  if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
    emscripten_webgl_destroy_context(context);
    error = "the WebGL context cannot be made current";
    return;
  }
  context_ = static_cast<int>(context);
}

WebCanvas::~WebCanvas() {
  if (context_ != 0) emscripten_webgl_destroy_context(context_);
}

bool WebCanvas::Sync() {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(kSelector, &cssWidth, &cssHeight);
  ratio_ = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxPixelRatio);
  const int w = std::max(1, static_cast<int>(std::lround(cssWidth * ratio_)));
  const int h = std::max(1, static_cast<int>(std::lround(cssHeight * ratio_)));
  if (w == width_ && h == height_) return false;
  width_ = w;
  height_ = h;
  emscripten_set_canvas_element_size(kSelector, w, h);
  return true;
}

void WebCanvas::SyncScreen(engine::Runtime& runtime) {
  Sync();
  const auto& screen = runtime.screen();
  const float dpi = kCssDpi * static_cast<float>(ratio_);
  if (screen.width == width_ && screen.height == height_ && screen.dpi == dpi) return;
  engine::Input::Of(runtime).SetScreen(width_, height_, dpi);
  engine::Services::os().SetScreen(width_, height_, dpi);
}

bool WebCanvas::contextLost() const {
  return context_ != 0 && emscripten_is_webgl_context_lost(context_);
}

}  // namespace platform
