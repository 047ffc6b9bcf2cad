#pragma once
// PlayOnDisable: plays one of its clips, drawn at random, every time it is disabled (not once the
// audio output has gone, as when the game quits).

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

#include <vector>

namespace Tolvane {

class PlayOnDisable : public Engine::Component {
public:
    std::vector<Engine::AudioClipPtr> audioClips;
    // With no clips nothing plays.
    void OnDisable() override;
};

} // namespace Tolvane
