#pragma once
// Opens what the app draws into, from its options: a window, or a headless target of the same size
// when asked (or for tests and autoplay). Register the result with the runtime (it pumps events).

#include "engine/render/RenderTarget.h"

#include <memory>
#include <string>

namespace Engine {

struct DisplayOptions {
    // 0 x 0: a window fits the display it opens on (9:16, at most 90 % of the usable height); a
    // headless target is 540 x 960.
    int width = 0;
    int height = 0;
    bool fullscreen = false;
    bool headless = false;
    bool vsync = true;
    std::string title = "Tolvane";
};

// Throws std::runtime_error with a message naming the problem (no display, no renderer).
std::unique_ptr<RenderTarget> OpenDisplay(const DisplayOptions& options);

// The open window's fullscreen switch (for an options screen). Without a window (headless) the
// switch is only remembered, so the setting reads back as chosen.
void SetFullscreen(bool on);
bool IsFullscreen();

} // namespace Engine
