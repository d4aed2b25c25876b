// A shipped level's scene as the game builds it from its design file: a steady frame while the
// child looks at the board, building the scene, and a whole headless play with its solution.
#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "content/game_scenes.h"
#include "content/level_player.h"
#include "content/level_scene.h"
#include "engine/core/runtime.h"
#include "engine/services/in_memory_services.h"
#include "platform/headless/headless_runner.h"
#include "quiet_log.h"

namespace {

// The tenth level in list order; at() throws if there are fewer. It hands out a reference, so the
// built-in content has to outlive the benchmarks that hold it.
const content::LevelData& ShippedLevel() { return content::BuiltInContent().levels.at(9); }

void BM_ShippedLevelFrame(benchmark::State& state) {
  bench::QuietLog quiet;
  engine::InMemoryServices services;
  engine::Runtime runtime;
  const content::LevelData& level = ShippedLevel();
  // The builder captures level by reference and runs when the scene is loaded, not here, so level
  // must stay alive as long as the runtime may load the scene.
  runtime.RegisterScene(level.scene, [&](engine::Scene& s) { content::BuildLevelScene(s, level); });
  platform::HeadlessRunner run(runtime, level.scene);
  run.Step(60);  // the level has settled

  std::uint64_t frames = 0;
  const std::uint64_t before = test::AllocationCount();
  for (auto _ : state) {
    run.Step(1);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(test::AllocationCount() - before) / static_cast<double>(frames);
  // Read once after the loop, so it is the number of frame components at the end, not an average
  // over the frames.
  state.counters["objects_per_frame"] = static_cast<double>(runtime.frameComponentCount());
}
BENCHMARK(BM_ShippedLevelFrame)->Unit(benchmark::kMicrosecond);

void BM_BuildShippedLevelScene(benchmark::State& state) {
  bench::QuietLog quiet;
  engine::InMemoryServices services;
  engine::Runtime runtime;
  const content::LevelData& level = ShippedLevel();
  runtime.RegisterScene(level.scene, [&](engine::Scene& s) { content::BuildLevelScene(s, level); });
  // Registration is done once, outside the timed loop; each iteration loads the same scene again
  // into the same runtime.
  for (auto _ : state) runtime.LoadSceneNow(level.scene);
}
BENCHMARK(BM_BuildShippedLevelScene)->Unit(benchmark::kMicrosecond);

void BM_PlayShippedLevel(benchmark::State& state) {
  bench::QuietLog quiet;
  engine::InMemoryServices services;
  // Parsed once up front, so the timing covers playing the seven tiles and not reading their text.
  const content::ProgramText program = content::ParseProgram("main: right right do down down left do");
  double gameSeconds = 0;
  for (auto _ : state) {
    const content::PlayOutcome out = content::PlayLevel(content::BuiltInContent(), ShippedLevel(), program);
    gameSeconds += out.gameSeconds;
  }
  state.counters["game_s_per_run"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlayShippedLevel)->Unit(benchmark::kMillisecond);

}  // namespace
