// The frame's layout pass lays out only the subtrees of the nodes that changed. Two identical UI
// trees take the same random edits; one of them is laid out whole before every frame. Every UI
// object must then stand where the other one's does, to the bit, after every frame.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "platform/headless/headless_runner.h"

using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr int kNodes = 30;

struct Ui {
  engine::Runtime rt;
  platform::HeadlessRunner run{rt};
  std::vector<SceneObject*> nodes;  // [0] is the canvas

  Ui() {
    auto& canvas = rt.CreateObject("canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    nodes.push_back(&canvas);
    engine::Random random(3);
    for (int i = 1; i < kNodes; ++i) {
      SceneObject* parent = nodes[static_cast<std::size_t>(random.Range(0, i))];
      auto& o = rt.CreateObject("node" + std::to_string(i), parent);
      // One plain object in the tree: nothing below it is laid out.
      if (i != 7) Rect(o, random.NextBits(), random.Value(), random.Value());
      nodes.push_back(&o);
    }
    run.Step(1);
  }

  static void Rect(SceneObject& o, std::uint32_t kind, float a, float b) {
    auto* rect = o.GetComponent<RectTransform>();
    if (!rect) rect = &o.AddComponent<RectTransform>();
    if (kind % 2)
      rect->SetAnchors({0, 0}, {1, 1});
    else
      rect->SetAnchors({a, b}, {a, b});
    rect->SetPivot({b, a});
    rect->SetSizeDelta({200 * a - 50, 150 * b - 20});
    rect->SetAnchoredPosition({100 * b - 40, 80 * a - 30});
  }

  /// One random edit, the same for the same numbers.
  void Edit(std::uint32_t what, float a, float b) {
    const std::size_t index = 1 + what % (kNodes - 1);
    SceneObject& o = *nodes[index];
    RectTransform* rect = o.GetComponent<RectTransform>();
    switch ((what / kNodes) % 11) {
      case 0:
        if (rect) rect->SetSizeDelta({300 * a, 200 * b});
        break;
      case 1:
        if (rect) rect->SetAnchors({a * 0.5f, b * 0.5f}, {0.5f + a * 0.5f, 0.5f + b * 0.5f});
        break;
      case 2:
      case 3:  // a tween or a drag moves it
        o.SetPosition({1920 * a, 1080 * b, 0});
        break;
      case 4:
        o.SetActive(!o.activeSelf());
        break;
      case 5: {  // under another node, keeping its place on the screen
        SceneObject* parent = nodes[(what / 7) % kNodes];
        if (parent != &o && !parent->IsChildOf(o)) o.SetParent(parent, true);
        break;
      }
      case 6:
        o.SetLocalScale({0.5f + a, 0.5f + b, 1});
        break;
      case 7:
        if (rect) rect->SetPivot({a, b});
        break;
      case 8:
        o.SetLocalPosition({200 * a - 100, 200 * b - 100, 0});
        break;
      case 9:
        if (rect) rect->SetOffsetMax({-20 * a, -20 * b});
        break;
      case 10:
        if (what % 5 == 0) rt.screen().width = 1280 + static_cast<int>(640 * a);
        break;
    }
  }
};

bool SameBits(Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(Vec2 a, Vec2 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

TEST(LayoutAgreement, ChangedSubtreesEndWhereAWholeLayoutPuts) {
  auto changedOnly = std::make_unique<Ui>();
  auto whole = std::make_unique<Ui>();
  engine::Random random(5);
  for (int frame = 0; frame < 400; ++frame) {
    const int edits = random.Range(0, 4);
    for (int i = 0; i < edits; ++i) {
      const std::uint32_t what = random.NextBits();
      const float a = random.Value(), b = random.Value();
      changedOnly->Edit(what, a, b);
      whole->Edit(what, a, b);
    }
    whole->rt.System<engine::UiSystem>().SyncLayout();
    changedOnly->run.Step(1);
    whole->run.Step(1);
    for (int i = 0; i < kNodes; ++i) {
      const SceneObject& got = *changedOnly->nodes[static_cast<std::size_t>(i)];
      const SceneObject& want = *whole->nodes[static_cast<std::size_t>(i)];
      ASSERT_TRUE(SameBits(got.localPosition(), want.localPosition())) << got.name << ", frame " << frame;
      if (const auto* rect = got.GetComponent<RectTransform>()) {
        const auto* wantRect = want.GetComponent<RectTransform>();
        ASSERT_TRUE(SameBits(rect->anchoredPosition(), wantRect->anchoredPosition())) << got.name << ", frame " << frame;
        ASSERT_TRUE(SameBits(rect->WorldRect().min, wantRect->WorldRect().min)) << got.name << ", frame " << frame;
        ASSERT_TRUE(SameBits(rect->WorldRect().max, wantRect->WorldRect().max)) << got.name << ", frame " << frame;
      }
    }
  }
}
