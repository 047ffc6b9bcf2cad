/*
 * Keeps no copy of the score: PlayerStats holds it, Start writes it to the label plainly, and
 * SetScore counts the label up.
 */
#include "scores/ScoreManager.h"

#include "engine/core/SceneObject.h"
#include "engine/culture/Culture.h"
#include "scores/PlayerStats.h"
#include "scores/TextAnimation.h"

namespace Tolvane {

int ScoreManager::Score() const {
    return PlayerStats::GetInt(SCORE_KEY, 0);
}

void ScoreManager::SetScore(int value) {
    // Read before the write; afterwards Score() would give the new value and the count-up would
    // have nowhere to start.
    const int old = Score();
    PlayerStats::SetInt(SCORE_KEY, value);
    if (Engine::UI::Text* text = scoreText.Get()) {
        auto* count = text->GetSceneObject()->AddComponent<UI::TextAnimation>();
        count->Init(COUNT_DURATION, static_cast<float>(old), static_cast<float>(value), "{0:N0}");
    }
}

void ScoreManager::Start() {
    if (Engine::UI::Text* text = scoreText.Get())
        text->SetText(Engine::Culture::Format("{0:N0}", Score()));
}

} // namespace Tolvane
