#pragma once
// A render target without a display: frames are drawn on the CPU (SoftwareRasterizer) into an SDL
// surface in memory, so screenshots are exact and no SDL video initialisation is needed. A frame
// redraws only the tiles whose drawing changed since the last one (TileDigests); large jobs are
// drawn in bands on a few threads (BandedRasterizer). The pixels depend on neither.

#include "engine/render/BandedRasterizer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/TileDigests.h"

#include <deque>
#include <vector>

namespace Engine {

class HeadlessTarget : public RenderTarget {
public:
    // Sets Screen to the size; throws std::runtime_error when SDL cannot make the surface.
    explicit HeadlessTarget(int width = 540, int height = 960);
    ~HeadlessTarget() override;

    Int2 PixelSize() const override { return {m_surface->w, m_surface->h}; }
    bool Headless() const override { return true; }
    void Clear(const Rgba& color) override;
    void FillRect(const PixelRect& rect, const Rgba& color) override;
    void Draw(const DrawList& list, const PixelRect* clip, RenderStats& stats) override;
    void DrawFrame(const FrameDraw& frame, RenderStats& stats) override;
    void Present() override {}
    std::unique_ptr<Texture2D> ReadPixels() const override;

    // The pixel at (x, y) from the top-left corner; transparent black outside.
    Rgba PixelAt(int x, int y) const;

    // Scripted events, delivered in the next Input() step.
    void QueueEvent(const SDL_Event& event) { m_queued.push_back(event); }
    void Input() override;

    SDL_Surface* Surface() const { return m_surface; }
    // Pixels DrawFrame has drawn since the target was made (the rest was kept from the frame before).
    long long PixelsDrawn() const { return m_pixelsDrawn; }
    // Draw every frame whole instead of only its changed tiles (to compare the two).
    void SetRedrawWhole(bool whole) { m_redrawWhole = whole; }

private:
    SDL_Surface* m_surface = nullptr;
    PixelBuffer m_pixels;
    BandedRasterizer m_raster;
    // The last DrawFrame's tiles, while the pixels still are what it drew (other drawing voids them).
    TileDigests m_tiles, m_lastTiles;
    bool m_lastValid = false;
    bool m_redrawWhole = false;
    std::vector<PixelRect> m_changed;
    long long m_pixelsDrawn = 0;
    std::deque<SDL_Event> m_queued;
};

} // namespace Engine
