#include "engine/render/Display.h"

#include "engine/render/HeadlessTarget.h"
#include "engine/render/Window.h"

namespace Engine {

std::unique_ptr<RenderTarget> OpenDisplay(const DisplayOptions& options) {
    if (options.headless)
        return std::make_unique<HeadlessTarget>(options.width, options.height);
    WindowOptions w;
    w.title = options.title;
    w.width = options.width;
    w.height = options.height;
    w.fullscreen = options.fullscreen;
    w.vsync = options.vsync;
    return std::make_unique<Window>(w);
}

} // namespace Engine
