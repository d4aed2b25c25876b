/*
 * Checks the rectangle arithmetic of RectTransform and the scale factor of Canvas against numbers
 * worked out by hand in screen pixels. The Layout tests hang a child under one fixed parent,
 * change anchors, offsets, scale or parentage, and compare WorldRect() with the expected corners.
 * WorldRect() is read right after a change, while an object's own position may need a frame first
 * when the change was made to its parent. The CanvasScale tests build their own runtime, because
 * there the screen size is the input.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "ui_fixture.h"

using engine::Rect;
using engine::Vec2;
using test::ExpectRect;

namespace {

// The parent spans x 100 to 900 and y 50 to 650, so its centre is (500, 350); the expected numbers
// below start from these. Its initializer runs after the UiTest constructor, which has already
// made the canvas it needs.
class Layout : public test::UiTest {
 protected:
  // An 800x600 parent whose lower-left corner lies at (100, 50) on screen.
  engine::SceneObject* parent = &Box(*canvas, "parent", {100, 50}, {800, 600});

  // Adds another child on each call. Several tests leave the anchors and pivot as they come and
  // rely on both being the centre, (.5, .5).
  engine::RectTransform& Child() {
    auto& o = rt.CreateObject("child", parent);
    return o.AddComponent<engine::RectTransform>();
  }
};

struct LayoutCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect expected;  // screen pixels
};

// The size is the anchors' span plus sizeDelta, and the pivot lies anchoredPosition away from the
// point that the pivot picks between the anchors. For the band: the width is 800 - 40 = 760 and
// the height 0 + 80; the pivot is at (500, 350 + 10), so x runs from 500 - 380 = 120 to 880 and y
// from 360 to 440.
TEST_F(Layout, AnchorsPivotPositionAndSizeGiveTheRectangle) {
  const LayoutCase cases[] = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {{450, 325}, {550, 375}}},
      {"centred, moved", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {-20, 30}, {100, 50}, {{430, 355}, {530, 405}}},
      {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {5, 7}, {50, 60}, {{105, 57}, {155, 117}}},
      {"upper-right, pivot there", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {40, 20}, {{850, 620}, {890, 640}}},
      {"stretched over the parent", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {{100, 50}, {900, 650}}},
      {"stretched, 100 narrower", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-100, 0}, {{150, 50}, {850, 650}}},
      {"band across the middle", {0, .5f}, {1, .5f}, {.5f, 0}, {0, 10}, {-40, 80}, {{120, 360}, {880, 440}}},
      {"stretch with pivot in a corner", {.25f, 0}, {.75f, 1}, {0, 0}, {10, 0}, {0, -100}, {{310, 50}, {710, 550}}},
  };
  for (const auto& c : cases) {
    auto& r = Child();
    r.SetAnchors(c.anchorMin, c.anchorMax);
    r.SetPivot(c.pivot);
    r.SetSizeDelta(c.sizeDelta);
    r.SetAnchoredPosition(c.anchoredPosition);
    ExpectRect(r.WorldRect(), c.expected, c.name);
    // The object's world position is the pivot point on screen.
    const Vec2 pivotPoint = c.expected.PointAt(c.pivot);
    EXPECT_NEAR(r.object().position().x, pivotPoint.x, 1e-3f) << c.name;
    EXPECT_NEAR(r.object().position().y, pivotPoint.y, 1e-3f) << c.name;
  }
}

TEST_F(Layout, EdgeOffsetsMoveOneCornerAndKeepTheOther) {
  auto& r = Child();
  r.SetAnchors({0, 0}, {1, 1});
  r.SetEdgeOffsets(10, 20, 30, 40);  // left, bottom, right, top
  ExpectRect(r.WorldRect(), {{110, 70}, {870, 610}});
  EXPECT_EQ(r.offsetMin(), (Vec2{10, 20}));
  // Insets from the right and top are stored negated, since offsets are measured from the anchor
  // towards positive x and y. sizeDelta is offsetMax - offsetMin: -30 - 10 = -40 and -40 - 20 =
  // -60.
  EXPECT_EQ(r.offsetMax(), (Vec2{-30, -40}));
  EXPECT_EQ(r.sizeDelta(), (Vec2{-40, -60}));

  r.SetOffsetMax({0, 0});  // only the upper-right corner moves
  ExpectRect(r.WorldRect(), {{110, 70}, {900, 650}});

  // Point anchors: offsets are corners relative to that point.
  r.SetAnchors({.5f, .5f}, {.5f, .5f});
  // Whatever size the switch of anchors left behind does not matter, because the two calls set
  // both corners: 500 - 50 = 450 and 350 - 25 = 325 for the lower one.
  r.SetOffsetMin({-50, -25});
  r.SetOffsetMax({50, 25});
  ExpectRect(r.WorldRect(), {{450, 325}, {550, 375}});
}

TEST_F(Layout, StretchedChildFollowsItsParentsSize) {
  auto& r = Child();
  r.SetAnchors({0, 0}, {1, 1});
  r.SetEdgeOffsets(0, 0, 0, 0);
  // The parent's pivot is its lower-left corner, so it grows or shrinks from (100, 50) and its
  // upper-right corner comes to (500, 350).
  RT(*parent).SetSizeDelta({400, 300});
  ExpectRect(r.WorldRect(), {{100, 50}, {500, 350}});
  // The object's position follows once the frame's layout pass has run.
  rt.Frame(1.0f / 60);
  EXPECT_NEAR(r.object().position().x, 300, 1e-3f);
  EXPECT_NEAR(r.object().position().y, 200, 1e-3f);
}

TEST_F(Layout, TheFramesLayoutRunsAgainAfterEveryKindOfChange) {
  // The pass is skipped while nothing it reads changed; each change below must bring it back.
  auto& r = Child();
  r.SetAnchors({1, 1}, {1, 1});  // the parent's upper-right corner
  r.SetAnchoredPosition({0, 0});
  const auto frame = [&] { rt.Frame(1.0f / 60); };
  const auto x = [&] { return r.object().position().x; };
  frame();
  // The second frame has nothing new to lay out, so the changes below start from a pass at rest.
  frame();
  EXPECT_NEAR(x(), 900, 1e-3f) << "the parent spans 100 to 900";
  RT(*parent).SetSizeDelta({600, 300});  // a parent's rectangle
  frame();
  EXPECT_NEAR(x(), 700, 1e-3f);
  parent->SetActive(false);  // activity
  frame();
  // Moved while inactive, with a frame already run in that state: switching the parent on must
  // pick up the move, which puts the corner at x = 600.
  RT(*parent).SetAnchoredPosition({0, 0});
  parent->SetActive(true);
  frame();
  EXPECT_NEAR(x(), r.WorldPivot().x, 1e-3f);
  parent->SetLocalScale({2, 2, 1});  // a scale
  frame();
  EXPECT_NEAR(x(), r.WorldPivot().x, 1e-3f);
  // The width ratio is now the smaller one, 1000 / 1920, so the corner goes from x = 1200 to 625.
  rt.screen().width = 1000;  // the screen
  frame();
  EXPECT_NEAR(x(), r.WorldPivot().x, 1e-3f);
}

TEST_F(Layout, MovingTheObjectItselfBecomesItsAnchoredPosition) {
  auto& r = Child();
  r.SetSizeDelta({100, 100});
  r.SetAnchoredPosition({0, 0});
  r.object().SetPosition({200, 100, 0});  // as a tween or a drag would
  // The anchor point is the parent's centre, so the offset is 200 - 500 = -300 and 100 - 350 =
  // -250.
  EXPECT_EQ(r.anchoredPosition(), (Vec2{-300, -250}));
  ExpectRect(r.WorldRect(), {{150, 50}, {250, 150}});
  rt.Frame(1.0f / 60);  // the layout pass keeps it there
  EXPECT_NEAR(r.object().position().x, 200, 1e-3f);

  // Re-parenting with the world placement kept keeps it on screen too.
  auto& other = Box(*canvas, "other", {1000, 500}, {300, 300});
  r.object().SetParent(&other, true);
  ExpectRect(r.WorldRect(), {{150, 50}, {250, 150}});
}

TEST_F(Layout, FittingIntoASlotFillsItWhereverItWas) {
  // As a tile is put into a slot: re-parent, world position 0, then all edge offsets 0.
  auto& slot = Box(*parent, "slot", {200, 100}, {120, 80});
  auto& tile = Box(*canvas, "tile", {1500, 900}, {64, 64});
  RT(tile).SetAnchors({0, 0}, {1, 1});
  RT(tile).SetPivot({.5f, .5f});
  tile.SetParent(&slot, true);
  tile.SetPosition({0, 0, 0});
  // The world position set above left an anchored position that is not zero; zero edge offsets
  // must replace it along with the size. The slot starts at (100 + 200, 50 + 100), hence the
  // rectangle from (300, 150).
  RT(tile).SetEdgeOffsets(0, 0, 0, 0);
  ExpectRect(RT(tile).WorldRect(), {{300, 150}, {420, 230}});
  EXPECT_NEAR(tile.position().x, 360, 1e-3f);
  EXPECT_NEAR(tile.position().y, 190, 1e-3f);
}

TEST_F(Layout, LiftingAStretchedTileOutOfItsSlotKeepsItsScreenRectangle) {
  auto& slot = Box(*parent, "slot", {200, 100}, {120, 80});
  auto stretchedTile = [&](const char* name) -> engine::SceneObject& {
    auto& tile = Box(slot, name, {0, 0}, {0, 0});
    RT(tile).SetAnchors({0, 0}, {1, 1});
    RT(tile).SetEdgeOffsets(0, 0, 0, 0);
    return tile;
  };
  auto& lifted = stretchedTile("lifted");
  // Taken as a copy before the move, since the rectangle is computed anew under the next parent.
  const engine::Rect before = RT(lifted).WorldRect();
  RT(lifted).SetParentKeepingScreenRect(canvas);
  EXPECT_EQ(lifted.parent(), canvas);
  ExpectRect(RT(lifted).WorldRect(), before);

  auto& plain = stretchedTile("plain");  // a plain re-parent keeps the position only
  plain.SetParent(canvas, true);
  // The anchors still stretch, now over a canvas 1920 wide instead of a slot 120 wide, so the tile
  // grows.
  EXPECT_GT(RT(plain).WorldRect().size().x, before.size().x);
}

TEST_F(Layout, LocalScaleScalesAboutThePivot) {
  auto& r = Child();
  r.SetSizeDelta({100, 50});
  r.SetAnchoredPosition({0, 0});
  r.object().SetLocalScale({2, 2, 1});
  // The pivot stays at (500, 350) while 100x50 becomes 200x100, half of it on either side.
  ExpectRect(r.WorldRect(), {{400, 300}, {600, 400}});
}

struct ScreenCase {
  const char* name;
  int width, height;
  float scaleFactor;
};

// The factor is the smaller of width / 1920 and height / 1080. The portrait phone gives 1080 /
// 1920 = .5625 against about 1.78, so its corner button is 112.5 pixels wide and starts at x =
// 967.5.
TEST(CanvasScale, OneLayoutFitsEveryWindowAndOrientation) {
  const ScreenCase cases[] = {
      {"reference", 1920, 1080, 1},
      {"twice as large", 3840, 2160, 2},
      {"small landscape", 960, 540, .5f},
      {"wider than the reference", 2400, 1080, 1},
      {"portrait phone", 1080, 1920, .5625f},
  };
  for (const auto& c : cases) {
    engine::Runtime rt;
    rt.screen().width = c.width;
    rt.screen().height = c.height;
    auto& root = rt.CreateObject("Canvas");
    root.AddComponent<engine::RectTransform>();
    auto& canvas = root.AddComponent<engine::Canvas>();
    EXPECT_NEAR(canvas.ScaleFactor(), c.scaleFactor, 1e-4f) << c.name;

    // A stretched child covers the screen; a corner button stays in its corner, at its scaled size,
    // and the whole reference area fits on screen.
    auto& full = rt.CreateObject("full", &root).AddComponent<engine::RectTransform>();
    full.SetAnchors({0, 0}, {1, 1});
    full.SetEdgeOffsets(0, 0, 0, 0);
    ExpectRect(full.WorldRect(), {{0, 0}, {float(c.width), float(c.height)}}, c.name);
    auto& corner = rt.CreateObject("corner", &root).AddComponent<engine::RectTransform>();
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});
    corner.SetSizeDelta({200, 100});
    corner.SetAnchoredPosition({0, 0});
    const float s = c.scaleFactor;
    ExpectRect(corner.WorldRect(), {{c.width - 200 * s, c.height - 100 * s}, {float(c.width), float(c.height)}},
               c.name);
    EXPECT_LE(1920 * s, c.width + 1e-3f) << c.name;
    EXPECT_LE(1080 * s, c.height + 1e-3f) << c.name;
  }
}

// The width ratio is 2 and the height ratio 1. Halfway gives the square root of 2, so the blend is
// geometric; a plain average would give 1.5.
TEST(CanvasScale, MatchWidthOrHeightBlendsTheRatios) {
  engine::Runtime rt;
  rt.screen().width = 1920 * 2;
  rt.screen().height = 1080;
  auto& canvas = rt.CreateObject("Canvas").AddComponent<engine::Canvas>();
  canvas.screenMatchMode = engine::ScreenMatchMode::MatchWidthOrHeight;
  canvas.matchWidthOrHeight = 0;
  EXPECT_NEAR(canvas.ScaleFactor(), 2, 1e-4f);
  canvas.matchWidthOrHeight = 1;
  EXPECT_NEAR(canvas.ScaleFactor(), 1, 1e-4f);
  canvas.matchWidthOrHeight = .5f;
  EXPECT_NEAR(canvas.ScaleFactor(), 1.41421f, 1e-4f);
}

TEST(CanvasScale, ABadReferenceResolutionIsRejectedByName) {
  engine::Runtime rt;
  auto& o = rt.CreateObject("Canvas");
  // Inactive while the component is added, so that the bad width is in place before activation
  // checks it.
  o.SetActive(false);
  auto& canvas = o.AddComponent<engine::Canvas>();
  canvas.referenceResolution = {0, 1080};
  try {
    o.SetActive(true);
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("referenceResolution"), std::string::npos) << e.what();
  }
}

}  // namespace
