#pragma once
// Opens what the app draws into, from its options: a window, or a headless target of the same size
// when asked (or for tests and autoplay). Register the result with the runtime (it pumps events).

#include "engine/render/RenderTarget.h"

#include <memory>
#include <string>

namespace Engine {

struct DisplayOptions {
    int width = 540; // portrait by default
    int height = 960;
    bool fullscreen = false;
    bool headless = false;
    bool vsync = true;
    std::string title = "Tolvane";
};

// Throws std::runtime_error with a message naming the problem (no display, no renderer).
std::unique_ptr<RenderTarget> OpenDisplay(const DisplayOptions& options);

} // namespace Engine
