/*
 * Connects the options screen to audio, game time and the game state; scaled time stands still for
 * as long as the panel is enabled.
 */
#include "framework/OptionsPanel.h"

#include "audio/AudioManager.h"
#include "engine/app/Application.h"
#include "engine/core/Runtime.h"
#include "framework/GameManager.h"
#include "framework/TutorialPanel.h"
#include "scores/PlayerStats.h"

namespace Tolvane {

void OptionsPanel::Start() {
    if (Engine::UI::Text* text = versionText.Get())
        text->SetText("Version " + Engine::Application::Version());
}

// The toggles are refilled on every opening, so they show changes made while the panel was closed.
// Without an audio manager they keep their last look, but time still stops.
void OptionsPanel::OnEnable() {
    if (AudioManager* audio = AudioManager::Instance()) {
        if (Engine::UI::Toggle* music = musicToggle.Get())
            music->SetIsOn(audio->MusicEnabled());
        if (Engine::UI::Toggle* sfx = sfxToggle.Get())
            sfx->SetIsOn(audio->IsSfxEnabled());
    }
    GetRuntime().SetTimeScale(0.0f);
}

void OptionsPanel::OnDisable() {
    GetRuntime().SetTimeScale(1.0f);
}

// Leaves the time scale alone; OnDisable restores it.
void OptionsPanel::QuitGame() {
    if (GameManager* game = GameManager::Instance())
        game->SetState("MainMenu");
}

void OptionsPanel::ResetTutorials() {
    PlayerStats::SetBool(TutorialPanel::FIRST_TIME_KEY, true);
}

} // namespace Tolvane
