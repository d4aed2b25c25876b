/*
 * Drops, pushes and slides box-shaped bodies through stepped frames and compares where they end
 * and what velocity is left. Crate builds a unit box with a Rigidbody, so a crate resting on a
 * floor with its top at y = 0 has its centre at 0.5.
 */
#include <gtest/gtest.h>

#include <vector>

#include "physics_fixture.h"

using engine::Rigidbody;
using engine::SceneObject;
using engine::Vec3;

namespace {

struct Bodies : test::PhysicsTest {
  SceneObject& Crate(Vec3 position, Vec3 velocity = {}) {
    auto& o = Box("crate", position);
    o.AddComponent<Rigidbody>().velocity = velocity;
    return o;
  }
  static Rigidbody& BodyOf(SceneObject& o) { return *o.GetComponent<Rigidbody>(); }
};

}  // namespace

TEST_F(Bodies, FallsAndRestsOnTheFloorWithoutSinkingOrJitter) {
  Box("floor", {0, -0.5f, 0}, {5, 1, 5});  // top at y = 0
  auto& crate = Crate({0, 3, 0});
  run.Step(10);
  const float early = crate.position().y;
  EXPECT_LT(early, 3.0f);
  EXPECT_LT(BodyOf(crate).velocity.y, 0.0f);

  run.RunSeconds(2);
  EXPECT_NEAR(crate.position().y, 0.5f, 1e-5f);
  EXPECT_EQ(BodyOf(crate).velocity, Vec3{});
  const Vec3 rest = crate.position();
  // Compared exactly on each frame, so even a tiny sink or bounce fails.
  for (int i = 0; i < 120; ++i) {
    run.Step(1);
    ASSERT_EQ(crate.position(), rest) << "frame " << i;
  }
}

TEST_F(Bodies, GravityIsConfigurableAndCanBeSwitchedOff) {
  world.gravity = {0, -1, 0};
  auto& slow = Crate({0, 10, 0});
  auto& floating = Crate({5, 10, 0});
  BodyOf(floating).useGravity = false;
  // A kinematic body keeps its velocity of 3 but is not moved by it, nor by gravity.
  auto& held = Crate({10, 10, 0}, {3, 3, 3});
  BodyOf(held).isKinematic = true;
  run.RunSeconds(1);
  EXPECT_NEAR(slow.position().y, 9.5f, 0.02f);  // 1/2 g t^2 with g = 1
  EXPECT_EQ(floating.position(), Vec3(5, 10, 0));
  EXPECT_EQ(held.position(), Vec3(10, 10, 0));
  EXPECT_EQ(BodyOf(held).velocity, Vec3(3, 3, 3));
}

TEST_F(Bodies, HorizontalMoveIntoAWallStopsAtTheWall) {
  // A thin wall whose near face is at x = 2.5; the fast case would pass it within one frame.
  for (const float speed : {2.0f, 300.0f}) {
    SCOPED_TRACE(speed);
    auto& floor = Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    auto& wall = Box("wall", {2.55f, 1, 0}, {0.1f, 2, 4});
    auto& crate = Crate({0, 0.5f, 0}, {speed, 0, 0});
    run.RunSeconds(3);
    // The near face at 2.5 less the crate's half width of 0.5 gives 2.0.
    EXPECT_NEAR(crate.position().x, 2.0f, 1e-5f);
    EXPECT_NEAR(crate.position().y, 0.5f, 1e-5f) << "still on the floor";
    EXPECT_EQ(BodyOf(crate).velocity.x, 0.0f);
    // Both speeds share one world, so the first round's boxes must go before the second places its
    // own at the same spots.
    for (auto* o : {&floor, &wall, &crate}) rt.DestroyNow(*o);
  }
}

TEST_F(Bodies, SlidesAlongAWallItTouchesAndPassesThroughTriggers) {
  Box("floor", {0, -0.5f, 0}, {20, 1, 20});
  Box("wall", {1, 0.5f, 0}, {1, 1, 20});         // face at x = 0.5, touching the crate
  Box("zone", {0, 0.5f, 3}, {1, 1, 1}, true);    // a trigger in its way
  auto& crate = Crate({0, 0.5f, 0}, {0, 0, 2});
  run.RunSeconds(2);
  // 2 units per second for 2 seconds: neither the touched wall nor the trigger slows the crate.
  EXPECT_NEAR(crate.position().z, 4.0f, 0.05f);
  EXPECT_EQ(crate.position().x, 0.0f);
}
