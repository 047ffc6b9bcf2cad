#pragma once
// Draws DrawLists on an SDL_Renderer: batches become SDL_RenderGeometry calls, textures are uploaded
// lazily (GpuTextures), the vertex buffer is reused between frames. Owns the renderer.

#include "engine/render/DrawList.h"
#include "engine/render/GpuTextures.h"
#include "engine/render/RenderTarget.h"

#include <SDL.h>

#include <memory>
#include <vector>

namespace Engine {

class SdlCanvas {
public:
    explicit SdlCanvas(SDL_Renderer* renderer);
    ~SdlCanvas();
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    SDL_Renderer* Renderer() const { return m_renderer; }
    bool HasVsync() const { return m_vsync; }
    Int2 OutputSize() const;

    void Clear(const Rgba& color);
    void FillRect(const PixelRect& rect, const Rgba& color);
    void Draw(const DrawList& list, const PixelRect* clip, RenderStats& stats);
    void Present();
    std::unique_ptr<Texture2D> ReadPixels() const;

private:
    SDL_Renderer* m_renderer;
    std::shared_ptr<int> m_context; // alive while the renderer is; GPU textures check it
    GpuTextures m_textures;
    std::vector<SDL_Vertex> m_vertices;
    bool m_vsync = false;
};

} // namespace Engine
