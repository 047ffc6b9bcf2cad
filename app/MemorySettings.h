#pragma once
// Heap settings for the game process, set first thing in main: the game's working set is a few
// dozen large textures and many small objects, and glibc's defaults would keep far more resident.

namespace Tolvane {

// One malloc arena for every thread (the band threads and workers would each keep one of their
// own), and large blocks (128 KiB and up: textures, painters' canvases, the frame) always mapped
// on their own, so freeing one gives its pages back at once. glibc would otherwise raise that
// threshold after the first large free, and the start-up's big temporary canvases would then stay
// in the heap. A MALLOC_* environment variable still wins, for measuring.
void UseCompactHeap();

} // namespace Tolvane
