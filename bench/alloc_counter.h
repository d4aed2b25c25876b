#pragma once
// Counts heap allocations in the benchmark executables (operator new is replaced there).
#include <cstdint>

namespace bench {
std::uint64_t AllocationCount();
}  // namespace bench
