// The smallest Emscripten WebGL page, built with the game's flags, as the yardstick the game's
// load time is compared with: a context, a cleared frame, and the same first-frame mark.
#include <GLES2/gl2.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

EM_JS(void, mark_first_frame, (), { performance.mark("robot-first-frame"); });

namespace {
bool g_marked = false;

void Frame() {
  glClearColor(0.99f, 0.95f, 0.85f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  if (!g_marked) {
    g_marked = true;
    mark_first_frame();
  }
}
}  // namespace

int main() {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 1;
  attributes.stencil = true;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attributes);
  emscripten_webgl_make_context_current(context);
  emscripten_set_main_loop(&Frame, 0, false);
  return 0;
}
