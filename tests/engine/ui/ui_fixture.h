#pragma once
// A runtime with one screen-space canvas whose units are pixels (scale factor 1 on 1920x1080),
// and helpers that place boxes by their lower-left corner inside a parent.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_raycast.h"
#include "engine/ui/ui_system.h"

namespace test {

class UiTest : public ::testing::Test {
 protected:
  engine::Runtime rt;
  engine::SceneObject* canvas = nullptr;

  UiTest() { canvas = &MakeCanvas("Canvas"); }

  engine::SceneObject& MakeCanvas(const std::string& name, int sortingOrder = 0) {
    auto& o = rt.CreateObject(name);
    o.AddComponent<engine::RectTransform>();
    auto& c = o.AddComponent<engine::Canvas>();
    c.sortingOrder = sortingOrder;
    return o;
  }

  /// A box with its lower-left corner at `corner` (relative to the parent's lower-left) and an
  /// image that takes touches unless told otherwise.
  engine::SceneObject& Box(engine::SceneObject& parent, const std::string& name, engine::Vec2 corner,
                           engine::Vec2 size, bool takesTouches = true) {
    auto& o = rt.CreateObject(name, &parent);
    auto& r = o.AddComponent<engine::RectTransform>();
    r.SetAnchors({0, 0}, {0, 0});
    r.SetPivot({0, 0});
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(corner);
    o.AddComponent<engine::Image>().raycastTarget = takesTouches;
    return o;
  }

  /// The names of the hits at a point, front to back, joined by spaces.
  std::string HitNames(engine::Vec2 p) {
    std::string out;
    for (const auto& h : engine::UiRaycast(rt, p)) out += (out.empty() ? "" : " ") + h.object->name;
    return out;
  }

  static engine::RectTransform& RT(engine::SceneObject& o) {
    return *o.GetComponent<engine::RectTransform>();
  }
};

inline void ExpectRect(const engine::Rect& r, engine::Rect expected, const std::string& what = "") {
  EXPECT_NEAR(r.min.x, expected.min.x, 1e-3f) << what;
  EXPECT_NEAR(r.min.y, expected.min.y, 1e-3f) << what;
  EXPECT_NEAR(r.max.x, expected.max.x, 1e-3f) << what;
  EXPECT_NEAR(r.max.y, expected.max.y, 1e-3f) << what;
}

}  // namespace test
