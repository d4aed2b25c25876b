// Runs the benchmarks and fails (exit code 1) when a counter named allocs_* is not zero, so that
// CTest guards the "a steady-state frame allocates nothing" rule. The display stays the library's
// own, so the standard flags (--benchmark_format=json, --benchmark_out, --benchmark_repetitions)
// work as everywhere; only per-run values are gated, never the mean/median/stddev/cv rows of
// repetitions (the cv of a counter that is always 0 is NaN).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

class AllocationGate : public benchmark::BenchmarkReporter {
 public:
  explicit AllocationGate(benchmark::BenchmarkReporter* display) : display_(display) {}
  bool failed = false;

  bool ReportContext(const Context& context) override { return display_->ReportContext(context); }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      for (const auto& [name, counter] : run.counters)
        if (name.rfind("allocs_", 0) == 0 && counter.value != 0) {
          std::fprintf(stderr, "%s: %s = %g, expected 0\n", run.benchmark_name().c_str(),
                       name.c_str(), static_cast<double>(counter.value));
          failed = true;
        }
    }
    display_->ReportRuns(runs);
  }
  void Finalize() override { display_->Finalize(); }

 private:
  std::unique_ptr<benchmark::BenchmarkReporter> display_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  AllocationGate gate(benchmark::CreateDefaultDisplayReporter());
  benchmark::RunSpecifiedBenchmarks(&gate);
  benchmark::Shutdown();
  return gate.failed ? 1 : 0;
}
