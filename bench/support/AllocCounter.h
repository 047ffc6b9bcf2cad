#pragma once
// Heap allocation counter for benchmarks: operator new is replaced in every benchmark binary.

#include <cstdint>

namespace Bench {
std::uint64_t AllocationCount();
} // namespace Bench
