/*
 * Opens a window or a headless target and routes the fullscreen switch to match. SetFullscreen and
 * IsFullscreen look for an open window on each call and otherwise use one remembered flag, which
 * OpenDisplay sets from the options of a headless run.
 */
#include "engine/render/Display.h"

#include "engine/render/HeadlessTarget.h"
#include "engine/render/Window.h"

namespace Engine {

namespace {
bool g_headlessFullscreen = false;
}

std::unique_ptr<RenderTarget> OpenDisplay(const DisplayOptions& options) {
    if (options.headless) {
        g_headlessFullscreen = options.fullscreen;
        // Both sizes must be positive or neither is used: 800 x 0 gives 540 x 960.
        const bool sized = options.width > 0 && options.height > 0;
        return std::make_unique<HeadlessTarget>(sized ? options.width : 540, sized ? options.height : 960);
    }
    WindowOptions w;
    w.title = options.title;
    w.width = options.width;
    w.height = options.height;
    w.fullscreen = options.fullscreen;
    w.vsync = options.vsync;
    return std::make_unique<Window>(w);
}

} // namespace Engine

namespace Engine {

void SetFullscreen(bool on) {
    if (Window* window = Window::Open())
        window->SetFullscreen(on);
    else
        g_headlessFullscreen = on;
}

bool IsFullscreen() {
    if (Window* window = Window::Open())
        return window->Fullscreen();
    return g_headlessFullscreen;
}

} // namespace Engine
