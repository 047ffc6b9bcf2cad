#pragma once
// The renderer's GPU copies of Texture2Ds: made on first use, refreshed after Texture2D::Apply,
// released with the texture (or with the SDL_Renderer, whichever goes first).

#include <SDL.h>

#include <memory>

namespace Engine {

class Texture2D;

class GpuTextures {
public:
    GpuTextures(SDL_Renderer* renderer, std::shared_ptr<int> context)
        : m_renderer(renderer), m_context(std::move(context)) {}
    // The SDL texture for `texture`, uploaded if its pixels changed; null on failure (logged once).
    SDL_Texture* Get(const Texture2D& texture);

private:
    SDL_Renderer* m_renderer;
    std::shared_ptr<int> m_context;
};

} // namespace Engine
