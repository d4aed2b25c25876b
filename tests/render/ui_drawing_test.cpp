// The UI pass on a canvas built in code: masks clip, a cut-out leaves its hole, fills cut, text
// and icons draw, and the UI's own order decides what lies in front.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/graphics/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/cutout_mask.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "gl_window.h"
#include "engine/input/input.h"
#include "render/gl.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using render::Pixels;

/// A canvas of ConstantPixelSize 1, so layout units are pixels.
struct UiScene {
  engine::Runtime runtime;
  // Null until the scene's builder has run during construction.
  SceneObject* canvas = nullptr;

  // Builds the scene, loads it and steps one frame, so a test can render straight away. The
  // registered builder holds references to this object and to `build`, which may be a temporary:
  // load the scene only here, and do not copy or move the object.
  explicit UiScene(const std::function<void(UiScene&, engine::Scene&)>& build) {
    runtime.RegisterScene("Ui", [&](engine::Scene& s) {
      SceneObject& c = s.CreateObject("Canvas");
      auto& canvasComponent = c.AddComponent<engine::Canvas>();
      canvasComponent.scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
      // Set before `build` runs, because the callbacks hang their boxes under u.canvas.
      canvas = &c;
      build(*this, s);
    });
    runtime.LoadSceneNow("Ui");
    runtime.Frame(1.0f / 60);
  }

  /// An image at a lower-left corner and size in pixels.
  static engine::Image& Box(engine::Scene& s, SceneObject& parent, const char* name, Vec2 min, Vec2 size,
                            Color color, const char* sprite = "") {
    SceneObject& o = s.CreateObject(name, &parent);
    auto& rect = o.AddComponent<engine::RectTransform>();
    const auto* parentRect = parent.GetComponent<engine::RectTransform>();
    const Vec2 parentMin = parentRect ? parentRect->rect().min + parentRect->WorldPivot() : Vec2{};
    (void)parentMin;
    // With anchors and pivot at zero, the anchored position is the offset between the two
    // lower-left corners, and the size delta is the full size. A child at (-100, -100) of a parent
    // at (100, 100) starts at pixel (0, 0).
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition(min);
    rect.SetSizeDelta(size);
    auto& image = o.AddComponent<engine::Image>();
    image.color = color;
    image.sprite = sprite;
    return image;
  }
};

// Compares channel by channel, the tolerance included: with 12, a red of 243 still passes for 255
// and 242 does not.
bool Near(Pixels::Rgb c, int r, int g, int b, int tolerance = 12) {
  return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

// Lays all the cases out side by side on one canvas, renders a single frame and then probes pixels
// whose colour tells whether each feature worked. Moving a box means moving its probes below.
TEST(UiDrawing, MasksHolesFillsAndOrder) {
  REQUIRE_GL_WINDOW(gl);
  UiScene scene([](UiScene& u, engine::Scene& s) {
    // A mask 200×200 at (100, 100) with a child twice its size: only the mask's square shows.
    auto& mask = UiScene::Box(s, *u.canvas, "Mask", {100, 100}, {200, 200}, Color{0, 0, 1});
    mask.object().AddComponent<engine::Mask>().showMaskGraphic = false;
    UiScene::Box(s, mask.object(), "Big", {-100, -100}, {400, 400}, Color{1, 0, 0});

    // A dark overlay with a hole over a target at (500, 100) 100×100.
    auto& target = UiScene::Box(s, *u.canvas, "Target", {500, 100}, {100, 100}, Color{0, 1, 0});
    // Created after the target, so it lies in front and would cover the target completely without
    // the hole.
    auto& overlay = UiScene::Box(s, *u.canvas, "Overlay", {400, 0}, {400, 400}, Color{0.1f, 0.1f, 0.1f});
    overlay.object().AddComponent<engine::Mask>();
    // Its own box spans only (400, 0) to (410, 10). The probe at (550, 150) can turn green only if
    // the cut-out takes its target's place.
    auto& hole = UiScene::Box(s, overlay.object(), "Hole", {0, 0}, {10, 10}, Color{1, 1, 1});
    hole.object().AddComponent<engine::CutoutMask>().SetTarget(target.object().GetComponent<engine::RectTransform>());

    // Half a bar, filled from the left; and two overlapping squares, the later one in front.
    auto& bar = UiScene::Box(s, *u.canvas, "Bar", {900, 100}, {200, 50}, Color{1, 1, 0});
    bar.type = engine::ImageType::Filled;
    // The bar runs from x = 900 to 1100, so half of it ends at 1000; the probes at 940 and 1060
    // lie on either side.
    bar.SetFillAmount(0.5f);
    // The squares share x = 950 to 1000, and the probe at 975 falls in that strip.
    UiScene::Box(s, *u.canvas, "Back", {900, 300}, {100, 100}, Color{1, 0, 1});
    UiScene::Box(s, *u.canvas, "Front", {950, 300}, {100, 100}, Color{0, 1, 1});

    // Text and an icon.
    SceneObject& label = s.CreateObject("Label", u.canvas);
    auto& rect = label.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition({100, 450});
    rect.SetSizeDelta({500, 120});
    auto& text = label.AddComponent<engine::Text>();
    text.text = "Hello, Robot!";
    text.fontSize = 64;
    text.color = Color{0, 0, 0};
    UiScene::Box(s, *u.canvas, "Icon", {700, 450}, {160, 160}, Color{1, 1, 1}, "icon/If1");
  });
  const Pixels f = gl->Render(scene.runtime);
  const std::string path = test::GlWindow::Save(f, "ui-drawing");

  EXPECT_TRUE(Near(f.At(200, 200), 255, 0, 0)) << "inside the mask " << path;
  // The big child spans (0, 0) to (400, 400), so this pixel would be red if the mask did not clip.
  EXPECT_FALSE(Near(f.At(50, 50), 255, 0, 0)) << "outside the mask " << path;
  EXPECT_FALSE(Near(f.At(320, 200), 0, 0, 255)) << "the mask's own graphic is hidden " << path;

  EXPECT_TRUE(Near(f.At(550, 150), 0, 255, 0)) << "the target shows through the hole " << path;
  // 0.1 of 255 is 25.5, hence 26.
  EXPECT_TRUE(Near(f.At(450, 300), 26, 26, 26)) << "the overlay around the hole " << path;

  EXPECT_TRUE(Near(f.At(940, 125), 255, 255, 0)) << "the filled half " << path;
  EXPECT_FALSE(Near(f.At(1060, 125), 255, 255, 0)) << "the empty half " << path;
  EXPECT_TRUE(Near(f.At(975, 350), 0, 255, 255)) << "the later sibling in front " << path;

  // Counts dark samples in the label's rectangle. Every second pixel both ways gives 250 × 60 =
  // 15000 samples, so the upper bound of 8000 rejects a mostly filled block.
  int ink = 0;
  for (int y = 450; y < 570; y += 2)
    for (int x = 100; x < 600; x += 2) ink += f.At(x, y).r < 60;
  EXPECT_GT(ink, 400) << "the text is drawn " << path;
  EXPECT_LT(ink, 8000) << "as letters, not a block " << path;

  // The icon starts at (700, 450) and is 160 wide: the first probe is 12 pixels in from its left
  // edge at half height, the second on its vertical middle line.
  const auto iconEdge = f.At(712, 530), iconCentre = f.At(780, 500);
  EXPECT_GT(iconEdge.r, iconEdge.b) << "the IF tile's pink body " << path;
  EXPECT_GT(iconCentre.r + iconCentre.g + iconCentre.b, 3 * 230) << "the white fork " << path;
}

}  // namespace

