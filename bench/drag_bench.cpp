// A frame while the child drags a tile across the program panel's slots: the gap under the
// finger moves from slot to slot. Such a frame allocates nothing.
#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "editor_ui.h"
#include "engine/input/input.h"
#include "quiet_log.h"

namespace {

using T = game::InstructionType;

void BM_DragTileAcrossProgramSlots(benchmark::State& state) {
  bench::QuietLog quiet;
  test::EditorUi ui;
  test::LevelFixture level(test::EditorSetup(ui));
  level.Program({T::GoUp, T::GoRight, T::GoDown});
  level.run().Step(30);
  engine::Input& input = engine::Input::Of(level.runtime());
  std::vector<engine::Vec2> stops;
  for (const auto& slot : level.program().slots) stops.push_back(test::CenterOf(slot->object()));
  const engine::Vec2 palette = test::CenterOf(level.palette().slots.at(0)->object());

  // Pick the first palette tile up and carry it once across every slot: the steady drag.
  const int finger = 77;
  input.FeedTouch(finger, engine::TouchPhase::Began, palette);
  level.run().RunSeconds(0.25f);
  for (int lap = 0; lap < 2; ++lap)
    for (engine::Vec2 at : stops) {
      input.FeedTouch(finger, engine::TouchPhase::Moved, at);
      level.run().Step(1);
    }

  std::uint64_t frames = 0;
  std::size_t next = 0;
  const std::uint64_t before = test::AllocationCount();
  for (auto _ : state) {
    input.FeedTouch(finger, engine::TouchPhase::Moved, stops[next]);
    next = (next + 1) % stops.size();
    level.run().Step(1);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(test::AllocationCount() - before) / static_cast<double>(frames);
  input.FeedTouch(finger, engine::TouchPhase::Ended, stops[next]);
  level.run().Step(1);
}
BENCHMARK(BM_DragTileAcrossProgramSlots)->Unit(benchmark::kMicrosecond);

}  // namespace
