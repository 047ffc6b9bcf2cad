#include "engine/render/Window.h"

#include "engine/core/Screen.h"
#include "engine/render/RendererChoice.h"
#include "engine/render/Texture2D.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace Engine {

Window::Window(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("Cannot open a window: no display available (") +
                                 SDL_GetError() + "); run headless instead");
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool dummy = driver && std::strcmp(driver, "dummy") == 0;

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.width > 0 ? options.width : 540,
                                options.height > 0 ? options.height : 960, flags);
    if (!m_window) {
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
    m_canvas = std::make_unique<SdlCanvas>(renderer);
    OnResized();
}

Window::~Window() {
    m_canvas.reset();
    if (m_window)
        SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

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
    OnResized();
}

bool Window::Fullscreen() const {
    return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

float Window::PixelsPerPoint() const {
    int points = 0, h = 0;
    SDL_GetWindowSize(m_window, &points, &h);
    const Int2 pixels = PixelSize();
    return points > 0 ? static_cast<float>(pixels.x) / static_cast<float>(points) : 1.0f;
}

} // namespace Engine