namespace {

// Draws each registered sprite at 120 and at 32 pixels on a plain card, then counts the samples
// that differ from the card. A sprite that draws nothing, or almost nothing, fails by name.
TEST(UiDrawing, EverySpriteDrawsAtSmallAndLargeSizes) {
  REQUIRE_GL_WINDOW(gl);
  const std::vector<std::string> names = engine::Sprites().Names();
  constexpr int kPerRow = 9;
  // Nine columns, 140 pixels apart, and rows 200 apart going down: sprite 10 is in column 1 of row
  // 1, at (150, 390). Three rows fit the window; a fourth would start at y = -10, so a 28th sprite
  // needs a tighter layout.
  auto large = [](std::size_t i) { return Vec2{10.0f + 140 * static_cast<float>(i % kPerRow), 590 - 200 * static_cast<float>(i / kPerRow)}; };
  // The small copy sits under the large one, its top 18 pixels below it, clear of the next row.
  auto small = [&](std::size_t i) { return large(i) + Vec2{40, -50}; };
  UiScene scene([&](UiScene& u, engine::Scene& s) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      UiScene::Box(s, *u.canvas, names[i].c_str(), large(i), {120, 120}, Color{1, 1, 1}, names[i].c_str());
      UiScene::Box(s, *u.canvas, names[i].c_str(), small(i), {32, 32}, Color{1, 1, 1}, names[i].c_str());
    }
    // White sprites show on a darker card.
    auto& card = UiScene::Box(s, *u.canvas, "Card", {0, 0}, {1280, 720}, Color{0.36f, 0.42f, 0.6f});
    // The card is created last and would cover the sprites; as first sibling it is drawn behind
    // them.
    card.object().SetAsFirstSibling();
  });
  const Pixels f = gl->Render(scene.runtime);
  const std::string path = test::GlWindow::Save(f, "sprites");
  for (std::size_t i = 0; i < names.size(); ++i) {
    for (const auto& [corner, size] : {std::pair{large(i), 120}, std::pair{small(i), 32}}) {
      // 92, 107, 153 is the card's colour in bytes (0.36 × 255 = 91.8). The narrow tolerance of 6
      // lets pale or thin shapes count as drawn.
      int drawn = 0;
      for (int y = 0; y < size; y += 2)
        for (int x = 0; x < size; x += 2)
          drawn += !Near(f.At(static_cast<int>(corner.x) + x, static_cast<int>(corner.y) + y), 92, 107, 153, 6);
      // Sampling every second pixel leaves size² / 4 samples, and more than a tenth must differ:
      // over 360 of 3600 for the large copy, over 25 of 256 for the small.
      EXPECT_GT(drawn, size * size / 4 / 10) << names[i] << " at " << size << " px in " << path;
    }
  }
}

}  // namespace

