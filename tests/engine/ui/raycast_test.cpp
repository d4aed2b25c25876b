#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/ui/cutout_mask.h"
#include "engine/ui/hole_touch_filter.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_walk.h"
#include "platform/headless/headless_runner.h"
#include "ui_fixture.h"

using engine::Vec2;
using test::ExpectRect;

namespace {

using Raycast = test::UiTest;

TEST_F(Raycast, HitsComeFrontToBack) {
  auto& panel = Box(*canvas, "panel", {100, 100}, {400, 400});
  auto& slot = Box(panel, "slot", {10, 10}, {100, 100});
  Box(slot, "tile", {0, 0}, {100, 100});
  Box(*canvas, "later", {50, 50}, {100, 100});  // a later sibling of the panel lies in front
  EXPECT_EQ(HitNames({120, 120}), "later tile slot panel");
  EXPECT_EQ(HitNames({300, 300}), "panel");
  EXPECT_EQ(HitNames({10, 10}), "");
  // Edges count as inside.
  EXPECT_EQ(HitNames({500, 500}), "panel");
}

TEST_F(Raycast, OnlyActiveGraphicsThatTakeTouchesAreHit) {
  auto& back = Box(*canvas, "back", {0, 0}, {200, 200});
  auto& decor = Box(*canvas, "decor", {0, 0}, {200, 200}, /*takesTouches=*/false);
  auto& label = rt.CreateObject("label", canvas);
  label.AddComponent<engine::RectTransform>().SetSizeDelta({4000, 4000});
  label.AddComponent<engine::Text>().text = "labels take no touches";
  auto& hidden = Box(*canvas, "hidden", {0, 0}, {200, 200});
  hidden.SetActive(false);
  auto& disabled = Box(*canvas, "disabled", {0, 0}, {200, 200});
  disabled.GetComponent<engine::Image>()->SetEnabled(false);
  // A child of an inactive object is not hit either.
  Box(hidden, "under hidden", {0, 0}, {200, 200});
  EXPECT_EQ(HitNames({50, 50}), "back");
  (void)back;
  (void)decor;
}

TEST_F(Raycast, CanvasesWithAHigherSortingOrderLieInFront) {
  auto& top = MakeCanvas("Top", 5);
  auto& bottom = MakeCanvas("Bottom", -1);
  Box(top, "on top", {0, 0}, {100, 100});
  Box(*canvas, "middle", {0, 0}, {100, 100});
  Box(bottom, "below", {0, 0}, {100, 100});
  EXPECT_EQ(HitNames({50, 50}), "on top middle below");
  top.GetComponent<engine::Canvas>()->SetEnabled(false);
  EXPECT_EQ(HitNames({50, 50}), "middle below");
}

TEST_F(Raycast, AMaskHidesItsChildrenOutsideItsRectangle) {
  auto& view = Box(*canvas, "view", {100, 100}, {200, 200});
  view.AddComponent<engine::Mask>();
  auto& content = Box(view, "content", {-100, 0}, {600, 200}, false);
  Box(content, "inside", {150, 50}, {50, 50});
  Box(content, "outside", {20, 50}, {50, 50});  // screen x 20..70, left of the view
  auto& unmasked = Box(*canvas, "unmasked", {20, 150}, {50, 50});
  EXPECT_EQ(HitNames({175, 175}), "inside view");
  EXPECT_EQ(HitNames({40, 175}), "unmasked");
  // Switching the mask off lets the child be hit again.
  view.GetComponent<engine::Mask>()->SetEnabled(false);
  EXPECT_EQ(HitNames({40, 175}), "unmasked outside");
  (void)unmasked;
}

/// The tutorial's overlay: a panel with a mask, a hole fitted to a button and an overlay that
/// takes touches and lets those inside the hole through.
class Hole : public test::UiTest {
 protected:
  engine::SceneObject& button = Box(*canvas, "button", {400, 300}, {100, 60});
  engine::SceneObject& mask = Box(*canvas, "mask", {0, 0}, {1920, 1080}, false);
  engine::SceneObject& hole = Box(mask, "hole", {0, 0}, {10, 10}, false);
  engine::SceneObject& overlay = Box(mask, "overlay", {0, 0}, {1920, 1080});
  engine::CutoutMask* cutout = nullptr;

  Hole() {
    mask.AddComponent<engine::Mask>().showMaskGraphic = false;
    hole.SetLocalScale({1.2f, 1.2f, 1.2f});
    cutout = &hole.AddComponent<engine::CutoutMask>();
    cutout->SetTarget(RT(button));
  }
};

TEST_F(Hole, FitsTheHoleToItsTargetAboutThePivot) {
  ExpectRect(RT(hole).WorldRect(), {{400, 300}, {500, 360}});
  EXPECT_EQ(hole.localScale(), (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(RT(hole).pivot(), RT(button).pivot());

  // A centred pivot and a scaled parent: the hole still lies exactly on the target.
  RT(button).SetPivot({.5f, .5f});
  mask.SetLocalScale({2, 2, 1});
  cutout->Fit();
  ExpectRect(RT(hole).WorldRect(), RT(button).WorldRect());
}

TEST_F(Hole, FollowsItsTargetEveryFrameOnlyWhenTold) {
  platform::HeadlessRunner run(rt);
  RT(button).SetAnchoredPosition({800, 300});
  run.Step();
  ExpectRect(RT(hole).WorldRect(), {{400, 300}, {500, 360}});  // fitted once, stays

  cutout->followEveryFrame = true;
  run.Step();
  ExpectRect(RT(hole).WorldRect(), {{800, 300}, {900, 360}});
  // Fitted after the frame's work: a move during the frame is caught in the same frame.
  struct Mover : engine::Component {
    engine::Ref<engine::RectTransform> target;
    void OnFrame() override { target->SetSizeDelta(target->sizeDelta() + Vec2{10, 0}); }
  };
  canvas->AddComponent<Mover>().target = RT(button);
  run.Step(2);
  ExpectRect(RT(hole).WorldRect(), {{800, 300}, {920, 360}});
}

TEST_F(Hole, TouchesInsideTheHolePassThroughTheOverlay) {
  // Without a filter the overlay takes every touch.
  EXPECT_EQ(HitNames({450, 330}), "overlay button");
  overlay.AddComponent<engine::HoleTouchFilter>().hole = *cutout;
  EXPECT_EQ(HitNames({450, 330}), "button");
  EXPECT_EQ(HitNames({600, 330}), "overlay");
  // A disabled hole lets nothing through.
  cutout->SetEnabled(false);
  EXPECT_EQ(HitNames({450, 330}), "overlay button");
}

TEST_F(Hole, TheWalkTellsWhatIsNotDrawnInsideTheHole) {
  int inScope = 0;
  for (engine::Canvas* c : rt.System<engine::UiSystem>().CanvasesBackToFront()) {
    engine::WalkUi(c->object(), c->ScreenPlacement(), [&](const engine::UiNode& node) {
      const bool underMask = node.object.IsChildOf(mask);
      EXPECT_EQ(node.hole != nullptr, underMask) << node.object.name;
      if (node.hole) {
        EXPECT_EQ(node.hole, cutout);
        ++inScope;
      }
      return true;
    });
  }
  EXPECT_EQ(inScope, 2);  // the hole itself and the overlay
}

}  // namespace
