/*
 * Fills the panel's texts from the stored score each time it opens, but reports the score only on
 * the first opening after NewGame. m_recorded carries that rule: OnEnable sets it, NewGame clears
 * it, and firstOpening is switched to match.
 */
#include "game/GameOverPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/culture/Culture.h"
#include "engine/prefs/Prefs.h"
#include "framework/GameManager.h"
#include "scores/SocialManager.h"

namespace Tolvane {

void GameOverPanel::OnEnable() {
    GameManager* game = GameManager::Instance();
    if (!game)
        return;
    // Switched off here, before it wakes with the panel; NewGame switches it on while the panel is closed.
    if (Engine::SceneObject* first = firstOpening.Get(); first && m_recorded)
        first->SetActive(false);
    if (!m_recorded)
        game->ReportScore();
    m_recorded = true;
    const int score = Engine::Prefs::GetInt(GameManager::CURRENT_SCORE_KEY, 0);
    const bool isNew = Engine::Prefs::GetInt(GameManager::CURRENT_NEWHIGHSCORE_KEY, 0) == 1;
    // The best shown is never below this score: 1200 against a stored 900 shows 1200. Without a
    // mode or a SocialManager the score itself is shown.
    std::int64_t best = score;
    if (const GameMode* mode = game->Mode())
        if (SocialManager* social = SocialManager::Instance())
            best = std::max<std::int64_t>(best, social->GetHighScore(mode->profile.LeaderboardId()));
    if (auto* t = scoreText.Get())
        t->SetText(Engine::Culture::Format("{0:N0}", score));
    if (auto* t = bestText.Get())
        t->SetText(Engine::Culture::Format("Best {0:N0}", best));
    if (auto* t = newBestText.Get())
        t->GetSceneObject()->SetActive(isNew);
}

void GameOverPanel::NewGame() {
    m_recorded = false;
    if (Engine::SceneObject* first = firstOpening.Get())
        first->SetActive(true);
}

} // namespace Tolvane
