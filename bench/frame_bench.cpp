// One frame over 1,000 objects that each do a little work in OnFrame.
#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "engine/core/runtime.h"
#include "platform/headless/headless_runner.h"

namespace {

struct Spinner : engine::Component {
  float degreesPerSecond = 90;
  float travelled = 0;
  void OnFrame() override {
    auto& o = object();
    const float step = degreesPerSecond * time().deltaTime;
    // The step is multiplied on the left, so it turns the object about its parent's up axis.
    // forward() is read after the turn, so the object follows a curve rather than a straight line.
    o.SetLocalRotation(engine::Quat::AngleAxis(step, engine::Vec3::Up()) * o.localRotation());
    o.SetLocalPosition(o.localPosition() + o.forward() * time().deltaTime);
    travelled += step;
  }
};

struct Pulse : engine::Component {
  int beats = 0;
  // Never finishes: once OnStart has started it, it sleeps and wakes again and again, so beats
  // counts quarter seconds of game time, not frames.
  engine::Routine Beat() {
    for (;;) {
      co_await engine::WaitSeconds{0.25f};
      ++beats;
    }
  }
  void OnStart() override { StartRoutine(Beat()); }
};

void BM_Frame1000Objects(benchmark::State& state) {
  // Argument 0 passes no value and argument 1 passes 7.
  engine::Runtime runtime(engine::RuntimeOptions{state.range(0) ? std::optional<std::uint32_t>(7)
                                                                : std::nullopt});
  auto& board = runtime.CreateObject("board");
  for (int i = 0; i < 1000; ++i) {
    auto& o = runtime.CreateObject("piece", &board);
    // Rows of 32: piece 999 lands at x 7, z 31.
    o.SetLocalPosition({static_cast<float>(i % 32), 0, static_cast<float>(i / 32)});
    o.AddComponent<Spinner>().degreesPerSecond = 10.0f + static_cast<float>(i % 7);
    // One piece in ten also runs a routine, 100 of the 1,000.
    if (i % 10 == 0) o.AddComponent<Pulse>();
  }
  platform::HeadlessRunner run(runtime);
  run.Step(30);  // starts done, routines running: steady state from here

  std::uint64_t frames = 0;
  const std::uint64_t before = test::AllocationCount();
  for (auto _ : state) {
    runtime.Frame(platform::HeadlessRunner::kStep);
    ++frames;
  }
  // Read into a local before state.counters is touched, since inserting a counter may itself
  // allocate.
  const std::uint64_t allocations = test::AllocationCount() - before;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
  state.counters["objects"] = 1000;
}
BENCHMARK(BM_Frame1000Objects)->ArgName("shuffled")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
