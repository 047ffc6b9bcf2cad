#pragma once
// The GPU copy of one Texture2D (internal to the render module).

#include "engine/render/Texture2D.h"

#include <SDL.h>

#include <cstdint>
#include <memory>

namespace Engine {

struct GpuTexture {
    SDL_Texture* texture = nullptr;
    std::weak_ptr<int> context; // the SDL_Renderer that made it; its textures die with it
    const int* contextId = nullptr;
    std::uint64_t version = 0;
    FilterMode filter = FilterMode::Bilinear;
    bool failed = false;

    GpuTexture() = default;
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;
    ~GpuTexture() {
        if (texture && !context.expired())
            SDL_DestroyTexture(texture);
    }
};

} // namespace Engine
