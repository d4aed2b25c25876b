/*
 * Checks which colliders and bodies the physics world counts as objects are switched off, copied,
 * destroyed or given a layer outside the mask. The counts are read straight after each change,
 * before any frame runs.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "physics_fixture.h"

using engine::BoxCollider;
using engine::Rigidbody;

using Registration = test::PhysicsTest;

TEST_F(Registration, WorldKnowsActiveEnabledCollidersAndBodiesOnly) {
  auto& a = Box("a", {0, 0, 0});
  a.AddComponent<Rigidbody>();
  auto& b = Box("b", {3, 0, 0});
  EXPECT_EQ(world.colliderCount(), 2u);
  EXPECT_EQ(world.bodyCount(), 1u);

  a.SetActive(false);
  EXPECT_EQ(world.colliderCount(), 1u);
  EXPECT_EQ(world.bodyCount(), 0u);
  a.SetActive(true);
  // Only b's collider goes; a is active again, so one collider remains.
  ColliderOf(b).SetEnabled(false);
  EXPECT_EQ(world.colliderCount(), 1u);
  EXPECT_FALSE(ColliderOf(b).registered());

  rt.DestroyNow(a);
  EXPECT_EQ(world.colliderCount(), 0u);
  EXPECT_EQ(world.bodyCount(), 0u);
  run.Step(1);  // the world holds nothing that dangles
}

TEST_F(Registration, InstantiatedCopyKeepsValuesAndRegistersOnItsOwn) {
  auto& source = Box("cup", {0, 0, 0}, {0.5f, 2, 0.5f}, true);
  auto& copy = rt.Instantiate(source);
  copy.SetPosition({4, 0, 0});
  const BoxCollider& c = ColliderOf(copy);
  EXPECT_TRUE(c.isTrigger);
  EXPECT_EQ(c.size, engine::Vec3(0.5f, 2, 0.5f));
  EXPECT_EQ(world.colliderCount(), 2u);
  // The copy must not depend on the source's registration, so the source goes before the ray at x
  // = 4 is cast.
  rt.DestroyNow(source);
  EXPECT_TRUE(c.registered());
  const auto hit = world.Raycast({4, 5, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &copy);
}

TEST_F(Registration, LayerOutsideTheMaskRangeIsReportedAndNeverHit) {
  engine::ScopedLogCapture capture;
  auto& o = rt.CreateObject("odd");
  // Set before the collider is added, since the error is expected as soon as that happens.
  o.layer = 40;
  o.AddComponent<BoxCollider>();
  ASSERT_EQ(capture.Errors().size(), 1u);
  EXPECT_NE(capture.Errors()[0].find("layer 40"), std::string::npos) << capture.Errors()[0];
  EXPECT_FALSE(world.Raycast({0, 5, 0}, {0, -1, 0}, 10, engine::kAllLayers));
}
