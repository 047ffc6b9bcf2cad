/*
 * Looks the audio service up on each enable; without one, nothing plays.
 */
#include "audio/PlayClip.h"

#include "audio/AudioManager.h"

namespace Tolvane {

void PlayClip::OnEnable() {
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlayClip(audioClip);
}

} // namespace Tolvane
