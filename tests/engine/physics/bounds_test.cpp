/*
 * Checks the axis-aligned box, first on its own and then as the world bounds a box collider
 * derives from its transform. The collider's bounds are read straight after each change, with no
 * physics step between.
 */
#include "engine/physics/bounds.h"

#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"

using engine::Bounds;
using engine::Vec3;

TEST(Bounds, ContainsAndIntersectsCountTheFaces) {
  const Bounds box = Bounds::FromMinMax({0, 0, 0}, {1, 2, 1});
  EXPECT_EQ(box.center, Vec3(0.5f, 1, 0.5f));
  EXPECT_EQ(box.extents, Vec3(0.5f, 1, 0.5f));
  EXPECT_TRUE(box.Contains({0.5f, 1, 0.5f}));
  EXPECT_TRUE(box.Contains({1, 2, 1}));
  EXPECT_FALSE(box.Contains({1.01f, 1, 0.5f}));

  EXPECT_TRUE(box.Intersects(Bounds::FromMinMax({1, 0, 0}, {2, 1, 1}))) << "sharing a face";
  EXPECT_TRUE(box.Intersects(Bounds::FromMinMax({0.2f, 0.2f, 0.2f}, {0.3f, 0.3f, 0.3f})));
  EXPECT_FALSE(box.Intersects(Bounds::FromMinMax({1.1f, 0, 0}, {2, 1, 1})));
  // Overlapping in x and y is not enough: z runs 0 to 1 here and 2 to 3 there.
  EXPECT_FALSE(box.Intersects(Bounds::FromMinMax({0, 0, 2}, {1, 1, 3})));
}

using ColliderBounds = test::PhysicsTest;

TEST_F(ColliderBounds, FollowParentScaleRotationAndCentre) {
  auto& parent = rt.CreateObject("parent");
  parent.SetPosition({10, 0, 0});
  parent.SetLocalScale({2, 2, 2});
  auto& child = rt.CreateObject("child", &parent);
  child.SetLocalPosition({1, 0, 0});
  child.SetLocalEulerAngles({0, 90, 0});
  auto& c = child.AddComponent<engine::BoxCollider>();
  c.center = {0, 0.5f, 0};
  c.size = {1, 2, 3};

  // Scaled by 2 and turned a quarter about y: the long side now runs along x.
  const Bounds b = c.bounds();
  // The child sits at x = 10 + 2 * 1 = 12 and the centre offset 0.5 doubles to y = 1. The size {1,
  // 2, 3} doubles to {2, 4, 6}, half of it is {1, 2, 3}, and the quarter turn swaps x and z.
  EXPECT_TRUE(engine::ApproxEqual(b.center, {12, 1, 0})) << b.center.x << "," << b.center.y;
  EXPECT_TRUE(engine::ApproxEqual(b.extents, {3, 2, 1}));

  // Turned 45 degrees: the axis-aligned box around the turned one.
  child.SetLocalEulerAngles({0, 45, 0});
  c.size = {1, 1, 1};
  const float half = std::sqrt(2.0f);  // half diagonal of a 2x2 square
  EXPECT_TRUE(engine::ApproxEqual(c.bounds().extents, {half, 1, half}));
}
