/*
 * Opens an SDL window, gives its renderer to a canvas that does the drawing, and passes the
 * window's pixel size and DPI on to Screen. Construction goes from video subsystem to window,
 * renderer and canvas; a failed step releases the earlier ones before throwing, since no
 * destructor runs for a half-built object. The destructor takes the same path backwards.
 */
#include "engine/render/Window.h"

#include "engine/core/CurrentInstance.h"
#include "engine/core/Screen.h"
#include "engine/render/RendererChoice.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

// Falls back to 540 x 960 when the display reports no usable area.
Int2 FittingSize() {
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return {540, 960};
    return Window::FitDisplaySize({usable.w, usable.h});
}

} // namespace

Int2 Window::FitDisplaySize(Int2 usable) {
    // A usable area of 1366 x 728 gives h = 655 (90 % of 728) and w = 368. The width limit matters
    // only on narrow displays, where the height is worked out again from the width.
    int h = std::min(960, static_cast<int>(static_cast<float>(usable.y) * 0.9f));
    int w = h * 9 / 16;
    const int maxW = static_cast<int>(static_cast<float>(usable.x) * 0.9f);
    if (w > maxW) {
        w = maxW;
        h = w * 16 / 9;
    }
    // The minimums are applied to each side separately, so on a tiny display they win over both
    // the 9:16 shape and the 90 % limit.
    return {std::max(w, kMinWidth), std::max(h, kMinHeight)};
}

Window* Window::Open() {
    return CurrentInstance<Window>::Get();
}

Window::Window(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("Cannot open a window: no display available (") +
                                 SDL_GetError() + "); run headless instead");
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool dummy = driver && std::strcmp(driver, "dummy") == 0;
    // Without a display SDL falls back to a driver that shows nothing; a window nobody can see would
    // run until killed. Those drivers serve only when asked for by name (SDL_VIDEODRIVER, tests).
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool invisible = driver && (dummy || std::strcmp(driver, "offscreen") == 0);
    // The name may stand anywhere in the hint, so a comma-separated list of drivers counts as
    // asking too.
    if (invisible && !(asked && std::strstr(asked, driver))) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("no display (use --headless)");
    }

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const Int2 size =
        options.width > 0 && options.height > 0 ? Int2{options.width, options.height} : FittingSize();
    m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                                size.y, flags);
    if (!m_window) {
        // Copied before the clean-up, as later SDL calls may overwrite the error text.
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("Cannot open a window: " + why);
    }

    SDL_Renderer* renderer = CreateWindowRenderer(m_window, dummy, options.vsync);
    if (!renderer) {
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("Cannot create a renderer for the window: " + why);
    }
    SDL_SetWindowMinimumSize(m_window, kMinWidth, kMinHeight);
    m_canvas = std::make_unique<SdlCanvas>(renderer);
    CurrentInstance<Window>::Push(this); // only once it is whole
    // Comes after m_canvas is set, because PixelSize() asks the canvas.
    OnResized();
}

Window::~Window() {
    CurrentInstance<Window>::RemoveAll(this);
    // The canvas works with the window's renderer, so it goes before the window.
    m_canvas.reset();
    if (m_window)
        SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Screen gets drawable pixels, not window points. When the display gives no DPI, the earlier value
// stays.
void Window::OnResized() {
    const Int2 size = PixelSize();
    Screen::SetSize(size.x, size.y);
    float ddpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(m_window);
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f)
        Screen::SetDpi(ddpi);
}

std::unique_ptr<Texture2D> Window::ReadPixels() const {
    return m_canvas->ReadPixels();
}

void Window::Input() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        Dispatch(e);
}

void Window::SetFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(m_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Updates Screen at once, so code running before the next Input() sees the new size.
    OnResized();
}

bool Window::Fullscreen() const {
    // SDL's desktop fullscreen flag includes this bit, so the test covers both kinds of
    // fullscreen.
    return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

float Window::PixelsPerPoint() const {
    int points = 0, h = 0;
    SDL_GetWindowSize(m_window, &points, &h);
    const Int2 pixels = PixelSize();
    // 1080 pixels across 540 points give 2; a window reporting no width gives 1 instead of
    // dividing by zero.
    return points > 0 ? static_cast<float>(pixels.x) / static_cast<float>(points) : 1.0f;
}

} // namespace Engine
