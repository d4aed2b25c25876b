// A step looks again only at the pairs of colliders that changed. Two identical worlds take the
// same random moves; one of them notes a hierarchy change before every step, which makes it sweep
// every pair: both must report the same contacts, in the same order, at every step.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "physics_fixture.h"

using engine::BoxCollider;
using engine::Rigidbody;
using engine::SceneObject;
using engine::Vec3;

namespace {

using Log = test::ContactLines;
using test::ContactLog;

constexpr int kBoxes = 18;

/// Positions on a quarter grid, so that boxes often touch exactly at a face.
float Snap(float v) { return static_cast<float>(static_cast<int>(v * 4)) / 4; }

struct World {
  engine::Runtime rt;
  platform::HeadlessRunner run{rt};
  std::vector<SceneObject*> boxes;
  Log log;

  World() {
    auto& floor = rt.CreateObject("floor");
    floor.SetPosition({2, -0.5f, 2});
    floor.AddComponent<BoxCollider>().size = {6, 1, 6};
    floor.AddComponent<ContactLog>().log = &log;
    engine::Random random(7);
    for (int i = 0; i < kBoxes; ++i) {
      // Some boxes ride on the one before: parts of one thing never touch each other.
      SceneObject* parent = i % 6 == 5 ? boxes.back() : nullptr;
      auto& o = rt.CreateObject("box" + std::to_string(i), parent);
      o.SetPosition({Snap(random.Range(0.0f, 4.0f)), Snap(random.Range(0.5f, 2.0f)), Snap(random.Range(0.0f, 4.0f))});
      auto& c = o.AddComponent<BoxCollider>();
      c.isTrigger = i % 4 == 0;
      c.size = {0.5f + 0.25f * static_cast<float>(i % 3), 1, 0.75f};
      if (i % 4 == 1) o.AddComponent<Rigidbody>().isKinematic = i % 3 == 0;  // some fall
      o.AddComponent<ContactLog>().log = &log;
      boxes.push_back(&o);
    }
  }

  /// One random change, the same for the same numbers.
  void Change(std::uint32_t what, float a, float b) {
    SceneObject& o = *boxes[what % kBoxes];
    BoxCollider& c = *o.GetComponent<BoxCollider>();
    switch ((what / kBoxes) % 10) {
      case 0:
      case 1:
      case 2:
        o.SetPosition({Snap(a * 4), o.position().y, Snap(b * 4)});
        break;
      case 3:
        o.SetPosition(o.position() + Vec3{Snap(a - 0.5f), 0, 0});
        break;
      case 4:
        c.isTrigger = !c.isTrigger;
        break;
      case 5:
        c.SetEnabled(!c.enabled());
        break;
      case 6:
        c.size = {Snap(0.5f + a), 1, Snap(0.5f + b)};
        break;
      case 7:
      case 8:  // up in the air: a body falls through the others again
        o.SetPosition({o.position().x, 3.5f, o.position().z});
        break;
      case 9:
        if (auto* body = o.GetComponent<Rigidbody>()) body->SetEnabled(!body->enabled());
        break;
    }
  }
};

}  // namespace

TEST(ContactAgreement, ChangedCollidersFindTheContactsOfAFullSweep) {
  auto pairsOnly = std::make_unique<World>();
  auto fullSweep = std::make_unique<World>();
  engine::Random random(11);
  std::size_t reported = 0;
  for (int step = 0; step < 600; ++step) {
    const int changes = random.Range(0, 4);
    for (int i = 0; i < changes; ++i) {
      const std::uint32_t what = random.NextBits();
      const float a = random.Value(), b = random.Value();
      pairsOnly->Change(what, a, b);
      fullSweep->Change(what, a, b);
    }
    fullSweep->rt.NoteHierarchyChange();
    pairsOnly->run.Step(1);
    fullSweep->run.Step(1);
    ASSERT_EQ(pairsOnly->log, fullSweep->log) << "step " << step;
    reported += pairsOnly->log.size();
    pairsOnly->log.clear();
    fullSweep->log.clear();
  }
  EXPECT_GT(reported, 100u) << "the moves should make many contacts begin";
}
