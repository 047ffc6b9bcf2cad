/*
 * Prints a message and aborts when a Handle without a live target is dereferenced.
 */
#include "engine/core/Object.h"

#include <cstdio>
#include <cstdlib>

namespace Engine {

void HandleDereferenceFailed() {
    std::fputs("Engine: dereferenced a null or destroyed handle\n", stderr);
    std::abort();
}

} // namespace Engine
