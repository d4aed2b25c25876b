#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "physics_fixture.h"

using engine::Rigidbody;
using engine::SceneObject;
using engine::Vec3;

namespace {

using Log = test::ContactLines;
using test::ContactLog;

/// Destroys the other object at once, as a pickup that swallows what touches it might.
struct DestroyOther : engine::Component {
  void OnContact(SceneObject& other) override { runtime().DestroyNow(other); }
};

struct Contacts : test::PhysicsTest {
  Log log;  // written only by contacts, which happen during frames

  SceneObject& Logged(SceneObject& o) {
    o.AddComponent<ContactLog>().log = &log;
    return o;
  }
  Log Take() {
    Log out;
    out.swap(log);
    return out;
  }
};

}  // namespace

TEST_F(Contacts, TriggerReportsOncePerEntryToBothObjects) {
  // Side by side on neighbouring tiles: touching the cup's box is not entering it.
  auto& cup = Logged(Box("cup", {0, 0.5f, -1}, {1, 1, 1}, true));
  auto& robot = Logged(Box("robot", {0, 0.5f, 0}));
  run.Step(2);
  EXPECT_TRUE(Take().empty());

  robot.SetPosition({0, 0.5f, -0.5f});
  run.Step(1);
  Log got = Take();
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (Log{"cup>robot", "robot>cup"}));
  run.Step(30);
  EXPECT_TRUE(Take().empty()) << "staying inside is one contact";

  robot.SetPosition({0, 0.5f, 2});
  run.Step(1);
  robot.SetPosition({0, 0.5f, -1});
  run.Step(1);
  EXPECT_EQ(Take().size(), 2u) << "separated and entered again";

  // Disabling the cup's collider ends the contact; enabling it again while inside begins one.
  ColliderOf(cup).SetEnabled(false);
  run.Step(3);
  EXPECT_TRUE(Take().empty());
  ColliderOf(cup).SetEnabled(true);
  run.Step(1);
  EXPECT_EQ(Take().size(), 2u);
}

TEST_F(Contacts, SolidsReportOnlyWhenOneHasARigidbody) {
  auto& a = Logged(Box("a", {0, 0, 0}));
  Logged(Box("b", {0.5f, 0, 0}));  // overlapping plain solids
  run.Step(2);
  EXPECT_TRUE(Take().empty());

  a.AddComponent<Rigidbody>().isKinematic = true;
  run.Step(1);
  EXPECT_EQ(Take().size(), 2u);
  run.Step(5);
  EXPECT_TRUE(Take().empty());
}

TEST_F(Contacts, ColliderFindsItsBodyAgainAfterReparentingOrRemoval) {
  auto& carrier = rt.CreateObject("carrier");
  carrier.AddComponent<Rigidbody>().isKinematic = true;
  auto& a = Logged(Box("a", {0, 0, 0}));
  Logged(Box("b", {0.5f, 0, 0}));
  run.Step(2);
  EXPECT_TRUE(Take().empty());

  a.SetParent(&carrier);  // now carried by a body
  run.Step(1);
  EXPECT_EQ(Take().size(), 2u);

  a.SetParent(nullptr);  // plain again: the contact ends unreported
  run.Step(1);
  a.SetParent(&carrier);
  run.Step(1);
  EXPECT_EQ(Take().size(), 2u) << "carried again: a new contact";

  rt.DestroyNow(*carrier.GetComponent<Rigidbody>());
  run.Step(1);
  auto& own = a.AddComponent<Rigidbody>();
  own.isKinematic = true;
  run.Step(1);
  EXPECT_EQ(Take().size(), 2u) << "its own body after the carrier's went";
}

TEST_F(Contacts, PartsOfOneObjectNeverTouchEachOther) {
  auto& robot = Logged(Box("robot", {0, 0, 0}));
  robot.AddComponent<Rigidbody>().isKinematic = true;
  robot.AddComponent<engine::BoxCollider>().isTrigger = true;  // a second box on the object
  auto& sensor = Logged(rt.CreateObject("sensor", &robot));
  sensor.AddComponent<engine::BoxCollider>().isTrigger = true;
  auto& foot = Logged(rt.CreateObject("foot", &sensor));
  foot.AddComponent<engine::BoxCollider>();
  run.Step(3);
  EXPECT_TRUE(Take().empty());
}

