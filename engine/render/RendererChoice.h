#pragma once
// Which SDL renderer a window gets. Without a GPU (no /dev/dri render node: servers, CI, Xvfb on
// such a machine) OpenGL is itself a CPU rasteriser that loads tens of MB of code and redraws no
// faster than SDL's software renderer, so that one is used, blitting straight to the X window
// (SDL_HINT_FRAMEBUFFER_ACCELERATION "0", so SDL does not probe OpenGL either). With a GPU the
// accelerated renderer is used. SDL's own SDL_RENDER_DRIVER variable, when set, decides instead.
// Measurements: engine/render/README.md.

#include <SDL.h>

namespace Engine {

enum class RendererKind { Accelerated, Software };

// The kind for this machine (see above); `dummyVideo` (no display) always gets Software.
RendererKind ChooseRendererKind(bool dummyVideo);
// Creates the window's renderer of that kind, falling back to software; null (SDL_GetError says
// why) when neither can be made.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window, bool dummyVideo, bool vsync);

} // namespace Engine
