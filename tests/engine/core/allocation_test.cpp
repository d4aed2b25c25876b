// A steady frame of the core allocates nothing: shuffled OnFrame order, routines in every kind
// of wait, a notification raised every frame, and a panel shown and hidden. The executable links
// the allocation counter. (Awaiting a nested routine makes its coroutine frame, so steady
// per-frame work keeps to the plain waits.)
#include <gtest/gtest.h>

#include "allocation_counter.h"
#include "engine/core/notification.h"
#include "platform/headless/headless_runner.h"

namespace {

engine::Notification g_tick;

struct Busy : engine::Component {
  bool flip = false;
  int heard = 0;
  engine::NotificationToken token = 0;
  void OnActivate() override { token = g_tick.Add([this] { ++heard; }); }
  void OnDeactivate() override { g_tick.Remove(token); }
  void OnFrame() override {
    flip = !flip;
    g_tick.Raise();
  }
};

struct Waiter : Busy {
  int laps = 0;
  void OnStart() override { StartRoutine(Loop()); }
  engine::Routine Loop() {
    for (;;) {
      co_await engine::WaitSeconds{0.05f};
      co_await engine::WaitSecondsUnscaled{0.02f};
      co_await engine::WaitFrame{};
      co_await engine::WaitEndOfFrame{};
      co_await engine::WaitUntil{[this] { return flip; }};
      ++laps;
    }
  }
};

}  // namespace

TEST(Allocation, SteadyFramesAllocateNothing) {
  engine::Runtime rt(engine::RuntimeOptions{11u});
  platform::HeadlessRunner run(rt);
  rt.SetTimeScale(1.5f);
  Waiter* waiter = nullptr;
  for (int i = 0; i < 16; ++i) waiter = &rt.CreateObject("worker").AddComponent<Waiter>();
  auto& panel = rt.CreateObject("panel");
  for (int i = 0; i < 8; ++i) rt.CreateObject("slot", &panel).AddComponent<Busy>();
  run.Step(60);  // started, lists at their working size

  const std::uint64_t before = test::AllocationCount();
  for (int frame = 0; frame < 240; ++frame) {
    if (frame % 20 == 0) panel.SetActive(!panel.activeSelf());
    run.Step(1);
  }
  EXPECT_EQ(test::AllocationCount() - before, 0u);
  EXPECT_GT(waiter->laps, 10);
}
