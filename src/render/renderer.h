#pragma once
// Draws a runtime's frame: the backdrop and the board through the main camera, then every canvas.
// It reads the scene and never changes it. Needs a current OpenGL ES 2 (or WebGL 1) context with
// a stencil buffer. The GL objects every frame needs are made in the constructor; the board's
// programs when a frame first shows the board, and a mesh's buffers on its first use.
#include <memory>

#include "render/font_atlas.h"
#include "render/scene_pass.h"
#include "render/ui_pass.h"

namespace engine {
class Runtime;
}

namespace render {

struct FrameStats {
  int meshes = 0;
  int particles = 0;
  int uiQuads = 0;
  int uiDrawCalls = 0;
};

class Renderer {
 public:
  /// The UI's programs are sent to compile first, then `load` makes the font (by default the
  /// system's, FontAtlas::Load), so that the driver compiles them while the font is read. Throws
  /// std::runtime_error when no font can be read; a program that does not build throws from the
  /// first WarmUp or Render.
  explicit Renderer(FontAtlas (*load)() = &LoadSystemFont);
  ~Renderer();

  /// Draws into the current framebuffer of `width` × `height` pixels (the runtime's screen size).
  void Render(engine::Runtime& runtime, int width, int height);
  /// Waits for the UI's start program to link and looks its uniforms up (WarmUp and Render do it
  /// when it is not done before): a question to the GL waits for all that was sent before it,
  /// so it is best asked before big jobs such as a framebuffer's buffers.
  void ReadyPrograms();
  /// Has the GL prepare what the first frames draw with (UiPass::WarmUp), for a `width` ×
  /// `height` framebuffer; the pixels it touches are drawn over by the next frame. The platform
  /// ends the drawing and sends it off (a browser's GL waits for the drawing to end before it
  /// runs it: platform::WebCanvas::EndWarmUp).
  void WarmUp(int width, int height);
  const FrameStats& stats() const { return stats_; }
  const FontAtlas& font() const { return font_; }

 private:
  static FontAtlas LoadSystemFont() { return FontAtlas::Load(); }

  // The passes come before the font, so that the programs they make go off first; the UI pass
  // reads the font only when it draws.
  ScenePass scene_;
  UiPass ui_;
  FontAtlas font_;
  FrameStats stats_;
};

}  // namespace render