namespace {

// Renders a frame, runs WarmUp over a screen cleared to a known colour, then renders the same
// scene again. The clear colour must survive, and the second frame must equal the first byte for
// byte.
TEST(UiDrawing, WarmUpLeavesNoTraceOnTheScreenOrTheNextFrame) {
  REQUIRE_GL_WINDOW(gl);
  UiScene scene([](UiScene& u, engine::Scene& s) {
    UiScene::Box(s, *u.canvas, "Card", {0, 0}, {1280, 720}, Color{0.36f, 0.42f, 0.6f}, "panel");
    UiScene::Box(s, *u.canvas, "Icon", {0, 0}, {160, 160}, Color{1, 1, 1}, "icon/If1");
    SceneObject& label = s.CreateObject("Label", u.canvas);
    auto& rect = label.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({500, 120});
    auto& text = label.AddComponent<engine::Text>();
    text.text = "Warm";
    text.fontSize = 64;
  });
  const Pixels before = gl->Render(scene.runtime);

  // The raw GL calls below act on whichever context is current.
  gl->window().MakeCurrent();
  const int w = gl->window().pixelWidth(), h = gl->window().pixelHeight();
  glClearColor(0.2f, 0.4f, 0.6f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  gl->renderer().WarmUp(w, h);
  // GL keeps an error flag until it is read, so an error raised by an earlier call would show up
  // here too.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  const Pixels warmed = render::ReadPixels(w, h);
  for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}, {w / 2, h / 2}})
    EXPECT_TRUE(Near(warmed.At(x, y), 51, 102, 153, 2)) << "pixel " << x << ", " << y;

  // What it drew with (programs, textures, buffers) is left as a frame expects it.
  const Pixels after = gl->Render(scene.runtime);
  // The picture is written only when the comparison fails, since the message is not evaluated
  // otherwise.
  EXPECT_EQ(after.rgba, before.rgba) << test::GlWindow::Save(after, "after-warm-up");
}

}  // namespace

namespace {

// Watches the font atlas to see whether hidden text costs any work: its pixels must stay the same
// while the cover is up and change once the cover is gone.
TEST(UiDrawing, WhatAScreenWideRectangleHidesIsNotBakedUntilItShows) {
  REQUIRE_GL_WINDOW(gl);
  engine::Image* cover = nullptr;
  UiScene scene([&](UiScene& u, engine::Scene& s) {
    SceneObject& label = s.CreateObject("Hidden", u.canvas);
    auto& rect = label.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition({100, 100});
    rect.SetSizeDelta({600, 200});
    auto& text = label.AddComponent<engine::Text>();
    text.text = "\xC5\xBD\xC5\xBD";  // letters no other drawing here uses
    text.fontSize = 120;
    text.color = Color{0, 0, 0};
    // Reaches 10 pixels past each side of a 1280 × 720 screen and, created after the label, lies
    // in front of it.
    cover = &UiScene::Box(s, *u.canvas, "Cover", {-10, -10}, {1300, 740}, Color{0.2f, 0.6f, 0.4f});
  });
  // A renderer of its own, as a game's first frame has.
  gl->window().MakeCurrent();
  const int w = gl->window().pixelWidth(), h = gl->window().pixelHeight();
  // GlWindow::Render normally sets the screen size; this test calls a renderer directly and has to
  // do it itself.
  engine::Input::Of(scene.runtime).SetScreen(w, h, 96);
  render::Renderer renderer;
  const auto frame = [&] {
    renderer.Render(scene.runtime, w, h);
    return render::ReadPixels(w, h);
  };
  // A copy, not a reference, so that it keeps the atlas as it was before the first frame.
  const std::vector<std::uint8_t> atlas = renderer.font().pixels();
  const Pixels covered = frame();
  // This pixel is inside the label's rectangle, and 51, 153, 102 is the cover's colour in bytes.
  EXPECT_TRUE(Near(covered.At(150, 150), 51, 153, 102, 2)) << test::GlWindow::Save(covered, "covered");
  EXPECT_TRUE(renderer.font().pixels() == atlas) << "the hidden letters are not baked";
  EXPECT_TRUE(frame().rgba == covered.rgba) << "nor in the frames the cover stays up";
  EXPECT_TRUE(renderer.font().pixels() == atlas);

  cover->object().SetActive(false);
  scene.runtime.Frame(1.0f / 60);
  const Pixels shown = frame();
  EXPECT_FALSE(renderer.font().pixels() == atlas) << "baked once they show";
  // The changed atlas shows only that letters were baked; dark samples in the label's rectangle
  // show that they also reached the screen.
  int ink = 0;
  for (int y = 100; y < 300; y += 2)
    for (int x = 100; x < 700; x += 2) ink += shown.At(x, y).r < 60;
  EXPECT_GT(ink, 200) << test::GlWindow::Save(shown, "uncovered");
}

}  // namespace
