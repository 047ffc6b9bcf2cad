#include "engine/core/Screen.h"

namespace Engine {

namespace {
// The game is portrait: 540 x 960 is the default window and headless target.
int g_width = 540;
int g_height = 960;
float g_dpi = 96.0f;
} // namespace

int Screen::Width() {
    return g_width;
}
int Screen::Height() {
    return g_height;
}
void Screen::SetSize(int width, int height) {
    g_width = width > 0 ? width : 1;
    g_height = height > 0 ? height : 1;
}
float Screen::Dpi() {
    return g_dpi;
}
void Screen::SetDpi(float dpi) {
    g_dpi = dpi;
}

} // namespace Engine
