// The physics step of a steady frame allocates nothing. The executable links the allocation counter.
#include <gtest/gtest.h>

#include "allocation_counter.h"

#include "physics_fixture.h"

namespace {

struct Counter : engine::Component {
  int contacts = 0;
  void OnContact(engine::SceneObject&) override { ++contacts; }
};

}  // namespace

using Allocation = test::PhysicsTest;

TEST_F(Allocation, SteadyStepsAllocateNothing) {
  for (int x = 0; x < 8; ++x)
    for (int z = 0; z < 8; ++z) Box("tile", {float(x), -0.5f, float(z)});
  for (int i = 0; i < 4; ++i) Box("cup", {float(i * 2), 0.5f, 3}, {0.8f, 0.8f, 0.8f}, true);
  auto& crate = Box("crate", {1, 3, 1});
  crate.AddComponent<engine::Rigidbody>();
  auto& robot = Box("robot", {0, 0.5f, 3}, {0.6f, 1, 0.6f});
  auto& counter = robot.AddComponent<Counter>();
  platform::HeadlessRunner(rt).RunSeconds(2);  // settled: resting crate, robot inside a cup

  const std::uint64_t before = test::AllocationCount();
  for (int frame = 0; frame < 120; ++frame) {
    // The robot walks to the next cup and back, so contacts begin and end in these frames.
    robot.SetPosition({frame % 60 < 30 ? 0.0f : 2.0f, 0.5f, 3});
    rt.Frame(platform::HeadlessRunner::kStep);
    (void)world.Raycast(robot.position(), {0, -1, 0}, 0.6f);
  }
  EXPECT_EQ(test::AllocationCount() - before, 0u);
  EXPECT_GE(counter.contacts, 4);
}
