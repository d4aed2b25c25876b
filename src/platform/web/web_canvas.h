#pragma once
// The page's canvas and its WebGL context. The canvas fills the page (CSS does that); its
// drawing buffer follows the CSS size times the device's pixel ratio, read before every frame, so
// turning a tablet or resizing a window just works.
//
// Antialiasing: where the browser has WebGL 2, the frame is drawn into the canvas's own 4x
// multisampled framebuffer and resolved into a plain drawing buffer at its end. A context asked
// for with `antialias` makes its multisampled buffers while the page waits (the browser checks
// them before it returns, some 40 ms of a software GL at a tablet's size); buffers of our own are
// made by the GPU while the game builds its first scene, after the warm-up (EndWarmUp) or else at
// the first BeginFrame. A WebGL 1 browser gets the context's own antialiasing.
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
  /// Samples per pixel of the multisampled framebuffer (at most what the GL offers).
  static constexpr int kSamples = 4;

  /// Makes the WebGL context (with a depth and a stencil buffer, as the board and the UI masks
  /// need) current. On failure valid() is false and error says why.
  explicit WebCanvas(std::string& error);
  ~WebCanvas();
  WebCanvas(const WebCanvas&) = delete;
  WebCanvas& operator=(const WebCanvas&) = delete;

  bool valid() const { return context_ != 0; }
  /// Brings the drawing buffer to the canvas's CSS size; true when it changed.
  bool Sync();
  /// Gives the runtime the screen's size and density (and the OS service its screen facts).
  void SyncScreen(engine::Runtime& runtime);

  /// Binds the framebuffer a frame draws into, of pixelWidth() × pixelHeight() pixels (the first
  /// call makes the multisampled one; the GL makes its buffers while the game goes on, and a
  /// question asked of the GL after it waits for them).
  void BeginFrame();
  /// Ends a frame begun by BeginFrame: its pixels go to the canvas.
  void EndFrame();
  /// Binds the framebuffer a warm-up (render::Renderer::WarmUp) draws into: one of the frames'
  /// kind, but of a pixel, where WebGL 2 gives the multisampled one.
  void BeginWarmUp();
  /// Ends the warm-up without showing anything: the GL runs what was drawn now, while the game
  /// goes on, and the frames' multisampled buffers are made.
  void EndWarmUp();

  int pixelWidth() const { return width_; }
  int pixelHeight() const { return height_; }
  /// Drawing-buffer pixels per CSS pixel.
  double pixelRatio() const { return ratio_; }
  /// The context was lost (the GPU process restarted, a tab in the background on a phone).
  bool contextLost() const;
  /// Called when the browser takes the context away: the GL does nothing then, so that GL objects
  /// are dropped without a word from the browser (after the context came back, their names would
  /// each earn a warning).
  using LossHandler = void (*)(void* user);
  void SetLossHandler(LossHandler handler, void* user) {
    lossHandler_ = handler;
    lossUser_ = user;
  }
  /// True once after the browser gave back a context it had lost. Every GL object made before
  /// the loss is gone, the renderer's as well as the canvas's; the canvas makes its own again
  /// at the next BeginFrame, the caller makes a new renderer.
  bool TakeRestored();

 private:
  int MakeContext(bool webgl2);
  void MakeSampleBuffers();
  void SizeSampleBuffers();
  /// Drops a multisampled framebuffer the GL could not complete: frames draw into the drawing
  /// buffer itself then (without antialiasing, depth or stencil) rather than nowhere.
  void CheckSampleBuffers();

  static int OnContextLost(int eventType, const void* reserved, void* canvas);
  static int OnContextRestored(int eventType, const void* reserved, void* canvas);

  int context_ = 0;
  bool webgl2_ = false;
  bool restored_ = false;  // the browser gave the context back; TakeRestored not asked since
  LossHandler lossHandler_ = nullptr;
  void* lossUser_ = nullptr;
  int width_ = 0, height_ = 0;
  double ratio_ = 1;
  // The multisampled framebuffer (WebGL 2: wanted until made), its buffers and their size.
  bool wantSamples_ = false;
  unsigned framebuffer_ = 0, colorBuffer_ = 0, depthStencilBuffer_ = 0;
  int samples_ = 0, bufferWidth_ = 0, bufferHeight_ = 0;
  // Frames to begin before the buffers made last are checked (-1: checked). Asked at once, the
  // question would wait for the GPU to make them; a frame later they are made.
  int checkIn_ = -1;
  // The warm-up's one-pixel framebuffers (multisampled, and the one it is resolved into) and
  // their buffers (colour and depth-stencil, multisampled; the plain colour one).
  unsigned warmUpFramebuffers_[2] = {}, warmUpBuffers_[3] = {};
};

}  // namespace platform
