// A long session in little: every shipped level loaded, played with its solution and left, cycle
// after cycle; after a warm-up the heap in use and the resident memory must not grow.
//   ROBOT_SOAK_CYCLES sets the cycles (by default 200, or fewer under the sanitizers: see
//   CMakeLists.txt); scripts/soak.sh [cycles] runs as many as asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/services/in_memory_services.h"
#include "gate_support.h"
#include "memory_use.h"
#include "shipped_levels.h"

namespace gates {
namespace {

// Allocators keep a little slack (a grown free list, a page touched late): what a leak of one
// object per play would pass in a few cycles, and far less than one level's scene.
constexpr std::size_t kHeapSlack = 64 * 1024;
constexpr std::size_t kResidentSlack = 2 * 1024 * 1024;

std::string Kb(std::size_t bytes) { return std::to_string(bytes / 1024) + " KB"; }

TEST(SoakGate, HeapAndResidentMemoryStayFlatOverCyclesOfEveryLevel) {
  const long cycles = std::max(2L, EnvNumber("ROBOT_SOAK_CYCLES", ROBOT_SOAK_CYCLES_DEFAULT));
  const std::vector<SolvedLevel>& levels = ShippedLevelsWithSolutions();
  std::size_t heapAfterWarmUp = 0, residentAfterWarmUp = 0, heapPeak = 0, residentPeak = 0;
  int plays = 0, notWon = 0;

  for (long cycle = 0; cycle < cycles; ++cycle) {
    for (const SolvedLevel& level : levels) {
      engine::InMemoryServices services;
      const content::PlayOutcome outcome = PlaySolution(level, static_cast<std::uint32_t>(cycle + 1), nullptr);
      ++plays;
      if (outcome.result != content::PlayResult::Won) {
        ++notWon;
        ADD_FAILURE() << level.level->scene << " not won in cycle " << cycle << ": " << content::OutcomeJson(outcome);
      }
    }
    const std::size_t heap = HeapInUse();
    const std::size_t resident = ResidentBytes();
    if (cycle == 0) {  // the first cycle fills the caches and pools that then stay
      heapAfterWarmUp = heap;
      residentAfterWarmUp = resident;
    }
    heapPeak = std::max(heapPeak, heap);
    residentPeak = std::max(residentPeak, resident);
  }
  const std::size_t heapGrowth = heapPeak - heapAfterWarmUp;
  const std::size_t residentGrowth = residentPeak - residentAfterWarmUp;
  PrintFigure("soak: " + std::to_string(cycles) + " cycles of " + std::to_string(levels.size()) + " levels (" +
              std::to_string(plays) + " plays, " + std::to_string(notWon) + " not won); after the warm-up heap " +
              Kb(heapAfterWarmUp) + " grew " + std::to_string(heapGrowth) + " bytes, resident " +
              Kb(residentAfterWarmUp) + " grew " + Kb(residentGrowth));
  EXPECT_LE(heapGrowth, kHeapSlack);
#if !defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer holds freed memory in its quarantine, so resident memory grows by design
  // there; its heap count above and LeakSanitizer still judge the sanitizer build.
  EXPECT_LE(residentGrowth, kResidentSlack);
#endif
}

}  // namespace
}  // namespace gates
