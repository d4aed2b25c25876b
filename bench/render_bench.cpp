// A rendered level frame on the desktop (under Xvfb with Mesa's software GL in CI), split into the
// game's logic and the drawing, each as a share of the 16.7 ms a 60 Hz frame may take, in a
// 1280 × 720 window.
// Goals: logic under 3 %, logic and drawing together under 25 %.
#include <benchmark/benchmark.h>

#include <chrono>

#include "allocation_counter.h"
#include "content/game_scenes.h"
#include "engine/input/input.h"
#include "engine/services/in_memory_services.h"
#include "gl_window.h"
#include "platform/headless/headless_runner.h"
#include "render/gl.h"

namespace {

constexpr double kBudgetSeconds = 1.0 / 60.0;
using Clock = std::chrono::steady_clock;

enum class Part { Logic, Drawing, Both };

void LevelFrame(benchmark::State& state, Part part) {
  test::GlWindow* gl = test::GlWindow::Get();
  if (!gl) {
    state.SkipWithError(("no display: " + test::GlWindow::error()).c_str());
    return;
  }
  // A shipped level of the first map with the whole palette, as the child sees it while editing.
  engine::InMemoryServices services;
  engine::Runtime runtime;
  const int w = gl->window().pixelWidth(), h = gl->window().pixelHeight();
  engine::Input::Of(runtime).SetScreen(w, h, 96);
  content::RegisterGameScenes(runtime, content::BuiltInContent());
  runtime.LoadSceneNow("Level08");
  platform::HeadlessRunner run(runtime);
  for (int i = 0; i < 90; ++i) {  // past the fader, the meshes uploaded
    run.Step(1);
    gl->renderer().Render(runtime, w, h);
  }
  glFinish();
  double seconds = 0;
  const std::uint64_t before = test::AllocationCount();
  for (auto _ : state) {
    const auto start = Clock::now();
    if (part != Part::Drawing) runtime.Frame(platform::HeadlessRunner::kStep);
    if (part != Part::Logic) {
      gl->renderer().Render(runtime, w, h);
      glFinish();  // the drawing is done, not merely queued
    }
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(test::AllocationCount() - before) / iterations;
  state.counters["budget_percent"] = 100.0 * seconds / iterations / kBudgetSeconds;
  const auto& stats = gl->renderer().stats();
  state.counters["meshes"] = stats.meshes;
  state.counters["ui_quads"] = stats.uiQuads;
  state.counters["ui_draw_calls"] = stats.uiDrawCalls;
}

void BM_LevelFrameLogic(benchmark::State& state) { LevelFrame(state, Part::Logic); }
void BM_LevelFrameDrawing(benchmark::State& state) { LevelFrame(state, Part::Drawing); }
void BM_LevelFrameWhole(benchmark::State& state) { LevelFrame(state, Part::Both); }

BENCHMARK(BM_LevelFrameLogic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrameDrawing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrameWhole)->Unit(benchmark::kMicrosecond);

}  // namespace