TEST_F(Contacts, FallingBodyTouchesTheFloorOnceAndKeepsResting) {
  Logged(Box("floor", {0, -0.5f, 0}, {5, 1, 5}));
  Logged(Box("sensor", {0, 1.5f, 0}, {1, 1, 1}, true));
  auto& crate = Logged(Box("crate", {0, 4, 0}));
  crate.AddComponent<Rigidbody>();
  run.RunSeconds(3);
  EXPECT_EQ(crate.position().y, 0.5f) << "fell through the trigger onto the floor";
  Log got = Take();
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (Log{"crate>floor", "crate>sensor", "floor>crate", "sensor>crate"}));
  run.Step(60);
  EXPECT_TRUE(Take().empty());
}

TEST_F(Contacts, OnlyEnabledComponentsOfActiveObjectsHearTheContact) {
  auto& robot = Logged(Logged(Box("robot", {5, 0, 0})));
  auto& muted = robot.AddComponent<ContactLog>();
  muted.log = &log;
  muted.SetEnabled(false);
  Box("cup", {0, 0, 0}, {1, 1, 1}, true);
  run.Step(1);
  robot.SetPosition({0, 0, 0});
  run.Step(1);
  EXPECT_EQ(Take(), (Log{"robot>cup", "robot>cup"}));
}

TEST_F(Contacts, HookMayDestroyTheOtherObject) {
  // Each side destroys the other as soon as it hears of the contact, before its logger hears of
  // it: whichever side hears first wins, and no later hook is handed the destroyed object.
  auto& a = Box("a", {5, 0, 0}, {1, 1, 1}, true);
  a.AddComponent<DestroyOther>();
  Logged(a);
  auto& b = Box("b", {0, 0, 0});
  b.AddComponent<DestroyOther>();
  Logged(b);
  engine::Ref<SceneObject> refA(a), refB(b);
  run.Step(1);
  a.SetPosition({0, 0, 0});
  run.Step(1);
  EXPECT_TRUE(Take().empty());
  EXPECT_NE(refA.alive(), refB.alive());
  EXPECT_EQ(world.colliderCount(), 1u);
  run.Step(2);
}

TEST_F(Contacts, ColliderCreatedByAHookReportsFromTheNextStep) {
  struct SpawnTrap : engine::Component {
    void OnContact(SceneObject& other) override {
      if (other.name != "robot") return;
      auto& trap = runtime().CreateObject("trap");
      trap.SetPosition(other.position());
      trap.AddComponent<engine::BoxCollider>().isTrigger = true;
    }
  };
  Box("cup", {0, 0, 0}, {1, 1, 1}, true).AddComponent<SpawnTrap>();
  auto& robot = Logged(Box("robot", {5, 0, 0}));
  run.Step(1);
  robot.SetPosition({0, 0, 0});
  run.Step(1);
  EXPECT_EQ(Take(), (Log{"robot>cup"}));
  run.Step(1);
  EXPECT_EQ(Take(), (Log{"robot>trap"}));
}

TEST_F(Contacts, SweepFindsPairsOnBothSidesOfZero) {
  // Triggers on a row along x, each overlapping only its neighbours, created out of order and
  // straddling 0 (negative, -0, positive x): a sweep that sorts x wrongly misses pairs.
  const float xs[] = {0.6f, -1.8f, -0.0f, 1.2f, -0.6f, -1.2f, 0.0f, 1.8f};
  for (int i = 0; i < 8; ++i)
    Logged(Box("t" + std::to_string(i), {xs[i], 0, 0}, {1, 1, 1}, true));
  run.Step(1);
  Log got = Take();
  // Neighbours 0.6 apart overlap, 1.2 apart do not; the two at 0 overlap each other.
  // Pairs: (-1.8,-1.2) (-1.2,-0.6) (-0.6,-0) (-0.6,0) (-0,0) (-0,0.6) (0,0.6) (0.6,1.2) (1.2,1.8).
  EXPECT_EQ(got.size(), 2u * 9u);
  std::sort(got.begin(), got.end());
  EXPECT_TRUE(std::binary_search(got.begin(), got.end(), std::string("t1>t5")));
  EXPECT_TRUE(std::binary_search(got.begin(), got.end(), std::string("t2>t6")));
  EXPECT_TRUE(std::binary_search(got.begin(), got.end(), std::string("t7>t3")));
  EXPECT_FALSE(std::binary_search(got.begin(), got.end(), std::string("t4>t0")));
}
