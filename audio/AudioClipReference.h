#pragma once
// A sound asset with the id by which the game asks for it.

#include "engine/audio/AudioClip.h"

#include <string>

namespace Tolvane {

struct AudioClipReference {
    std::string name;
    Engine::AudioClipPtr clip;
};

} // namespace Tolvane
