#include "render/ui_pass.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/animation/animated_color.h"
#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/core/runtime.h"
#include "engine/graphics/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/cutout_mask.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_walk.h"

namespace render {

namespace {

constexpr std::size_t kMaxQuads = 16384;  // 65536 vertices: what 16-bit indices reach
// A plain rectangle is a rounded one of no radius; text and sprites share the textured program.
constexpr float kModeRounded = 1, kModeField = 2, kModeText = 3;
constexpr float kModeSolid = kModeRounded;
constexpr float kFieldSharpnessPerPixel = 255.0f / engine::Sprite::kFieldUnitsPerTexel;

const char* kVertexShader = R"(
attribute vec4 aPosUv;
attribute vec4 aLocal;
attribute vec4 aColorA;
attribute vec4 aColorB;
attribute vec4 aParams;
uniform vec2 uScreen;
varying vec2 vUv;
varying vec4 vLocal;
varying vec4 vA;
varying vec4 vB;
varying vec4 vParams;
void main() {
  vUv = aPosUv.zw;
  vLocal = aLocal;
  vA = aColorA;
  vB = aColorB;
  vParams = aParams;
  gl_Position = vec4(aPosUv.xy / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// One program per kind of quad (MODE 1: shapes, 2: textured) and with or without a radial fill:
// a software GL runs every branch of a shader for every pixel, so each variant holds only what
// it needs. Yet every program costs the software GL a compile on its first draw (some 50 ms),
// which holds up the game's first frame, so the few kinds share: a plain rectangle is a rounded
// one without a radius, and text is a distance-field sprite without detail (its field in the
// font texture). The first frames draw both kinds with one program of both (MODE 0); the
// kinds' own programs are readied behind them and take over.
// The GL's compiler gets the source without comments (fewer bytes to ship and to read); they are
// here instead. The highp float is for pixel distances across a whole panel. Shape(): a rounded
// rectangle, exact at any size, whose lower band of a raised face is shaded. Textured(): a
// sprite's body and detail, or a glyph (vParams.x = 3) as a body alone. MODE 0 draws both kinds
// (the first frames' program): vParams.x is the quad's mode. RADIAL: a radial fill, clockwise
// from the top.
const char* kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D uSprites;
uniform sampler2D uFont;
varying vec2 vUv;
varying vec4 vLocal;
varying vec4 vA;
varying vec4 vB;
varying vec4 vParams;
const float kEdge = 128.0 / 255.0;
vec4 Shape() {
  vec4 c = vA;
  vec2 q = abs(vLocal.xy) - vLocal.zw + vParams.y;
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vParams.y;
  float band = clamp(-vLocal.w + vParams.z - vLocal.y + 0.5, 0.0, 1.0) * step(0.001, vParams.z);
  c.rgb *= 1.0 - 0.2 * band;
  c.a *= clamp(0.5 - d, 0.0, 1.0);
  return c;
}
vec4 Textured() {
  vec4 t = texture2D(uSprites, vUv);
  float glyph = step(2.5, vParams.x);
  float field = mix(t.r, texture2D(uFont, vUv).a, glyph);
  float body = clamp((field - kEdge) * vParams.z + 0.5, 0.0, 1.0);
  float detail = clamp((t.a - kEdge) * vParams.z + 0.5, 0.0, 1.0) * (1.0 - glyph);
  return vec4(mix(vA.rgb, vB.rgb, detail), max(body * vA.a, detail * vB.a));
}
void main() {
#if MODE == 1
  vec4 c = Shape();
#elif MODE == 2
  vec4 c = Textured();
#else
  vec4 c = vParams.x < 1.5 ? Shape() : Textured();
#endif
#if RADIAL
  float angle = atan(vLocal.x, vLocal.y);
  if (angle < 0.0) angle += 6.2831853;
  if (angle > vParams.w * 6.2831853) discard;
#endif
  gl_FragColor = c;
}
)";

std::string Variant(int mode, bool radial) {
  return "#define MODE " + engine::IntegerText(mode) + "\n#define RADIAL " + (radial ? "1" : "0") + "\n" +
         kFragmentShader;
}

engine::Color Multiply(const engine::Color& a, const engine::Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

bool IsEverything(const engine::Rect& r) { return r.min.x < -1e29f; }
bool IsEmpty(const engine::Rect& r) { return r.max.x <= r.min.x || r.max.y <= r.min.y; }

/// Fits a w:h box inside `r`, centred.
engine::Rect FitAspect(const engine::Rect& r, float aspect) {
  const float w = r.width(), h = r.height();
  if (w / h > aspect) {
    const float nw = h * aspect;
    return {{r.center().x - nw * 0.5f, r.min.y}, {r.center().x + nw * 0.5f, r.max.y}};
  }
  const float nh = w / aspect;
  return {{r.min.x, r.center().y - nh * 0.5f}, {r.max.x, r.center().y + nh * 0.5f}};
}

}  // namespace

UiPass::UiPass(const FontAtlas* font) : font_(font) {
  // What every screen draws, sent to compile now and waited for at the first draw (WarmUp or
  // Flush), so the driver compiles while the game goes on; a radial fill's programs are made
  // when one is first drawn.
  Make(kStartVariant);
  glGenTextures(1, &fontTexture_);
  glBindTexture(GL_TEXTURE_2D, fontTexture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Made empty (the GL clears it, no megabyte sent over); Flush uploads the rows baked glyphs
  // write, those baked before now too.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, FontAtlas::kAtlasSize, FontAtlas::kAtlasSize, 0, GL_ALPHA,
               GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  // A plain array: a vector would construct its 98304 entries one call at a time first.
  const auto indices = std::make_unique<std::uint16_t[]>(kMaxQuads * 6);
  for (std::size_t q = 0; q < kMaxQuads; ++q) {
    const auto v = static_cast<std::uint16_t>(q * 4);
    const std::uint16_t quad[6] = {v, static_cast<std::uint16_t>(v + 1), static_cast<std::uint16_t>(v + 2),
                                   v, static_cast<std::uint16_t>(v + 2), static_cast<std::uint16_t>(v + 3)};
    std::copy_n(quad, 6, indices.get() + q * 6);
  }
  glGenBuffers(1, &indexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxQuads * 6 * sizeof(std::uint16_t)),
               indices.get(), GL_STATIC_DRAW);
  glGenBuffers(1, &vertexBuffer_);

  vertices_.reserve(4096);
  batches_.reserve(64);
  lines_.reserve(16);
}

int UiPass::VariantOf(float mode, bool radial) {
  return (mode == kModeRounded ? 0 : 1) * 2 + (radial ? 1 : 0);
}

void UiPass::Make(int variant) {
  const std::string fragment = variant == kStartVariant ? Variant(0, false) : Variant(variant / 2 + 1, variant % 2 != 0);
  programs_[variant].Make(kVertexShader, fragment.c_str(), {"aPosUv", "aLocal", "aColorA", "aColorB", "aParams"});
}

GlProgram& UiPass::Program(int variant) {
  GlProgram& program = programs_[variant];
  if (!program.made()) Make(variant);
  if (!ready_[variant]) {
    ready_[variant] = true;
    glUseProgram(program.id());
    glUniform1i(program.Uniform("uSprites"), 0);
    glUniform1i(program.Uniform("uFont"), 1);
    screenUniforms_[variant] = program.Uniform("uScreen");
  }
  return program;
}

UiPass::~UiPass() {
  glDeleteTextures(1, &fontTexture_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
}

void UiPass::Collect(engine::Runtime& runtime, const std::vector<WorldCard>& cards, int width, int height) {
  sprites_.Refresh(engine::Sprites());
  screen_ = {{0, 0}, {static_cast<float>(width), static_cast<float>(height)}};
  vertices_.clear();
  batches_.clear();
  ++frames_;
  engine::UiSystem* ui = runtime.HasSystem<engine::UiSystem>() ? &runtime.System<engine::UiSystem>() : nullptr;
  const auto walkAll = [&] {
    for (const WorldCard& card : cards) DrawTree(*card.root, card.placement);
    if (ui)
      for (engine::Canvas* canvas : ui->CanvasesBackToFront()) DrawTree(canvas->object(), canvas->ScreenPlacement());
  };
  // On the first frame and while a cover stays up (a loading screen over the whole menu, a fade
  // at its darkest), a first walk finds the last plain rectangle that hides the screen, so that
  // what lies under it is not laid out, nor are its glyphs and sprites baked. Other frames walk
  // once.
  skipNodes_ = 0;
  if (!collectedBefore_ || covered_) {
    findingCover_ = true;
    nodesWalked_ = 0;
    walkAll();
    findingCover_ = false;
    skipNodes_ = coverNode_;
  }
  collectedBefore_ = true;
  covered_ = false;
  coverNode_ = 0;
  nodesWalked_ = 0;
  walkAll();
}

void UiPass::DrawTree(engine::SceneObject& root, const engine::UiPlacement& placement) {
  engine::WalkUi(root, placement, [this](const engine::UiNode& node) {
    if (IsEmpty(node.clip)) return false;  // masks only shrink the clip: nothing below shows
    const std::size_t index = nodesWalked_++;
    if (findingCover_) {
      if (HidesScreen(node)) coverNode_ = index;
    } else if (index >= skipNodes_) {
      Visit(node);
    }
    return true;
  });
}

bool UiPass::HidesScreen(const engine::UiNode& node) const {
  // What Visit and Covers take for a covering rectangle, or less: an image without a sprite.
  const engine::SceneObject& o = node.object;
  if (node.hole) return false;
  if (const auto* hole = o.GetComponent<engine::CutoutMask>(); hole && hole->isActiveAndEnabled()) return false;
  if (const auto* mask = o.GetComponent<engine::Mask>(); mask && mask->isActiveAndEnabled())
    if (!mask->showMaskGraphic || engine::FindScopeHole(o)) return false;
  const auto contains = [](const engine::Rect& outer, const engine::Rect& inner) {
    return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && outer.max.x >= inner.max.x &&
           outer.max.y >= inner.max.y;
  };
  if (!(IsEverything(node.clip) || contains(node.clip, screen_)) || !contains(node.worldRect, screen_)) return false;
  for (std::size_t i = 0; i < o.componentCount(); ++i) {
    const auto* image = dynamic_cast<const engine::Image*>(&o.componentAt(i));
    if (!image || !image->isActiveAndEnabled() || !image->sprite.empty() || image->type == engine::ImageType::Filled)
      continue;
    if (Multiply(image->color, engine::AnimatedTint(o)).a >= 1.0f) return true;
  }
  return false;
}

void UiPass::Visit(const engine::UiNode& node) {
  const engine::SceneObject& o = node.object;
  if (const auto* hole = o.GetComponent<engine::CutoutMask>(); hole && hole->isActiveAndEnabled()) return;
  hole_ = node.hole;
  if (const auto* mask = o.GetComponent<engine::Mask>(); mask && mask->isActiveAndEnabled()) {
    if (!mask->showMaskGraphic) return;
    // A tutorial's dimming panel is the mask itself: its own graphic gets the hole too.
    if (const engine::CutoutMask* own = engine::FindScopeHole(o)) hole_ = own;
  }
  bool tinted = false;
  engine::Color tint;
  for (std::size_t i = 0; i < o.componentCount(); ++i) {
    engine::Component& c = o.componentAt(i);
    auto* image = dynamic_cast<engine::Image*>(&c);
    auto* text = image ? nullptr : dynamic_cast<engine::Text*>(&c);
    if (!image && !text) continue;
    if (!c.isActiveAndEnabled()) continue;
    if (!tinted) tint = engine::AnimatedTint(o), tinted = true;
    if (image) DrawImage(*image, node, tint);
    else DrawText(*text, node, tint);
  }
}

void UiPass::DrawImage(const engine::Image& image, const engine::UiNode& node, const engine::Color& tint) {
  const engine::Color color = Multiply(image.color, tint);
  if (color.a <= 0.002f) return;
  engine::Rect r = node.worldRect;
  if (IsEmpty(r) || OffScreen(r, 0)) return;  // the menu's other screens wait beside this one
  Quad q{r, 0, 0, 0, 0, r, kModeSolid, 0, 0, -1};
  engine::Color a = color, b = color;
  if (const AtlasSprite* entry = image.sprite.empty() ? nullptr : sprites_.Find(image.sprite)) {
    const engine::Sprite& s = *entry->sprite;
    const float shortSide = std::min(r.width(), r.height());
    switch (s.shape) {
      case engine::SpriteShape::RoundedRect:
        q.mode = kModeRounded;
        q.radius = std::clamp(s.cornerRadius, 0.0f, 0.5f) * shortSide;
        q.sharpness = s.bevel * r.height();
        break;
      case engine::SpriteShape::Circle:
        q.mode = kModeRounded;
        q.radius = shortSide * 0.5f;
        q.sharpness = s.bevel * r.height();
        break;
      case engine::SpriteShape::Field:
        q.rect = q.shape = FitAspect(r, 1);
        q.mode = kModeField;
        q.u0 = entry->u0, q.v0 = entry->v0, q.u1 = entry->u1, q.v1 = entry->v1;
        q.sharpness = kFieldSharpnessPerPixel * q.rect.width() / static_cast<float>(s.fieldSize);
        a = Multiply(s.bodyColor, color);
        b = Multiply(s.detailColor, color);
        break;
    }
  }
  if (image.type == engine::ImageType::Filled) {
    const float f = image.fillAmount();
    if (f <= 0) return;
    if (image.fillMethod == engine::FillMethod::Radial360) {
      q.fill = f;
    } else if (image.fillMethod == engine::FillMethod::Horizontal) {
      q.rect.max.x = q.rect.min.x + q.rect.width() * f;
      q.u1 = q.u0 + (q.u1 - q.u0) * f;
    } else {
      q.rect.max.y = q.rect.min.y + q.rect.height() * f;
      q.v0 = q.v1 - (q.v1 - q.v0) * f;
    }
  }
  Push(node, q, a, b);
}

void UiPass::DrawText(const engine::Text& text, const engine::UiNode& node, const engine::Color& tint) {
  const engine::Color color = Multiply(text.color, tint);
  if (color.a <= 0.002f || text.text.empty()) return;
  const engine::Rect r = node.worldRect;
  const float pixels = text.fontSize * std::fabs(node.placement.scale.y);
  if (pixels < 1 || OffScreen(r, pixels * 2)) return;  // a long word may overflow its rectangle
  const float s = pixels / FontAtlas::kBakePixels;
  const std::string_view str = text.text;

  // Lines broken at spaces to fit the rectangle's width (a single long word overflows).
  lines_.clear();
  const float maxWidth = r.width();
  std::size_t lineBegin = 0, i = 0, lastSpace = std::string_view::npos;
  float width = 0, widthAtSpace = 0;
  std::uint32_t previous = 0;
  while (i < str.size()) {
    const std::size_t at = i;
    const std::uint32_t cp = NextCodepoint(str, i);
    if (cp == '\n') {
      lines_.push_back({lineBegin, at, width});
      lineBegin = i, width = 0, previous = 0, lastSpace = std::string_view::npos;
      continue;
    }
    const float advance = (font_->Find(cp).advance + (previous ? font_->Kerning(previous, cp) : 0)) * s;
    if (cp == ' ') lastSpace = at, widthAtSpace = width;
    if (width + advance > maxWidth + 0.5f && lastSpace != std::string_view::npos && cp != ' ') {
      lines_.push_back({lineBegin, lastSpace, widthAtSpace});
      lineBegin = lastSpace + 1;
      // Measure again what moved to the new line.
      width = 0, previous = 0;
      for (std::size_t k = lineBegin; k < i;) {
        const std::uint32_t c = NextCodepoint(str, k);
        width += (font_->Find(c).advance + (previous ? font_->Kerning(previous, c) : 0)) * s;
        previous = c;
      }
      lastSpace = std::string_view::npos;
      continue;
    }
    width += advance;
    previous = cp;
  }
  lines_.push_back({lineBegin, str.size(), width});

  const float lineHeight = font_->lineHeight() * s;
  const float blockHeight = lineHeight * static_cast<float>(lines_.size());
  const int align = static_cast<int>(text.alignment);
  const int column = align % 3, row = align / 3;  // 0: left/upper, 1: centre/middle, 2: right/lower
  float top = row == 0 ? r.max.y : row == 1 ? r.center().y + blockHeight * 0.5f : r.min.y + blockHeight;
  // Visually centred: the ascent and descent of the font split the line's box.
  const float baselineInLine =
      (font_->ascent() + (font_->lineHeight() - font_->ascent() + font_->descent()) * 0.5f) * s;
  const float sharpness = kFieldSharpnessPerPixel * s;
  for (const Line& line : lines_) {
    float penX = column == 0 ? r.min.x : column == 1 ? r.center().x - line.width * 0.5f : r.max.x - line.width;
    const float baseline = top - baselineInLine;
    previous = 0;
    for (std::size_t k = line.begin; k < line.end;) {
      const std::uint32_t cp = NextCodepoint(str, k);
      const Glyph& g = font_->Find(cp);
      if (previous) penX += font_->Kerning(previous, cp) * s;
      if (g.visible) {
        const engine::Rect gr{{penX + g.x0 * s, baseline + g.y0 * s}, {penX + g.x1 * s, baseline + g.y1 * s}};
        Push(node, {gr, g.u0, g.v0, g.u1, g.v1, gr, kModeText, 0, sharpness, -1}, color, color);
      }
      penX += g.advance * s;
      previous = cp;
    }
    top -= lineHeight;
  }
}

void UiPass::Push(const engine::UiNode& node, const Quad& q, const engine::Color& a, const engine::Color& b) {
  if (vertices_.size() / 4 >= kMaxQuads) {
    static bool reported = false;
    if (!reported) engine::Log::Error("renderer: more than 16384 UI quads in one frame; the rest are not drawn");
    reported = true;
    return;
  }
  if (IsEmpty(q.rect)) return;
  if (Covers(node, q, a)) {
    // Nothing drawn so far shows (the board, the screens behind a loading screen), and the
    // rectangle itself is a clear of the screen: far cheaper than shading every pixel.
    vertices_.clear();
    batches_.clear();
    covered_ = true;
    cover_ = a;
    return;
  }
  const engine::Rect holeRect = hole_ ? hole_->HoleRect() : engine::Rect{};
  const int variant = VariantOf(q.mode, q.fill >= 0);
  if (batches_.empty() || !(batches_.back().clip == node.clip) || batches_.back().hole != hole_ ||
      batches_.back().variant != variant || (hole_ && !(batches_.back().holeRect == holeRect)))
    batches_.push_back({vertices_.size() / 4, 0, node.clip, hole_, holeRect, variant});
  ++batches_.back().quadCount;

  const engine::Vec2 centre = q.shape.center();
  const float hw = q.shape.width() * 0.5f, hh = q.shape.height() * 0.5f;
  auto corner = [&](float x, float y, float u, float v) {
    vertices_.push_back({x, y, u, v, x - centre.x, y - centre.y, hw, hh, {a.r, a.g, a.b, a.a}, {b.r, b.g, b.b, b.a},
                         q.mode, q.radius, q.sharpness, q.fill});
  };
  corner(q.rect.min.x, q.rect.min.y, q.u0, q.v1);
  corner(q.rect.max.x, q.rect.min.y, q.u1, q.v1);
  corner(q.rect.max.x, q.rect.max.y, q.u1, q.v0);
  corner(q.rect.min.x, q.rect.max.y, q.u0, q.v0);
}

bool UiPass::Covers(const engine::UiNode& node, const Quad& q, const engine::Color& a) const {
  const auto contains = [](const engine::Rect& outer, const engine::Rect& inner) {
    return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && outer.max.x >= inner.max.x &&
           outer.max.y >= inner.max.y;
  };
  // A plain rectangle: no corners, no bevel band, no radial fill, no hole, not clipped short.
  return q.mode == kModeSolid && q.radius <= 0 && q.sharpness <= 0 && q.fill < 0 && a.a >= 1.0f && !hole_ &&
         (IsEverything(node.clip) || contains(node.clip, screen_)) && contains(q.rect, screen_);
}

void UiPass::PushInvisible(int variant) {
  batches_.push_back({vertices_.size() / 4, 0, engine::Rect::Everything(), nullptr, {}, variant});
  for (const float mode : {kModeRounded, kModeField}) {
    if (variant != kStartVariant && variant != VariantOf(mode, false)) continue;
    ++batches_.back().quadCount;
    for (const auto& [x, y] : {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}})
      vertices_.push_back({x, y, 0, 0, x - 0.5f, y - 0.5f, 0.5f, 0.5f, {}, {}, mode, 0, 0, -1});  // alpha 0
  }
}

int UiPass::ProgramFor(int variant) const {
  const bool plain = variant == VariantOf(kModeRounded, false) || variant == VariantOf(kModeField, false);
  return plain && frames_ < kOwnProgramsFrom ? kStartVariant : variant;
}

void UiPass::WarmUp(int width, int height) {
  // The textures as a frame samples them: their format and filtering are part of the pixel code.
  sprites_.Refresh(engine::Sprites());
  vertices_.clear();
  batches_.clear();
  covered_ = false;
  PushInvisible(kStartVariant);
  Flush(width, height);
  vertices_.clear();
  batches_.clear();
}

void UiPass::Flush(int width, int height) {
  quads_ = static_cast<int>(vertices_.size() / 4);
  drawCalls_ = 0;
  // Once the first frame is out, the kinds' own programs draw an invisible pixel after a frame,
  // so the GL has them ready by the time they take over.
  std::size_t readyingFrom = batches_.size() + 1;
  if (frames_ == kMakeOwnProgramsAt)
    for (const float mode : {kModeRounded, kModeField})
      if (!programs_[VariantOf(mode, false)].made()) Make(VariantOf(mode, false));
  if (frames_ >= kReadyOwnProgramsAt && !readied_ && vertices_.size() / 4 + 2 <= kMaxQuads) {
    readied_ = true;
    readyingFrom = batches_.size();
    for (const float mode : {kModeRounded, kModeField}) PushInvisible(VariantOf(mode, false));
  }
  if (covered_) {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(cover_.r, cover_.g, cover_.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  if (vertices_.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  for (int v = 0; v < kVariants; ++v) {
    if (!ready_[v]) continue;
    glUseProgram(programs_[v].id());
    glUniform2f(screenUniforms_[v], static_cast<float>(width), static_cast<float>(height));
  }
  int current = -1;
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, fontTexture_);
  // The glyphs this frame's texts baked for the first time.
  if (const auto [first, end] = font_->TakeChangedRows(); end > first) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, FontAtlas::kAtlasSize, end - first, GL_ALPHA, GL_UNSIGNED_BYTE,
                    font_->pixels().data() + static_cast<std::size_t>(first) * FontAtlas::kAtlasSize);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, sprites_.texture());

  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  const auto offset = [](std::size_t bytes) { return reinterpret_cast<const void*>(bytes); };
  for (GLuint slot = 0; slot < 5; ++slot) glEnableVertexAttribArray(slot);
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, x)));
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, lx)));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, a)));
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, b)));
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, mode)));

  const engine::CutoutMask* stencilHole = nullptr;
  engine::Rect stencilRect{};
  auto scissor = [](const engine::Rect& r) {
    const int x0 = static_cast<int>(std::floor(r.min.x)), y0 = static_cast<int>(std::floor(r.min.y));
    const int x1 = static_cast<int>(std::ceil(r.max.x)), y1 = static_cast<int>(std::ceil(r.max.y));
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
  };
  for (const Batch& batch : batches_) {
    if (batch.hole != stencilHole || (batch.hole && !(batch.holeRect == stencilRect))) {
      // The stencil holds 1 inside the current hole; graphics under its mask skip those pixels.
      glDisable(GL_SCISSOR_TEST);
      glClearStencil(0);
      glClear(GL_STENCIL_BUFFER_BIT);
      if (batch.hole) {
        glEnable(GL_SCISSOR_TEST);
        scissor(batch.holeRect);
        glClearStencil(1);
        glClear(GL_STENCIL_BUFFER_BIT);
        glClearStencil(0);
      }
      stencilHole = batch.hole;
      stencilRect = batch.holeRect;
    }
    if (batch.hole) {
      glEnable(GL_STENCIL_TEST);
      glStencilFunc(GL_EQUAL, 0, 0xFF);
      glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    } else {
      glDisable(GL_STENCIL_TEST);
    }
    if (IsEverything(batch.clip)) {
      glDisable(GL_SCISSOR_TEST);
    } else {
      glEnable(GL_SCISSOR_TEST);
      scissor(batch.clip);
    }
    // The invisible pixels readying the kinds' own programs are drawn with those (ProgramFor
    // would pick the first frames' program for them).
    const bool readying = static_cast<std::size_t>(&batch - batches_.data()) >= readyingFrom;
    const int variant = readying ? batch.variant : ProgramFor(batch.variant);
    if (variant != current) {
      const bool ready = ready_[variant];
      glUseProgram(Program(variant).id());
      if (!ready) glUniform2f(screenUniforms_[variant], static_cast<float>(width), static_cast<float>(height));
    }
    current = variant;
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_SHORT,
                   offset(batch.firstQuad * 6 * sizeof(std::uint16_t)));
    ++drawCalls_;
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  for (GLuint slot = 0; slot < 5; ++slot) glDisableVertexAttribArray(slot);
}

}  // namespace render
