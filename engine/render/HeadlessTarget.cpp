/*
 * Uses an in-memory SDL surface as the frame buffer and draws into it with the software
 * rasterizer. DrawFrame compares the frame's tiles with those of the previous one and repaints
 * just the changed rectangles, which works only while the surface still holds that previous frame.
 * Clear, FillRect and Draw break this condition, so they reset m_lastValid and the next DrawFrame
 * repaints everything.
 */
#include "engine/render/HeadlessTarget.h"

#include "engine/core/Screen.h"
#include "engine/render/ColorBytes.h"
#include "engine/render/Texture2D.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace Engine {

HeadlessTarget::HeadlessTarget(int width, int height) : m_raster(BandedRasterizer::DefaultBands(height)) {
    width = width > 0 ? width : 1;
    height = height > 0 ? height : 1;
    // Bytes R, G, B, A: the layout of Texture2D, so the rasterizer reads and writes one format.
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!m_surface)
        throw std::runtime_error("Cannot create a " + std::to_string(width) + " x " + std::to_string(height) +
                                 " headless render surface: " + SDL_GetError());
    // SDL gives the pitch in bytes while m_pixels counts 32-bit pixels: 2160 bytes make 540. The
    // view borrows the surface's memory and is valid until the destructor frees it.
    m_pixels = {static_cast<std::uint32_t*>(m_surface->pixels), width, height, m_surface->pitch / 4};
    Screen::SetSize(width, height);
}

HeadlessTarget::~HeadlessTarget() {
    SDL_FreeSurface(m_surface);
}

void HeadlessTarget::Clear(const Rgba& color) {
    m_lastValid = false;
    SoftwareRasterizer::Fill(m_pixels, {0, 0, m_pixels.width, m_pixels.height}, Rgba(Vec3(color), 1.0f));
}

void HeadlessTarget::FillRect(const PixelRect& rect, const Rgba& color) {
    m_lastValid = false;
    SoftwareRasterizer::Fill(m_pixels, rect, color);
}

void HeadlessTarget::Draw(const DrawList& list, const PixelRect* clip, RenderStats& stats) {
    m_lastValid = false;
    const PixelRect whole{0, 0, m_pixels.width, m_pixels.height};
    // Cutting the clip to the surface keeps a caller's larger rectangle from reaching past the
    // buffer.
    stats.drawCalls += m_raster.Draw(m_pixels, list, clip ? clip->Intersect(whole) : whole);
    stats.triangles += static_cast<int>(list.Indices().size() / 3);
}

void HeadlessTarget::DrawFrame(const FrameDraw& frame, RenderStats& stats) {
    m_tiles.Compute(frame, m_pixels.width, m_pixels.height);
    if (m_lastValid && !m_redrawWhole) {
        m_tiles.ChangedSince(m_lastTiles, m_changed);
    } else {
        // One rectangle covering the surface sends a full repaint down the same path as a partial
        // one.
        m_changed.assign(1, {0, 0, m_pixels.width, m_pixels.height});
    }
    m_raster.DrawFrame(m_pixels, frame, m_changed);
    for (const PixelRect& r : m_changed)
        m_pixelsDrawn += static_cast<long long>(r.x1 - r.x0) * (r.y1 - r.y0);
    // After the swap this frame's tiles are the reference for the next, and the older set is left
    // for Compute to refill.
    std::swap(m_tiles, m_lastTiles);
    m_lastValid = true;
    // The frame counts as drawn whole, however little of it had to be redrawn.
    for (int i = 0; i < frame.passCount; ++i) {
        const FrameDraw::Pass& pass = frame.passes[i];
        stats.drawCalls += SoftwareRasterizer::Batches(
            *pass.list, SoftwareRasterizer::PassClip(pass, {0, 0, m_pixels.width, m_pixels.height}));
        stats.triangles += static_cast<int>(pass.list->Indices().size() / 3);
    }
}

void HeadlessTarget::Input() {
    while (!m_queued.empty()) {
        // The event is copied and removed before Dispatch, so events queued during handling are
        // delivered by this same loop.
        const SDL_Event e = m_queued.front();
        m_queued.pop_front();
        Dispatch(e);
    }
}

std::unique_ptr<Texture2D> HeadlessTarget::ReadPixels() const {
    auto out = std::make_unique<Texture2D>(m_pixels.width, m_pixels.height, TextureFormat::RGBA32);
    const std::size_t row = static_cast<std::size_t>(m_pixels.width) * 4;
    // Rows are copied one at a time because the surface may pad them, while the texture's rows are
    // packed.
    for (int y = 0; y < m_pixels.height; ++y)
        std::memcpy(out->MutableData().data() + row * static_cast<std::size_t>(y),
                    m_pixels.pixels + static_cast<std::ptrdiff_t>(y) * m_pixels.pitch, row);
    return out;
}

Rgba HeadlessTarget::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_pixels.width || y >= m_pixels.height)
        return Colors::Clear;
    const std::uint32_t p = m_pixels.pixels[static_cast<std::ptrdiff_t>(y) * m_pixels.pitch + x];
    // With red in the low byte, 0xFF0080FF reads as red 1, green 128 / 255 or about 0.5, blue 0
    // and alpha 1.
    return {FromByte(p & 0xff), FromByte((p >> 8) & 0xff), FromByte((p >> 16) & 0xff), FromByte(p >> 24)};
}

} // namespace Engine
