/*
 * Tests the ray and flat circle queries of the physics world against small scenes whose face
 * positions give the expected distances. SetUp lays boxes along -z and along +x, with the robot's
 * centre as the usual origin. NameHit turns a query into the name of the object hit, so a miss and
 * a wrong hit fail the same comparison. No frame is stepped here: moves, disabling and layer
 * changes must show in the very next query.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics_fixture.h"

using engine::BoxCollider;
using engine::LayerMask;
using engine::PhysicsWorld;
using engine::TriggerQuery;
using engine::Vec3;

namespace {

// A robot on a row of floor tiles, a treasure (a trigger) one tile ahead and a wall further on;
// to the robot's right an object on the ignore-raycast layer and one on layer 5 behind it.
struct Raycasts : test::PhysicsTest {
  const Vec3 eye{0, 0.5f, 0};  // the robot's centre

  void SetUp() override {
    Box("robot", {0, 0.5f, 0}, {0.6f, 1, 0.6f});
    // Tops lie at y = 0 and the row spans z from 0.5 down to -2.5.
    for (int i = 0; i < 3; ++i) Box("tile" + std::to_string(i), {0, -0.5f, -float(i)});
    Box("treasure", {0, 0.5f, -1}, {0.8f, 0.8f, 0.8f}, true);
    Box("wall", {0, 0.5f, -3});
    Box("ghost", {2, 0.5f, 0}).layer = engine::kIgnoreRaycastLayer;
    Box("post", {4, 0.5f, 0}).layer = 5;
  }

  // Returns an empty string on a miss and leaves *distance untouched then, so the caller's
  // starting value survives.
  std::string NameHit(Vec3 origin, Vec3 dir, float maxDistance = PhysicsWorld::kUnlimited,
                      LayerMask mask = engine::kDefaultLayers,
                      TriggerQuery triggers = TriggerQuery::Hit, float* distance = nullptr) {
    const auto hit = world.Raycast(origin, dir, maxDistance, mask, triggers);
    if (hit && distance) *distance = hit->distance;
    return hit ? hit->object->name : "";
  }
};

}  // namespace

TEST_F(Raycasts, NearestHitWithinDistanceMaskAndTriggerChoice) {
  struct Case {
    const char* what;
    Vec3 direction;
    float maxDistance;
    LayerMask mask;
    TriggerQuery triggers;
    const char* expected;
    float distance;
  };
  const float inf = PhysicsWorld::kUnlimited;
  const auto all = engine::kAllLayers, def = engine::kDefaultLayers;
  const auto hit = TriggerQuery::Hit;
  // Distances run from the eye to the near face: treasure -1 + 0.4 = -0.6 gives 0.6, wall -3 + 0.5
  // = -2.5 gives 2.5, post 4 - 0.5 = 3.5, ghost 2 - 0.5 = 1.5. The eye lies inside the robot's
  // box, which is why no case expects the robot.
  const Case cases[] = {
      {"one tile ahead finds the treasure", {0, 0, -1}, 1, def, hit, "treasure", 0.6f},
      {"direction need not be a unit vector", {0, 0, -5}, 1, def, hit, "treasure", 0.6f},
      {"too short to reach it", {0, 0, -1}, 0.5f, def, hit, "", 0},
      {"triggers left out: the wall", {0, 0, -1}, inf, def, TriggerQuery::Ignore, "wall", 2.5f},
      {"ground below, the robot's own box is skipped", {0, -1, 0}, 0.6f, def, hit, "tile0", 0.5f},
      {"maximum distance is inclusive", {0, -1, 0}, 0.5f, def, hit, "tile0", 0.5f},
      {"default mask skips the ignore layer", {1, 0, 0}, inf, def, hit, "post", 3.5f},
      {"all layers", {1, 0, 0}, inf, all, hit, "ghost", 1.5f},
      {"only layer 5", {1, 0, 0}, inf, LayerMask::Of(5), hit, "post", 3.5f},
      {"a layer with nothing on it", {1, 0, 0}, inf, LayerMask::Of(7), hit, "", 0},
      {"nothing above", {0, 1, 0}, inf, all, hit, "", 0},
      {"zero direction", {0, 0, 0}, inf, all, hit, "", 0},
  };
  for (const Case& c : cases) {
    float distance = -1;
    EXPECT_EQ(NameHit(eye, c.direction, c.maxDistance, c.mask, c.triggers, &distance), c.expected)
        << c.what;
    if (*c.expected) {
      EXPECT_NEAR(distance, c.distance, 1e-5f) << c.what;
    }
  }
}

TEST_F(Raycasts, HitReportsColliderPointAndFace) {
  const auto hit = world.Raycast(eye, {0, 0, -1}, 1);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, rt.FindObject("treasure")->GetComponent<BoxCollider>());
  // The eye moved 0.6 along -z; the normal points back along +z, against the ray.
  EXPECT_TRUE(engine::ApproxEqual(hit->point, {0, 0.5f, -0.6f}));
  EXPECT_EQ(hit->normal, Vec3(0, 0, 1));
}

TEST_F(Raycasts, DisabledCollidersAndInactiveObjectsAreNotHit) {
  auto& treasure = *rt.FindObject("treasure");
  auto& wall = *rt.FindObject("wall");
  // Taken out in two ways, first by the collider alone, then by deactivating the whole object.
  ColliderOf(treasure).SetEnabled(false);
  EXPECT_EQ(NameHit(eye, {0, 0, -1}), "wall");
  wall.SetActive(false);
  EXPECT_EQ(NameHit(eye, {0, 0, -1}), "");

  ColliderOf(treasure).SetEnabled(true);
  wall.SetActive(true);
  EXPECT_EQ(NameHit(eye, {0, 0, -1}), "treasure");
}

// The grazing ray runs at y = 0 from z = 0.6 to -1.6, so it ends before the wall's face at -2.5.
TEST_F(Raycasts, OriginInsideOrOnAFaceLeavingIsSkippedOnAFaceEnteringHits) {
  // From the robot's underside straight down: its own box is left behind, the tile's top face
  // is entered at once.
  float distance = -1;
  EXPECT_EQ(NameHit({0, 0, 0}, {0, -1, 0}, 0.1f, engine::kDefaultLayers, TriggerQuery::Hit,
                    &distance),
            "tile0");
  EXPECT_EQ(distance, 0);
  // Inside a tile looking down: that tile is skipped and nothing lies below.
  EXPECT_EQ(NameHit({0, -0.5f, 0}, {0, -1, 0}), "");
  // A ray along the top faces of the tiles grazes them and hits none.
  EXPECT_EQ(NameHit({0, 0, 0.6f}, {0, 0, -1}, 2.2f, engine::kDefaultLayers,
                    TriggerQuery::Ignore),
            "");
}

TEST_F(Raycasts, WalkingOffTheEdgeLosesTheGround) {
  auto& robot = *rt.FindObject("robot");
  // The tile row ends at z = 0.5, so z = 1 stands over nothing; the 0.6 ray from y = 0.5 reaches
  // just 0.1 below the tile tops.
  const std::pair<float, bool> steps[] = {{0.0f, true}, {-2.0f, true}, {1.0f, false}};
  for (const auto& [z, grounded] : steps) {
    robot.SetPosition({0, 0.5f, z});
    EXPECT_EQ(world.Raycast(robot.position(), {0, -1, 0}, 0.6f).has_value(), grounded) << z;
  }
}

TEST_F(Raycasts, RaycastAllReturnsEveryHitNearestFirst) {
  std::vector<engine::RaycastHit> hits;
  ASSERT_EQ(world.RaycastAll(hits, eye, {0, 0, -1}), 2u);
  EXPECT_EQ(hits[0].object->name, "treasure");
  EXPECT_EQ(hits[1].object->name, "wall");
  // A limit of 1 keeps the treasure at 0.6 and drops the wall at 2.5.
  EXPECT_EQ(world.RaycastAll(hits, eye, {0, 0, -1}, 1), 1u) << "the vector is refilled";
  EXPECT_EQ(world.RaycastAll(hits, eye, {0, 1, 0}), 0u);
}

namespace {
using FlatOverlap = test::PhysicsTest;
// Left spans x 50 to 150, so radius 0.5 around 150.4 reaches 149.9 and touches it, while around
// 150.6 it stops at 150.1. From 200 both boxes are 50 away. The inactive box covers 150.4 yet must
// not be found.
TEST_F(FlatOverlap, TheFlatOverlapFindsBoxesWithinTheRadiusOfAPointWhateverTheirDepth) {
  Box("left", {100, 100, 40}, {100, 100, 1});
  Box("right", {300, 100, -5}, {100, 100, 1});
  auto& off = Box("off", {150.2f, 100, 0}, {100, 100, 1});
  off.SetActive(false);
  std::vector<engine::BoxCollider*> hits;
  EXPECT_EQ(world.OverlapCircle2D(hits, {150.4f, 100}, 0.5f), 1u) << "0.4 past the left box's edge";
  EXPECT_EQ(hits[0]->object().name, "left");
  EXPECT_EQ(world.OverlapCircle2D(hits, {150.6f, 100}, 0.5f), 0u);
  EXPECT_EQ(world.OverlapCircle2D(hits, {200, 100}, 60), 2u);
  // Either box may come first; whichever it is becomes the sole match on layer 5.
  hits[0]->object().layer = 5;
  EXPECT_EQ(world.OverlapCircle2D(hits, {200, 100}, 60, engine::LayerMask::Of(5)), 1u);
  EXPECT_EQ(engine::NameToLayer("UI"), 5);
  EXPECT_EQ(engine::NameToLayer("Nope"), -1);
}
}  // namespace
