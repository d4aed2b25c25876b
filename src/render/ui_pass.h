#pragma once
// The UI pass: every root canvas, back to front, in the UI walk's order. Images (plain, rounded
// shapes, distance-field sprites, filled in part), text from the font atlas, mask clipping through
// the scissor rectangle and a cut-out's hole through the stencil buffer. All quads of a frame go
// into one vertex buffer; a draw call is issued where the clip or the hole changes.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/ui/rect.h"
#include "render/font_atlas.h"
#include "render/gl.h"
#include "render/gl_program.h"
#include "render/scene_pass.h"
#include "render/sprite_atlas.h"

namespace engine {
class Runtime;
class Image;
class Text;
class CutoutMask;
class SceneObject;
struct UiNode;
struct Color;
}  // namespace engine

namespace render {

class UiPass {
 public:
  /// Draws text with `font`, which it reads only when it draws: the font may be made after the
  /// pass (render::Renderer makes the pass's programs first) but must outlive it.
  explicit UiPass(const FontAtlas* font);
  ~UiPass();
  UiPass(const UiPass&) = delete;
  UiPass& operator=(const UiPass&) = delete;

  /// Gathers the quads of the world-space cards, then of the runtime's canvases, for a
  /// `width` × `height` screen; sends nothing to the GPU.
  void Collect(engine::Runtime& runtime, const std::vector<WorldCard>& cards, int width, int height);
  /// Whether an opaque plain rectangle of what Collect found hides the whole screen (a loading
  /// screen, a fade at its darkest): then nothing under it needs drawing, and Flush clears the
  /// screen to its colour instead of drawing it.
  bool coversScreen() const { return covered_; }
  /// Draws what Collect found into the current framebuffer.
  void Flush(int width, int height);
  /// Draws one invisible pixel with each program a screen starts with, in the state Flush draws
  /// in, into the framebuffer the frames draw into: a GL that builds its pixel code at a
  /// program's first draw (a software GL takes a tenth of a second) does so while the game
  /// builds its first scene, once the caller has ended the drawing and sent it off.
  void WarmUp(int width, int height);
  /// Readies the programs a screen starts with (waits for their link, looks their uniforms up).
  void ReadyPrograms() { Program(kStartVariant); }
  int quadCount() const { return quads_; }
  int drawCalls() const { return drawCalls_; }

  /// Adds one canvas tree, its root placed at `placement`.
  void DrawTree(engine::SceneObject& root, const engine::UiPlacement& placement);

 private:
  struct Vertex {
    float x, y, u, v;
    float lx, ly, hw, hh;  // position in the quad relative to its centre, and the quad's half size
    float a[4];            // body colour
    float b[4];            // detail colour
    float mode, radius, sharpness, fill;
  };
  struct Batch {
    std::size_t firstQuad;
    std::size_t quadCount;
    engine::Rect clip;
    const engine::CutoutMask* hole;
    engine::Rect holeRect;
    int variant;  // the program (VariantOf)
  };
  struct Line {
    std::size_t begin, end;
    float width;
  };
  struct Quad {
    engine::Rect rect;
    float u0, v0, u1, v1;
    engine::Rect shape;  // the whole shape's rectangle (a fill or a clip may cut the quad)
    float mode, radius, sharpness, fill;
  };

  void Visit(const engine::UiNode& node);
  void DrawImage(const engine::Image& image, const engine::UiNode& node, const engine::Color& tint);
  void DrawText(const engine::Text& text, const engine::UiNode& node, const engine::Color& tint);
  void Push(const engine::UiNode& node, const Quad& q, const engine::Color& a, const engine::Color& b);
  /// Whether the quad, about to be pushed, is opaque everywhere on the screen.
  bool Covers(const engine::UiNode& node, const Quad& q, const engine::Color& a) const;
  /// Whether the node draws a plain opaque rectangle over the whole screen (as Covers finds it).
  bool HidesScreen(const engine::UiNode& node) const;
  /// Whether `r`, grown by `margin` pixels each way, misses the screen.
  bool OffScreen(const engine::Rect& r, float margin) const {
    return r.max.x + margin < screen_.min.x || r.min.x - margin > screen_.max.x || r.max.y + margin < screen_.min.y ||
           r.min.y - margin > screen_.max.y;
  }

  const FontAtlas* font_;
  /// The program of a quad: shape or textured, times with or without a radial fill.
  static int VariantOf(float mode, bool radial);
  /// Sends a variant's program to compile.
  void Make(int variant);
  /// The program of a variant, made and given its texture units on first use.
  GlProgram& Program(int variant);

  /// Both kinds in one program, for the first frames: a GL that builds a program's pixel code at
  /// its first draw builds one before the game's first frame instead of two.
  static constexpr int kStartVariant = 4;
  static constexpr int kVariants = 5;
  /// The frame (Collect) that sends the kinds' own programs to compile, the one after which
  /// they are readied, and the first that draws with them. Readied (their uniforms looked up)
  /// a few frames after they were sent, the lookup finds them linked instead of waiting for it.
  static constexpr int kMakeOwnProgramsAt = 2, kReadyOwnProgramsAt = 5, kOwnProgramsFrom = 20;
  /// The program that draws a variant's batches now.
  int ProgramFor(int variant) const;
  /// Adds a batch of `variant` with an invisible pixel of each kind it draws.
  void PushInvisible(int variant);
  int frames_ = 0;
  bool readied_ = false;
  GlProgram programs_[kVariants];  // made when first drawn with
  GLint screenUniforms_[kVariants] = {};
  bool ready_[kVariants] = {};
  SpriteAtlas sprites_;
  GLuint fontTexture_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  std::vector<Line> lines_;
  const engine::CutoutMask* hole_ = nullptr;  // the hole of the graphic being drawn
  engine::Rect screen_{};
  int quads_ = 0, drawCalls_ = 0;
  bool covered_ = false;
  engine::Color cover_;  // the colour of the rectangle that covers the screen
  // The walk's node count, and the nodes a cover found by a first walk hides (Collect).
  std::size_t nodesWalked_ = 0, skipNodes_ = 0, coverNode_ = 0;
  bool findingCover_ = false, collectedBefore_ = false;
};

}  // namespace render
