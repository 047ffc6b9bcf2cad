/*
 * Counts heap calls by standing in front of both the C++ operators and the C allocation functions,
 * then forwarding to glibc. A C++ allocation bumps the process-wide counter and calls malloc,
 * which bumps the calling thread's own counter and, while that thread is tracing, files its call
 * stack in a fixed table. The table is later read out through Detail::Sites.
 */
#include "bench/support/AllocCounter.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <execinfo.h>
#include <new>

extern "C" {
// glibc's own entry points; calling malloc from inside its replacement would recurse without end.
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
}

namespace {
std::atomic<std::uint64_t> g_allocations{0};
thread_local std::uint64_t t_heapCalls = 0;
thread_local bool t_tracing = false;
// Set while Record runs, so a heap call made by backtrace itself is counted but not recorded
// again.
thread_local bool t_inTrace = false;

using Bench::Detail::kDepth;
using Bench::Detail::Site;
constexpr int kSites = 512;
Site g_sites[kSites]; // fixed storage: recording must not allocate
int g_siteCount = 0;
std::uint64_t g_untracked = 0;

void Record() {
    if (!t_tracing || t_inTrace)
        return;
    t_inTrace = true;
    void* frames[kDepth];
    const int depth = backtrace(frames, kDepth);
    int i = 0;
    // Two calls share a site only if depth and every captured return address match; the depth test
    // comes first, so memcmp compares only filled entries.
    for (; i < g_siteCount; ++i)
        if (g_sites[i].depth == depth && std::memcmp(g_sites[i].frames, frames, sizeof(void*) * depth) == 0)
            break;
    if (i < g_siteCount) {
        ++g_sites[i].count;
    } else if (g_siteCount < kSites) {
        Site& s = g_sites[g_siteCount++];
        std::memcpy(s.frames, frames, sizeof(void*) * depth);
        s.depth = depth;
        s.count = 1;
    } else {
        // With all 512 slots taken, a new stack is only tallied here, while known ones keep
        // counting.
        ++g_untracked;
    }
    t_inTrace = false;
}

inline void Counted() {
    ++t_heapCalls;
    Record();
}
} // namespace

extern "C" {
void* malloc(std::size_t size) {
    Counted();
    return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) {
    Counted();
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) {
    Counted();
    return __libc_realloc(p, size);
}
}

std::uint64_t Bench::AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}

std::uint64_t Bench::ThreadHeapCount() {
    return t_heapCalls;
}

bool Bench::AllocationTraceWanted() {
    return std::getenv("TOLVANE_ALLOC_TRACE") != nullptr;
}

const Site* Bench::Detail::Sites(int& count, std::uint64_t& untracked) {
    count = g_siteCount;
    untracked = g_untracked;
    return g_sites;
}

void Bench::TraceAllocations(bool on) {
    if (on) { // the first backtrace loads the unwinder, which allocates
        void* warm[2];
        backtrace(warm, 2);
    }
    // Set after the warm-up, so on the first switch-on the unwinder's loading isn't recorded as a
    // site.
    t_tracing = on;
}

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so zero bytes become one.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Forwarding leaves the counting to the single-object form, so an array counts once.
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
// The standard library's temporary buffers (std::stable_sort) use the nothrow forms; they must
// pair with the deletes above.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // Counted here because this form goes straight to malloc, bypassing the throwing operator;
    // failure returns null.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
