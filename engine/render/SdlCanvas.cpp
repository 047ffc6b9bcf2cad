/*
 * Wraps an SDL renderer for clearing, filling, drawing batched geometry, presenting and reading
 * back. A draw converts the list's vertices once into a reused buffer, then issues one geometry
 * call per visible command, with its own clip and texture. Clip rectangle and draw colour are
 * state held by the renderer, so each operation sets what it depends on.
 */
#include "engine/render/SdlCanvas.h"

#include "engine/render/ColorBytes.h"
#include "engine/render/Texture2D.h"

namespace Engine {

namespace {

SDL_Color ToSdl(const Rgba& c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}
// x1 and y1 are exclusive: 10,20 to 30,25 becomes a 20 by 5 rectangle.
SDL_Rect ToSdl(const PixelRect& r) {
    return {r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
}

} // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer)
    : m_renderer(renderer), m_context(std::make_shared<int>(0)), m_textures(renderer, m_context) {
    SDL_RendererInfo info{};
    // SDL's software renderer never waits for the display.
    m_vsync = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
              (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    // Draw blend mode persists in the renderer; FillRect relies on it for translucent colours.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

// Members are destroyed only after this body, m_textures before m_context, so the token has to be
// released by hand before the renderer goes.
SdlCanvas::~SdlCanvas() {
    m_context.reset(); // textures made by this renderer die with it; they must not free them again
    SDL_DestroyRenderer(m_renderer);
}

Int2 SdlCanvas::OutputSize() const {
    // Stays 0 by 0 if the query fails.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return {w, h};
}

// Ignores the colour's alpha and always clears to opaque.
void SdlCanvas::Clear(const Rgba& color) {
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b), 255);
    SDL_RenderClear(m_renderer);
}

void SdlCanvas::FillRect(const PixelRect& rect, const Rgba& color) {
    const SDL_Rect r = ToSdl(rect);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    SDL_RenderFillRect(m_renderer, &r);
}

void SdlCanvas::Draw(const DrawList& list, const PixelRect* clip, RenderStats& stats) {
    if (list.Empty())
        return;
    const auto& vertices = list.Vertices();
    // Shrinking or regrowing within capacity does not reallocate, so repeated draws reuse the
    // memory.
    m_vertices.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const UIVertex& v = vertices[i];
        m_vertices[i] = SDL_Vertex{{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}};
    }
    const Int2 size = OutputSize();
    const PixelRect whole{0, 0, size.x, size.y};
    const int* indices = list.Indices().data();
    for (const DrawList::Command& cmd : list.Commands()) {
        if (cmd.indexCount == 0)
            continue;
        // Clips combine by intersection: a caller clip spanning x 0 to 100 and a command clip
        // spanning 50 to 150 leave 50 to 100.
        PixelRect r = clip ? *clip : whole;
        if (cmd.clipped)
            r = r.Intersect(PixelRect::Covering(cmd.clip));
        if (r.Empty())
            continue;
        SDL_Texture* texture = nullptr;
        // A command whose texture cannot be obtained is skipped and not counted, rather than drawn
        // untextured.
        if (cmd.texture && !(texture = m_textures.Get(*cmd.texture)))
            continue;
        const SDL_Rect sdlClip = ToSdl(r);
        SDL_RenderSetClipRect(m_renderer, (clip || cmd.clipped) ? &sdlClip : nullptr);
        // Indices refer to the whole list's vertices, so the full array is passed and only the
        // index pointer moves.
        SDL_RenderGeometry(m_renderer, texture, m_vertices.data(), static_cast<int>(m_vertices.size()),
                           indices + cmd.firstIndex, cmd.indexCount);
        ++stats.drawCalls;
        stats.triangles += cmd.indexCount / 3;
    }
    // Leaves no clip behind for later users of the renderer.
    SDL_RenderSetClipRect(m_renderer, nullptr);
}

// SDL treats the back buffer as invalid after this, so ReadPixels belongs before it.
void SdlCanvas::Present() {
    SDL_RenderPresent(m_renderer);
}

// Rows are tightly packed at four bytes a pixel; returns null if SDL cannot read them.
std::unique_ptr<Texture2D> SdlCanvas::ReadPixels() const {
    const Int2 size = OutputSize();
    auto out = std::make_unique<Texture2D>(size.x, size.y, TextureFormat::RGBA32);
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out->MutableData().data(),
                             out->Width() * 4) != 0)
        return nullptr;
    return out;
}

} // namespace Engine
