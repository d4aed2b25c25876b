#include "platform/web/web_canvas.h"

#include <GLES3/gl3.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/services/os.h"
#include "engine/services/services.h"

namespace platform {

namespace {
// CSS pixels per inch, as the web defines them; a device's pixel ratio scales it.
constexpr float kCssDpi = 96;
// The multisampled colour buffer has the drawing buffer's format (no alpha), so that resolving
// into it is a plain copy of averaged samples, as the browser's own antialiasing does.
constexpr GLenum kColorFormat = GL_RGB8;
}  // namespace

WebCanvas::WebCanvas(std::string& error) {
  // The drawing buffer gets its size before the context exists: sized afterwards, the browser
  // would make the context's buffers twice.
  Sync();
  bool webgl2 = true;
  int context = MakeContext(webgl2);
  if (context <= 0) context = MakeContext(webgl2 = false);
  if (context <= 0) {
    error = "this browser gives no WebGL context (error " + engine::IntegerText(context) + ")";
    return;
  }
  if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
    emscripten_webgl_destroy_context(context);
    error = "the WebGL context cannot be made current";
    return;
  }
  context_ = context;
  webgl2_ = wantSamples_ = webgl2;
  // A loss the page does not claim (preventDefault) is for good: the browser would never give
  // the context back, and the game would stand still on its last picture.
  emscripten_set_webglcontextlost_callback(kSelector, this, EM_FALSE, &OnContextLost);
  emscripten_set_webglcontextrestored_callback(kSelector, this, EM_FALSE, &OnContextRestored);
}

int WebCanvas::OnContextLost(int, const void*, void* canvas) {
  engine::Log::Info("renderer: the WebGL context was lost; the game draws again when the browser gives it back");
  auto& self = *static_cast<WebCanvas*>(canvas);
  if (self.lossHandler_) self.lossHandler_(self.lossUser_);
  return EM_TRUE;
}

int WebCanvas::OnContextRestored(int, const void*, void* canvas) {
  static_cast<WebCanvas*>(canvas)->restored_ = true;
  return EM_TRUE;
}

bool WebCanvas::TakeRestored() {
  if (!restored_) return false;
  restored_ = false;
  // The names of the lost context's objects mean nothing now; the buffers are made anew.
  framebuffer_ = colorBuffer_ = depthStencilBuffer_ = 0;
  bufferWidth_ = bufferHeight_ = 0;
  checkIn_ = -1;
  wantSamples_ = webgl2_;
  return true;
}

int WebCanvas::MakeContext(bool webgl2) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = webgl2 ? 2 : 1;
  attributes.minorVersion = 0;
  attributes.alpha = false;
  // With WebGL 2 the depth, stencil and samples are the multisampled framebuffer's.
  attributes.depth = !webgl2;
  attributes.stencil = !webgl2;
  attributes.antialias = !webgl2;
  attributes.premultipliedAlpha = false;
  attributes.preserveDrawingBuffer = false;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
  attributes.failIfMajorPerformanceCaveat = false;
  // The renderer is plain OpenGL ES 2. Enabling every extension the browser offers, as Emscripten
  // does by default, asks the GPU process about each in turn and waits for every answer.
  attributes.enableExtensionsByDefault = false;
  return static_cast<int>(emscripten_webgl_create_context(kSelector, &attributes));
}

void WebCanvas::MakeSampleBuffers() {
  wantSamples_ = false;
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  samples_ = std::min(kSamples, static_cast<int>(most));
  if (samples_ < 1) return;  // the context's plain drawing buffer it is, without antialiasing
  glGenFramebuffers(1, &framebuffer_);
  glGenRenderbuffers(1, &colorBuffer_);
  glGenRenderbuffers(1, &depthStencilBuffer_);
  SizeSampleBuffers();
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencilBuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Sent off now, the buffers are made while the game builds its first scene; the browser would
  // keep the commands until its next flush.
  glFlush();
}

void WebCanvas::SizeSampleBuffers() {
  bufferWidth_ = width_;
  bufferHeight_ = height_;
  checkIn_ = 2;
  glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, kColorFormat, width_, height_);
  glBindRenderbuffer(GL_RENDERBUFFER, depthStencilBuffer_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, width_, height_);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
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

void WebCanvas::BeginFrame() {
  if (wantSamples_) MakeSampleBuffers();
  if (!framebuffer_) return;
  if (bufferWidth_ != width_ || bufferHeight_ != height_) SizeSampleBuffers();
  if (checkIn_ >= 0 && checkIn_-- == 0) CheckSampleBuffers();
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void WebCanvas::CheckSampleBuffers() {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status == GL_FRAMEBUFFER_COMPLETE) return;
  engine::Log::Error({"renderer: the canvas's multisampled framebuffer of ", engine::IntegerText(width_), "x",
                      engine::IntegerText(height_), " is incomplete (status ", engine::IntegerText(status),
                      "); drawing without antialiasing"});
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteRenderbuffers(1, &colorBuffer_);
  glDeleteRenderbuffers(1, &depthStencilBuffer_);
  framebuffer_ = colorBuffer_ = depthStencilBuffer_ = 0;
}

void WebCanvas::EndFrame() {
  if (!framebuffer_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void WebCanvas::BeginWarmUp() {
  if (!wantSamples_) return;  // WebGL 1: the warm-up draws into the drawing buffer
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  const int samples = std::min(kSamples, static_cast<int>(most));
  if (samples < 1) return;
  // One pixel of the frames' formats and samples: what the GL builds to draw into it serves the
  // frames too, and it needs no memory to speak of, so the GPU gets to that building at once
  // instead of after it has cleared the frames' own buffers.
  glGenRenderbuffers(3, warmUpBuffers_);
  glBindRenderbuffer(GL_RENDERBUFFER, warmUpBuffers_[0]);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, kColorFormat, 1, 1);
  glBindRenderbuffer(GL_RENDERBUFFER, warmUpBuffers_[1]);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, 1, 1);
  glBindRenderbuffer(GL_RENDERBUFFER, warmUpBuffers_[2]);
  glRenderbufferStorage(GL_RENDERBUFFER, kColorFormat, 1, 1);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glGenFramebuffers(2, warmUpFramebuffers_);
  glBindFramebuffer(GL_FRAMEBUFFER, warmUpFramebuffers_[1]);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, warmUpBuffers_[2]);
  glBindFramebuffer(GL_FRAMEBUFFER, warmUpFramebuffers_[0]);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, warmUpBuffers_[0]);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, warmUpBuffers_[1]);
}

void WebCanvas::EndWarmUp() {
  if (!warmUpFramebuffers_[0]) {
    // Copying a pixel ends the GL's drawing (ANGLE's render pass), so that the flush sends it
    // off; a flush alone would wait for that.
    GLuint pixel = 0;
    glGenTextures(1, &pixel);
    glBindTexture(GL_TEXTURE_2D, pixel);
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 0, 0, 1, 1, 0);
    glDeleteTextures(1, &pixel);
    glFlush();
    return;
  }
  // Resolved as a frame is at its end, which ends the drawing as well.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, warmUpFramebuffers_[0]);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, warmUpFramebuffers_[1]);
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(0, 0, 1, 1, 0, 0, 1, 1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(2, warmUpFramebuffers_);
  glDeleteRenderbuffers(3, warmUpBuffers_);
  // Sent off now, the warm-up runs while the GPU goes on to the frames' buffers.
  glFlush();
  MakeSampleBuffers();
}

bool WebCanvas::contextLost() const {
  return context_ != 0 && emscripten_is_webgl_context_lost(context_);
}

}  // namespace platform
