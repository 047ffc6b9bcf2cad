#pragma once
// Draws each frame (Subsystem::Render): the world through Camera::Main() — sprite, mesh, line and
// text renderers ordered by sorting order, then hierarchy order — then OverlayDrawList() (the UI,
// already in screen pixels), then presents and clears the overlay list. On a window, a frame whose
// FrameSignature equals the one last shown is neither drawn nor presented (FrameDrawn() is false);
// headless targets are handed every frame (they redraw only the tiles that changed, exactly).
// Everything is textured triangles, batched per texture and handed to the RenderTarget as one
// FrameDraw (SDL_RenderGeometry on a window, SoftwareRasterizer headless); buffers are reused.
// Fill the overlay before this Render runs (its Order is 1000): in BeginGUI, OnGUI, or the Render
// of a subsystem with a lower Order.

#include "engine/core/CurrentInstance.h"
#include "engine/core/Subsystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameSignature.h"
#include "engine/render/MeshQueue.h"
#include "engine/render/RenderTarget.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class Camera;
class Renderable;

class Renderer : public Subsystem {
public:
    explicit Renderer(RenderTarget& target);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The latest constructed renderer that is still alive, or null.
    static Renderer* Current();

    int Order() const override { return 1000; }
    void Render() override;

    DrawList& OverlayDrawList() { return m_overlay; }
    RenderTarget& Target() { return m_target; }
    const RenderStats& LastFrameStats() const { return m_stats; }
    // Whether the last Render drew and presented (false: minimised, or the picture was unchanged).
    bool FrameDrawn() const { return m_drawn; }

    // Writes a frame as PNG (IMG_SavePNG). Headless: the frame last drawn, now, exactly. On a window
    // the next frame is written just before it is shown. False (and an error logged) on failure.
    bool SaveScreenshot(const std::string& path);
    // Whether the last screenshot asked for was written (false while a window's is still pending).
    bool ScreenshotWritten() const { return m_pendingScreenshot.empty() && m_screenshotWritten; }

private:
    void DrawWorld(Camera& camera);
    bool WritePng(const std::string& path);

    RenderTarget& m_target;
    DrawList m_world;
    DrawList m_overlay;
    MeshQueue m_meshes; // depth-sorted mesh triangles of the world pass
    struct Item {
        int sortingOrder;
        int hierarchyIndex;
        Renderable* renderable;
    };
    std::vector<Item> m_items;
    RenderStats m_stats;
    std::string m_pendingScreenshot;
    FrameSignature m_signature;
    std::uint64_t m_shownSignature = 0;
    bool m_hasShown = false;
    bool m_drawn = false;
    bool m_screenshotWritten = false;
    ScopedCurrent<Renderer> m_current;
};

} // namespace Engine
