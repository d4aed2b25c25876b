#include "render/renderer.h"

#include "engine/core/runtime.h"
#include "render/gl.h"

namespace render {

namespace {

/// Sends the programs the passes have made to the GL, then makes the font: a browser's GL keeps
/// its commands until the next call that needs an answer or the frame's end, and sent now the
/// driver compiles them while the font is read and the game builds its first scene.
FontAtlas SendThenLoad(FontAtlas (*load)()) {
  glFlush();
  return load();
}

}  // namespace

Renderer::Renderer(FontAtlas (*load)()) : ui_(&font_), font_(SendThenLoad(load)) { glFlush(); }

Renderer::~Renderer() = default;

void Renderer::ReadyPrograms() { ui_.ReadyPrograms(); }

void Renderer::WarmUp(int width, int height) {
  glViewport(0, 0, width, height);
  ui_.WarmUp(width, height);
}

void Renderer::Render(engine::Runtime& runtime, int width, int height) {
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  // No colour clear: the sky covers every pixel the board does not.
  glClearDepthf(1);
  glClearStencil(0);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  scene_.Prepare(runtime, width, height);
  ui_.Collect(runtime, scene_.worldCards(), width, height);
  // Under a screen-wide opaque rectangle the board is not drawn, nor are its programs made.
  if (!ui_.coversScreen()) scene_.Draw(runtime);
  ui_.Flush(width, height);
  stats_ = {scene_.meshesDrawn(), scene_.particlesDrawn(), ui_.quadCount(), ui_.drawCalls()};
}

}  // namespace render
