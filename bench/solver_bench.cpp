// The solver's time per shipped level (the goal: the slowest under a second), and the rules
// model's speed on a whole run.
#include <benchmark/benchmark.h>

#include "content/game_scenes.h"
#include "solver/board.h"
#include "solver/model.h"
#include "solver/solver.h"

namespace {

void SolveLevel(benchmark::State& state, std::size_t index) {
  const content::LevelData& level = content::BuiltInContent().levels[index];
  const solver::Board board(level);
  solver::Solution solution;
  for (auto _ : state) {
    solution = solver::Solve(board);
    benchmark::DoNotOptimize(solution.found);
  }
  state.counters["main_tiles"] = solution.mainLength;
  state.counters["nodes"] = static_cast<double>(solution.nodes);
  if (!solution.found) state.SkipWithError("no winning program");
}

void ModelRun(benchmark::State& state) {
  // The self-calling function that spends the whole nested-read budget.
  const content::LevelData& level = content::BuiltInContent().levels[23];
  const solver::Board board(level);
  const solver::Program program = solver::ParseProgram("main: fn; fn: right do fn");
  for (auto _ : state) benchmark::DoNotOptimize(solver::RunProgram(board, program).result);
}
BENCHMARK(ModelRun);

// One benchmark per shipped level, named after its scene.
const bool kRegistered = [] {
  const auto& levels = content::BuiltInContent().levels;
  for (std::size_t i = 0; i < levels.size(); ++i)
    benchmark::RegisterBenchmark(("Solve/" + levels[i].scene).c_str(), SolveLevel, i)
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
