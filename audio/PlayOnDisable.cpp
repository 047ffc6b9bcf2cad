#include "audio/PlayOnDisable.h"

#include "audio/AudioManager.h"
#include "engine/core/Random.h"

namespace Tolvane {

void PlayOnDisable::OnDisable() {
    if (audioClips.empty())
        return;
    const int index = Engine::Random::Range(0, static_cast<int>(audioClips.size()));
    // At scene unload the service may already be gone.
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlayClip(audioClips[static_cast<std::size_t>(index)]);
}

} // namespace Tolvane
