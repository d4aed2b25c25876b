// Runs the benchmarks and fails (exit code 1) when a counter named allocs_* is not zero, so that
// CTest guards the "a steady-state frame allocates nothing" rule.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

class AllocationGate : public benchmark::ConsoleReporter {
 public:
  bool failed = false;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      for (const auto& [name, counter] : run.counters)
        if (name.rfind("allocs_", 0) == 0 && counter.value != 0) {
          std::fprintf(stderr, "%s: %s = %g, expected 0\n", run.benchmark_name().c_str(),
                       name.c_str(), static_cast<double>(counter.value));
          failed = true;
        }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  AllocationGate reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.failed ? 1 : 0;
}
