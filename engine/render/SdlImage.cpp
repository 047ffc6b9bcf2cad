#include "engine/render/SdlImage.h"

#include <SDL_image.h>

namespace Engine {

void EnsurePngSupport() {
    static const bool initialised = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    (void)initialised; // PNG still works when built in; failures show up as load/save errors
}

} // namespace Engine
