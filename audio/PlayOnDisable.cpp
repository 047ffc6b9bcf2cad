#include "audio/PlayOnDisable.h"

#include "audio/AudioManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"

namespace Tolvane {

void PlayOnDisable::OnDisable() {
    if (audioClips.empty())
        return;
    // A game quitting stops its audio output before its scene goes: a panel closed by that has
    // nothing to be heard on (and no random draw is spent on it).
    if (!Engine::AudioSystem::Instance())
        return;
    // A single clip needs no draw, so closing a panel leaves the game's random sequence alone.
    const int index =
        audioClips.size() == 1 ? 0 : Engine::Random::Range(0, static_cast<int>(audioClips.size()));
    // At scene unload the service may already be gone.
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlayClip(audioClips[static_cast<std::size_t>(index)]);
}

} // namespace Tolvane
