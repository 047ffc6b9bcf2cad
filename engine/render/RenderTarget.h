#pragma once
// Where frames are drawn: a window (SDL_Renderer, textured triangles through SDL_RenderGeometry) or
// a headless surface in memory (drawn on the CPU). The renderer calls, once per frame, DrawFrame
// (Clear, any FillRect and Draw), then Present.
// The target is also the engine's event source: its Input() step (Order -100) handles window events
// itself (size -> Screen, minimise/restore, quit -> Runtime::Quit) and forwards every event to the
// registered listeners (the input module registers one).

#include "engine/core/Subsystem.h"
#include "engine/core/Types.h"
#include "engine/render/DrawList.h"

#include <SDL.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

class Texture2D;

struct RenderStats {
    int drawCalls = 0; // batches submitted
    int triangles = 0;
    int renderables = 0; // world renderers drawn
};

class RenderTarget : public Subsystem {
public:
    using EventListener = std::function<void(const SDL_Event&)>;

    ~RenderTarget() override = default;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int Order() const override { return -100; }

    // Drawable size in pixels (what Screen reports).
    virtual Int2 PixelSize() const = 0;
    virtual bool Headless() const = 0;
    // While minimised the app skips rendering and sleeps.
    bool Minimised() const { return m_minimised; }
    // True when presenting waits for the display's refresh.
    virtual bool HasVsync() const { return false; }

    virtual void Clear(const Rgba& color) = 0;
    virtual void FillRect(const PixelRect& rect, const Rgba& color) = 0;
    // Draws the list's batches in order, all clipped to `clip` when given.
    virtual void Draw(const DrawList& list, const PixelRect* clip, RenderStats& stats) = 0;
    // A whole frame's drawing; by default Clear, FillRect and Draw in turn. A target may draw only
    // what changed since its last frame, as long as the pixels come out the same.
    virtual void DrawFrame(const FrameDraw& frame, RenderStats& stats);
    virtual void Present() = 0;
    // The pixels drawn so far this frame (before Present), as an RGBA texture; null on failure.
    virtual std::unique_ptr<Texture2D> ReadPixels() const = 0;

    // True once after a window event that may have spoiled what is shown (so an unchanged frame
    // is drawn again anyway).
    bool TakeRedrawNeeded() { return std::exchange(m_redrawNeeded, false); }

    // Listeners get every event after the target has handled it; returns an id for removal.
    int AddEventListener(EventListener listener);
    void RemoveEventListener(int id);
    // Handles a window event and forwards it to the listeners (also for scripted events in tests).
    void Dispatch(const SDL_Event& event);

protected:
    RenderTarget() = default;
    // Called for window size and restore events; updates Screen.
    virtual void OnResized() {}

private:
    struct Listener {
        int id;
        EventListener callback;
    };
    bool m_minimised = false;
    bool m_redrawNeeded = true;
    std::vector<Listener> m_listeners;
    int m_nextListenerId = 0;
};

} // namespace Engine
