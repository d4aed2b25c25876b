/*
 * Keeps one window, its GL context and its renderer for the whole test program. The first Get
 * opens the window and then builds the renderer; Render draws a runtime there and returns the
 * pixels, which Save writes as a picture. A failed opening leaves its message in a string shared
 * with error().
 */
#include "gl_window.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "render/gl.h"

#include "content/art.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"

namespace test {

namespace {
std::string& Error() {
  static std::string error;
  return error;
}
}  // namespace

const std::string& GlWindow::error() { return Error(); }

GlWindow* GlWindow::Get() {
  static std::unique_ptr<GlWindow> instance;
  static bool tried = false;
  // The flag also remembers a failure, so later tests get nullptr at once instead of trying to
  // open a window again.
  if (tried) return instance.get();
  tried = true;
  platform::WindowOptions options;
  options.width = kWidth;
  options.height = kHeight;
  options.vsync = false;
  auto window = platform::SdlWindow::Open(options, Error());
  if (!window) return nullptr;
  content::art::InstallArt();
  static bool told = false;
  if (!told && std::getenv("ROBOT_GL_INFO"))
    std::fprintf(stderr, "GL: %s / %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                 reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  told = true;
  auto g = std::make_unique<GlWindow>();
  g->window_ = std::move(window);
  g->renderer_ = std::make_unique<render::Renderer>();
  instance = std::move(g);
  return instance.get();
}

render::Pixels GlWindow::Render(engine::Runtime& runtime) {
  // Empties the event queue and drops what it held, so window events do not pile up between
  // frames.
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  window_->MakeCurrent();  // a desktop game test may have made and dropped its own context
  const int w = window_->pixelWidth(), h = window_->pixelHeight();
  if (runtime.screen().width != w || runtime.screen().height != h) engine::Input::Of(runtime).SetScreen(w, h, 96);
  renderer_->Render(runtime, w, h);
  // Read before Present: once buffers are swapped, the back buffer's contents are no longer
  // guaranteed.
  render::Pixels pixels = render::ReadPixels(w, h);
  window_->Present();
  return pixels;
}

std::string GlWindow::Save(const render::Pixels& pixels, const std::string& name) {
  const std::filesystem::path folder = std::filesystem::path(ROBOT_SCREENSHOT_DIR);
  std::filesystem::create_directories(folder);
  const std::string path = (folder / (name + ".png")).string();
  render::WritePng(pixels, path);
  return path;
}

}  // namespace test
