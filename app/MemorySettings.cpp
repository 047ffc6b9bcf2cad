/*
 * Tunes glibc's malloc through two independent mallopt calls.
 */
#include "app/MemorySettings.h"

#include <cstdlib>
#include <malloc.h>

namespace Tolvane {

void UseCompactHeap() {
    constexpr int kMapAtBytes = 128 * 1024;
    // Only presence is tested, so even an empty variable skips the call.
    if (!std::getenv("MALLOC_ARENA_MAX"))
        mallopt(M_ARENA_MAX, 1);
    if (!std::getenv("MALLOC_MMAP_THRESHOLD_"))
        mallopt(M_MMAP_THRESHOLD, kMapAtBytes);
}

} // namespace Tolvane
