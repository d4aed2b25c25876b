#pragma once
// The page's canvas and its WebGL 1 context. The canvas fills the page (CSS does that); its
// drawing buffer follows the CSS size times the device's pixel ratio, read before every frame, so
// turning a tablet or resizing a window just works.
#include <string>

namespace engine {
class Runtime;
}

namespace platform {

class WebCanvas {
 public:
  /// CSS selector of the canvas the page holds.
  static constexpr const char* kSelector = "#canvas";
  /// Pixels per CSS pixel at most: sharper costs more fill than a software-rendered or small
  /// device can give, and a child's eye does not see beyond it.
  static constexpr double kMaxPixelRatio = 2.0;

  /// Makes the WebGL 1 context (with a stencil buffer, as the UI masks need) current. On failure
  /// valid() is false and error says why.
  explicit WebCanvas(std::string& error);
  ~WebCanvas();
  WebCanvas(const WebCanvas&) = delete;
  WebCanvas& operator=(const WebCanvas&) = delete;

  bool valid() const { return context_ != 0; }
  /// Brings the drawing buffer to the canvas's CSS size; true when it changed.
  bool Sync();
  /// Gives the runtime the screen's size and density (and the OS service its screen facts).
  void SyncScreen(engine::Runtime& runtime);

  int pixelWidth() const { return width_; }
  int pixelHeight() const { return height_; }
  /// Drawing-buffer pixels per CSS pixel.
  double pixelRatio() const { return ratio_; }
  /// The context was lost (the GPU process restarted, a tab in the background on a phone).
  bool contextLost() const;

 private:
  int context_ = 0;
  int width_ = 0, height_ = 0;
  double ratio_ = 1;
};

}  // namespace platform
