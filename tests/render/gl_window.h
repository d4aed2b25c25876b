#pragma once
// A window with a GL ES 2 context for render tests (an X server, Xvfb under CTest), and the
// renderer on it. Tests skip with the window's message when no display can be opened.
#include <memory>
#include <string>

#include "platform/sdl/sdl_window.h"
#include "render/renderer.h"
#include "render/screenshot.h"

namespace engine {
class Runtime;
}

namespace test {

class GlWindow {
 public:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 720;

  /// Opens it once per test program; nullptr (and `error()` set) without a display.
  static GlWindow* Get();
  static const std::string& error();

  /// Sets the runtime's screen to the window, renders one frame and reads it back.
  render::Pixels Render(engine::Runtime& runtime);
  render::Renderer& renderer() { return *renderer_; }
  platform::SdlWindow& window() { return *window_; }
  /// Writes the frame as <build>/screenshots/<name>.png and answers the path.
  static std::string Save(const render::Pixels& pixels, const std::string& name);

 private:
  std::unique_ptr<platform::SdlWindow> window_;
  std::unique_ptr<render::Renderer> renderer_;
};

/// Skips the test when there is no display.
#define REQUIRE_GL_WINDOW(var)                                                              \
  test::GlWindow* var = test::GlWindow::Get();                                              \
  if (!var) GTEST_SKIP() << "no display for the render tests: " << test::GlWindow::error()

}  // namespace test
