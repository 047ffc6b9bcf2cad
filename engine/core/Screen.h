#pragma once
// Size of the render target in pixels. The window (or the headless target) sets it; cameras and the
// UI canvas read it.

namespace Engine {

class Screen {
public:
    static int Width();
    static int Height();
    static void SetSize(int width, int height);
    static float Dpi();
    static void SetDpi(float dpi);
};

} // namespace Engine
