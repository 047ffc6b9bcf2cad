#pragma once
// Heap allocation counters for benchmarks: operator new is replaced in every benchmark binary, and
// malloc/calloc/realloc are wrapped so allocations inside C libraries (SDL, ICU, HarfBuzz) count too.

#include <cstdint>

namespace Bench {
// operator new calls on every thread since start.
std::uint64_t AllocationCount();
// malloc, calloc and realloc calls (operator new included) made by the calling thread.
std::uint64_t ThreadHeapCount();

// Allocation sites: while tracing is on for the calling thread, each heap call there records its
// call stack. PrintAllocationSites writes the most frequent stacks (symbolised with addr2line) to
// stderr. Only on when the environment sets TOLVANE_ALLOC_TRACE, so normal runs pay nothing.
bool AllocationTraceWanted();
void TraceAllocations(bool on);
void PrintAllocationSites(int maxStacks);

namespace Detail {
constexpr int kDepth = 28;
struct Site {
    void* frames[kDepth];
    int depth;
    std::uint64_t count;
};
const Site* Sites(int& count, std::uint64_t& untracked);
} // namespace Detail
} // namespace Bench
