/*
 * Turns the scene and the overlay list into one frame per Render call and hands it to the render
 * target. Render projects the world through the main camera into m_world, then either skips an
 * unchanged windowed frame or passes world and overlay to DrawFrame and presents. The overlay must
 * be filled before Render, which empties it on every path. Screenshots read the target's pixels
 * back and go out as PNG, at once when headless, otherwise during the next frame that is drawn.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderable.h"
#include "engine/render/SdlImage.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Texture2D.h"

#include <SDL_image.h>

#include <algorithm>

namespace Engine {

namespace {

// World (x, y, z) to screen pixels with the origin at the top-left and y down, through `camera`.
Mat4 WorldToScreen(const Camera& camera, float screenHeight) {
    const Transform& t = camera.GetTransform();
    const Vec3 pos = t.Position();
    const Vec3 right = t.Right();
    const Vec3 up = t.Up();
    const float pw = static_cast<float>(camera.PixelWidth());
    const float ph = static_cast<float>(camera.PixelHeight());
    const float halfH = camera.OrthographicSize();
    const float halfW = halfH * camera.Aspect();
    // ax and ay hold pixels per world unit along the camera's right and up axes; ay is negated
    // because screen y runs down. With a pixel height of 960 and an orthographic size of 5, one
    // unit up moves a point 960 / 10 = 96 pixels towards the top.
    const Vec3 ax = right * (pw / (2.0f * halfW));
    const Vec3 ay = -up * (ph / (2.0f * halfH));
    // The offsets put the camera's own position at the viewport's centre. PixelY counts from the
    // bottom: on a 960 pixel high screen, a viewport at PixelY 480 with height 480 has its centre
    // at 960 - 480 - 240 = 240 from the top.
    const float bx = camera.PixelX() + 0.5f * pw - glm::dot(pos, ax);
    const float by = screenHeight - camera.PixelY() - 0.5f * ph - glm::dot(pos, ay);
    Mat4 m(0.0f);
    m[0][0] = ax.x, m[1][0] = ax.y, m[2][0] = ax.z, m[3][0] = bx;
    m[0][1] = ay.x, m[1][1] = ay.y, m[2][1] = ay.z, m[3][1] = by;
    m[2][2] = 1.0f;
    m[3][3] = 1.0f;
    return m;
}

} // namespace

Renderer::Renderer(RenderTarget& target) : m_target(target), m_current(this) {}

Renderer::~Renderer() = default;

Renderer* Renderer::Current() {
    return CurrentInstance<Renderer>::Get();
}

void Renderer::Render() {
    m_stats = {};
    m_drawn = false;
    if (m_target.Minimised()) {
        m_overlay.Clear();
        return;
    }
    const Int2 size = m_target.PixelSize();
    Screen::SetSize(size.x, size.y);

    Camera* camera = Camera::Main();
    const Rgba bg = camera ? camera->BackgroundColor() : Colors::Black;
    bool full = true;
    PixelRect rect{0, 0, size.x, size.y};
    m_world.Clear();
    if (camera) {
        const ViewportRect vp = camera->Rect();
        full = vp.x <= 0.0f && vp.y <= 0.0f && vp.width >= 1.0f && vp.height >= 1.0f;
        if (!full)
            rect = PixelRect::Covering(
                {camera->PixelX(), static_cast<float>(size.y) - camera->PixelY() - camera->PixelHeight(),
                 static_cast<float>(camera->PixelWidth()), static_cast<float>(camera->PixelHeight())});
        DrawWorld(*camera);
    }

    // A window shows the last presented frame until told otherwise: when nothing that decides the
    // pixels changed, drawing and presenting again would only burn time. Headless frames are the
    // output and always handed over; the target itself keeps the tiles that did not change.
    const bool windowed = !m_target.Headless();
    if (windowed) {
        m_signature.Reset();
        m_signature.Add(rect);
        m_signature.Add(bg);
        m_signature.Add(camera ? (full ? 1u : 2u) : 0u);
        m_signature.Add(m_world);
        m_signature.Add(m_overlay);
    }
    // Taken outside the condition below so that the flag is used up by this frame whatever the
    // other tests say.
    const bool redraw = m_target.TakeRedrawNeeded();
    if (windowed && !redraw && m_pendingScreenshot.empty() && m_hasShown &&
        m_signature.Value() == m_shownSignature) {
        m_overlay.Clear();
        return;
    }

    FrameDraw frame;
    frame.clear = bg;
    if (camera && !full) {
        // Outside the viewport stays black; inside gets the camera's colour.
        frame.clear = Colors::Black;
        frame.fill = rect;
        frame.fillColor = Rgba(Vec3(bg), 1.0f);
        frame.passes[frame.passCount++] = {&m_world, true, rect};
    } else if (camera) {
        frame.passes[frame.passCount++] = {&m_world, false, {}};
    }
    // Added last so that it covers the world, and also without a camera. The passes hold pointers,
    // so both lists must stay untouched until DrawFrame returns.
    frame.passes[frame.passCount++] = {&m_overlay, false, {}};
    m_target.DrawFrame(frame, m_stats);
    m_overlay.Clear();

    // Has to come before Present, since ReadPixels covers the frame only until then. The path is
    // dropped even when writing fails, so a failure is logged once and not retried.
    if (!m_pendingScreenshot.empty()) {
        m_screenshotWritten = WritePng(m_pendingScreenshot);
        m_pendingScreenshot.clear();
    }
    m_target.Present();
    if (windowed)
        m_shownSignature = m_signature.Value();
    m_hasShown = true;
    m_drawn = true;
}

void Renderer::DrawWorld(Camera& camera) {
    m_items.clear();
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt)
        return;
    const auto& order = rt->ComponentsInOrder();
    for (std::size_t i = 0; i < order.size(); ++i) {
        auto* renderable = dynamic_cast<Renderable*>(order[i]);
        if (renderable && renderable->IsActiveAndEnabled() && !renderable->IsDestroyed())
            m_items.push_back({renderable->SortingOrder(), static_cast<int>(i), renderable});
    }
    // std::sort is not stable, so the hierarchy index settles ties: sorting orders 0, 1, 0 at
    // indices 3, 4, 7 draw as 3, 7, 4.
    std::sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder
                                                : a.hierarchyIndex < b.hierarchyIndex;
    });
    const Int2 size = m_target.PixelSize();
    WorldDrawContext ctx{m_world, WorldToScreen(camera, static_cast<float>(size.y)),
                         Vec2(static_cast<float>(size.x), static_cast<float>(size.y)),
                         static_cast<float>(camera.PixelHeight()) / (2.0f * camera.OrthographicSize()),
                         TextRenderer::Current()};
    ctx.UseCamera(camera, &m_meshes);
    for (const Item& item : m_items) {
        ctx.BeginItem(*item.renderable);
        item.renderable->Draw(ctx);
    }
    // Without this, meshes queued by the last items would never reach m_world.
    ctx.Finish();
    m_stats.renderables = static_cast<int>(m_items.size());
}

// For a window, true means only that the request was accepted; m_screenshotWritten tells the
// outcome after the next drawn frame. A second request before then replaces the first path.
bool Renderer::SaveScreenshot(const std::string& path) {
    m_screenshotWritten = false;
    if (m_target.Headless())
        return m_screenshotWritten = WritePng(path);
    m_pendingScreenshot = path;
    return true;
}

bool Renderer::WritePng(const std::string& path) {
    EnsurePngSupport();
    const std::unique_ptr<Texture2D> pixels = m_target.ReadPixels();
    if (!pixels) {
        Log::Error("Cannot read the frame for the screenshot " + path + ": " + SDL_GetError());
        return false;
    }
    // This surface borrows the texture's memory instead of copying it, so `pixels` must outlive
    // it. The pitch is four bytes per pixel, 2160 for a width of 540.
    SDL_Surface* rgba =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels->MutableData().data(), pixels->Width(), pixels->Height(),
                                           32, pixels->Width() * 4, SDL_PIXELFORMAT_RGBA32);
    // A frame is opaque: write it without the alpha channel.
    SDL_Surface* rgb = rgba ? SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
    const bool ok = rgb && IMG_SavePNG(rgb, path.c_str()) == 0;
    if (!ok)
        Log::Error("Cannot write the screenshot " + path + ": " + IMG_GetError());
    if (rgb)
        SDL_FreeSurface(rgb);
    if (rgba)
        SDL_FreeSurface(rgba);
    return ok;
}

} // namespace Engine
