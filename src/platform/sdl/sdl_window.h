#pragma once
// The desktop window with its OpenGL ES 2 context: resizable, high-DPI aware, F11 toggles
// fullscreen. Opening fails with a message (no display, no GL ES 2 driver), never a crash.
#include <memory>
#include <string>

struct SDL_Window;

namespace platform {

struct WindowOptions {
  std::string title = "Robot Coder";
  int width = 1280;
  int height = 720;
  bool hidden = false;     // tests and benchmarks draw without showing the window
  bool fullscreen = false;
  bool vsync = true;
};

class SdlWindow {
 public:
  /// Opens the window and makes its context current; nullptr with `error` set on failure.
  static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  /// The size in drawable pixels (larger than the window's size on a high-DPI screen).
  int pixelWidth() const;
  int pixelHeight() const;
  /// Drawable pixels per window unit (mouse and touch positions come in window units).
  float pixelRatio() const;
  /// Dots per inch of the display the window is on (160 when unknown).
  float dpi() const;
  void ToggleFullscreen();
  /// Makes this window's GL context the current one (another window may have taken it).
  void MakeCurrent();
  void Present();
  SDL_Window* handle() const { return window_; }

 private:
  SdlWindow() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace platform
