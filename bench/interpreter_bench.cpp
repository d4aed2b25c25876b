// The interpreter: one state machine tick, GetNextInstruction over a long program, and a whole
// headless run of a ten-tile program.
#include <benchmark/benchmark.h>

#include <chrono>

#include "allocation_counter.h"
#include "interpreter/state_machine.h"
#include "level_fixture.h"
#include "quiet_log.h"

namespace {

using T = game::InstructionType;

struct CountingState : game::IState {
  int ticks = 0;
  void UpdateTick() override { ++ticks; }
  void OnEnter() override {}
  void OnExit() override {}
};
struct Waiting : CountingState {};
struct Walking : CountingState {};
struct Ending : CountingState {};

void BM_StateMachineTick(benchmark::State& state) {
  Waiting waiting;
  Walking walking;
  Ending ending;
  int frame = 0;
  game::StateMachine machine;
  // The conditions hold frame by reference, so they change only because the loops advance it.
  // Several can hold at once: frame 21 satisfies both this one and the one from walking to
  // waiting.
  machine.AddAnyTransition(walking, [&] { return frame % 7 == 0; });
  machine.AddTransition(walking, waiting, [&] { return frame % 3 == 0; });
  machine.AddTransition(waiting, ending, [&] { return frame % 11 == 0; });
  machine.AddAnyTransition(ending, [&] { return frame % 101 == 0; });
  machine.SetState(waiting);
  // Covers frames 0 to 99 and leaves frame at 100. The measured loop increments before it ticks,
  // so its first tick sees 101, where the condition for ending holds.
  for (int i = 0; i < 100; ++i, ++frame) machine.UpdateTick();

  std::uint64_t ticks = 0;
  const std::uint64_t before = test::AllocationCount();
  for (auto _ : state) {
    ++frame;
    machine.UpdateTick();
    ++ticks;
  }
  // The allocs_ prefix is what the gate in bench_main looks for; under a name without it, the
  // value would no longer fail the run.
  state.counters["allocs_per_tick"] =
      static_cast<double>(test::AllocationCount() - before) / static_cast<double>(ticks);
}
BENCHMARK(BM_StateMachineTick);

void BM_GetNextInstructionLongProgram(benchmark::State& state) {
  bench::QuietLog quiet;
  test::LevelSetup setup;
  setup.slotsPerPanel = 40;
  test::LevelFixture level(setup);
  level.function().object().SetActive(true);
  for (int i = 0; i < 4; ++i) level.Place(level.function(), i % 2 ? T::GoLeft : T::GoRight, i);
  level.ifPanel().object().SetActive(true);
  for (int i = 0; i < 3; ++i) level.Place(level.ifPanel(), T::GoDown, i);
  int pos = 0;
  for (int i = 0; i < 40; ++i) {
    // Each ten tiles hold one Function1 at index 3 and one If1 at index 7, so the 40 tiles are 4
    // calls, 4 ifs and 32 plain moves.
    const T t = i % 10 == 3 ? T::Function1 : (i % 10 == 7 ? T::If1 : T::GoUp);
    level.Place(level.program(), t, pos++);
  }
  game::LogicManager& logic = level.logic();
  logic.maxDeepOfGetInstrLevel = 1 << 30;
  auto walkWholeProgram = [&] {
    // Minus one stands before the first slot, and the cleared lists drop any nesting left over, so
    // each walk starts from the same point instead of where the last one ended.
    logic.currentExecutionPanelSlotNo = -1;
    logic.instructionTypeList.clear();
    logic.instructionTypePositionList.clear();
    int fetched = 0;
    while (logic.GetNextInstruction()) ++fetched;
    return fetched;
  };
  walkWholeProgram();  // the nesting stack reaches its size once

  std::uint64_t fetches = 0;
  const std::uint64_t before = test::AllocationCount();
  // The extra one is the last call, which finds nothing and ends the walk: a walk that fetches 10
  // instructions counts as 11 calls, in fetches_per_walk too.
  for (auto _ : state) fetches += static_cast<std::uint64_t>(walkWholeProgram()) + 1;
  state.counters["allocs_per_tick"] =
      static_cast<double>(test::AllocationCount() - before) / static_cast<double>(fetches);
  state.counters["fetches_per_walk"] = static_cast<double>(fetches) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GetNextInstructionLongProgram)->Unit(benchmark::kMicrosecond);

void BM_LevelFrameWhileEditing(benchmark::State& state) {
  bench::QuietLog quiet;
  test::LevelFixture level;
  level.Program({T::GoUp, T::Function1, T::Do});
  level.run().Step(30);  // the level has settled: the child looks at the board

  std::uint64_t frames = 0;
  const std::uint64_t before = test::AllocationCount();
  for (auto _ : state) {
    level.run().Step(1);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(test::AllocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_LevelFrameWhileEditing)->Unit(benchmark::kMicrosecond);

void BM_HeadlessRunTenTiles(benchmark::State& state) {
  bench::QuietLog quiet;
  double wallMs = 0, gameSeconds = 0;
  for (auto _ : state) {
    // Building the level and pressing play stay outside the benchmark's timer. The level is
    // destroyed at the end of the loop body, after timing has resumed, so its teardown counts in
    // the reported time but not in wallMs.
    state.PauseTiming();
    test::LevelSetup setup;
    setup.slotsPerPanel = 12;
    setup.treasures = {{1, 4}};
    test::LevelFixture level(setup);
    // Around the board and back to the treasure's row, then a Do facing it.
    level.Program({T::GoLeft, T::GoDown, T::GoRight, T::GoRight, T::GoUp, T::GoUp, T::GoLeft,
                   T::GoDown, T::GoDown, T::Do});
    level.PressPlay();
    // Taken after play is pressed, so only the game time that passes inside RunToEnd is added.
    const double startGame = level.runtime().time().time;
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    level.RunToEnd(60);
    const auto end = std::chrono::steady_clock::now();
    wallMs += std::chrono::duration<double, std::milli>(end - start).count();
    gameSeconds += level.runtime().time().time - startGame;
  }
  // A ratio of sums, so longer runs weigh more: 3 ms spent on 6 game seconds gives 0.5.
  state.counters["wall_ms_per_game_s"] = wallMs / gameSeconds;
  state.counters["game_s_per_run"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HeadlessRunTenTiles)->Unit(benchmark::kMillisecond);

}  // namespace
