#pragma once
// Counts heap allocations: linking this replaces the global operator new of the executable
// (tests that prove a steady frame allocates nothing, and the benchmarks).
#include <cstdint>

namespace test {
std::uint64_t AllocationCount();
}  // namespace test
