#pragma once
// The game's window on SDL2: resizable, high-DPI aware (Screen gets drawable pixels), optional
// fullscreen; frames are drawn with SDL_RenderGeometry. Its Input() step pumps SDL events (see
// RenderTarget).

#include "engine/render/RenderTarget.h"
#include "engine/render/SdlCanvas.h"

#include <memory>
#include <string>

namespace Engine {

struct WindowOptions {
    std::string title = "Tolvane";
    // Window size in screen points; 0 x 0 fits the display (FitDisplaySize).
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool vsync = true;
};

class Window : public RenderTarget {
public:
    // Initialises SDL video and opens the window; throws std::runtime_error with SDL's reason when
    // there is no display or the window cannot be made.
    explicit Window(const WindowOptions& options = {});
    ~Window() override;

    Int2 PixelSize() const override { return m_canvas->OutputSize(); }
    bool Headless() const override { return false; }
    bool HasVsync() const override { return m_canvas->HasVsync(); }
    void Clear(const Rgba& color) override { m_canvas->Clear(color); }
    void FillRect(const PixelRect& rect, const Rgba& color) override { m_canvas->FillRect(rect, color); }
    void Draw(const DrawList& list, const PixelRect* clip, RenderStats& stats) override {
        m_canvas->Draw(list, clip, stats);
    }
    void Present() override { m_canvas->Present(); }
    std::unique_ptr<Texture2D> ReadPixels() const override;
    void Input() override;

    // The window that is open now (the newest one still open), or null.
    static Window* Open();
    // The smallest window size, in points.
    static constexpr int kMinWidth = 320;
    static constexpr int kMinHeight = 480;
    // The default window for a display whose usable area is `usable` points: 9:16, at most 960 high
    // and 90 % of the usable height and width, never below the minimum size.
    static Int2 FitDisplaySize(Int2 usable);

    void SetFullscreen(bool fullscreen);
    bool Fullscreen() const;
    // Drawable pixels per window point (2 on a typical high-DPI display); mouse events arrive in points.
    float PixelsPerPoint() const;
    SDL_Window* SdlWindow() const { return m_window; }
    SDL_Renderer* SdlRenderer() const { return m_canvas->Renderer(); }

private:
    void OnResized() override;
    SDL_Window* m_window = nullptr;
    std::unique_ptr<SdlCanvas> m_canvas;
};

} // namespace Engine
