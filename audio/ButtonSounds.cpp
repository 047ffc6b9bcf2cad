/*
 * Subscribes one click handler at start; the handler looks the audio service up on each click and
 * stays silent without one.
 */
#include "audio/ButtonSounds.h"

#include "audio/AudioManager.h"

namespace Tolvane {

void ButtonSounds::Start() {
    button = GetComponent<Engine::UI::Button>();
    if (Engine::UI::Button* b = button.Get())
        b->onClick.AddListener([] {
            if (AudioManager* audio = AudioManager::Instance())
                audio->PlayClip(audio->onButtonClick);
        });
}

} // namespace Tolvane
