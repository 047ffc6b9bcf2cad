/*
 * Picks between an accelerated and a software SDL renderer for a window. A driver named in the
 * environment is tried first, then the automatic choice, and software is the last resort when
 * creation fails.
 */
#include "engine/render/RendererChoice.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace Engine {

namespace {

bool HasGpuRenderNode() {
    std::error_code ec;
    // With the error code, a directory that cannot be opened gives an empty loop instead of an
    // exception, and so false. The prefix test accepts renderD128 but not card0.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0)
            return true;
    return false;
}

int FindRenderDriver(const char* name) {
    const int n = SDL_GetNumRenderDrivers();
    for (int i = 0; i < n; ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0)
            return i;
    }
    // SDL_CreateRenderer takes -1 as "first driver that fits the flags", so the result can be
    // passed on unchecked.
    return -1;
}

SDL_Renderer* CreateSoftware(SDL_Window* window) {
    // The window surface is then a shared-memory X image, not an OpenGL texture.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    return SDL_CreateRenderer(window, FindRenderDriver("software"), SDL_RENDERER_SOFTWARE);
}

} // namespace

RendererKind ChooseRendererKind(bool dummyVideo) {
    if (dummyVideo)
        return RendererKind::Software; // the dummy driver has no OpenGL; asking would break the window
#if defined(__linux__)
    return HasGpuRenderNode() ? RendererKind::Accelerated : RendererKind::Software;
#else
    return RendererKind::Accelerated;
#endif
}

SDL_Renderer* CreateWindowRenderer(SDL_Window* window, bool dummyVideo, bool vsync) {
    const char* asked = std::getenv("SDL_RENDER_DRIVER");
    // The dummy video driver ignores the variable, and an empty value counts as unset. If the
    // requested driver cannot be created, control falls through to the automatic choice.
    if (!dummyVideo && asked && *asked) {
        if (std::strcmp(asked, "software") == 0)
            return CreateSoftware(window);
        if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, vsync ? SDL_RENDERER_PRESENTVSYNC : 0))
            return r;
    }
    if (ChooseRendererKind(dummyVideo) == RendererKind::Accelerated) {
        Uint32 flags = SDL_RENDERER_ACCELERATED;
        if (vsync)
            flags |= SDL_RENDERER_PRESENTVSYNC;
        if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags))
            return r;
    }
    return CreateSoftware(window);
}

} // namespace Engine
