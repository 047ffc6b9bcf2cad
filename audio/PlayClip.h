#pragma once
// PlayClip: plays its clip through the audio service every time it is enabled.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace Tolvane {

class PlayClip : public Engine::Component {
public:
    Engine::AudioClipPtr audioClip;
    void OnEnable() override;
};

} // namespace Tolvane
