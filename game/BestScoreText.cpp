/*
 * Polls the running score and the mode's stored best each frame and shows the higher one.
 */
#include "game/BestScoreText.h"

#include "blockpuzzle/Puzzle.h"
#include "engine/culture/Culture.h"
#include "engine/ui/Text.h"
#include "framework/GameManager.h"
#include "scores/PlayerStats.h"
#include "scores/SocialManager.h"

#include <algorithm>

namespace Tolvane {

void BestScoreText::Update() {
    GameManager* game = GameManager::Instance();
    const GameMode* mode = game ? game->Mode() : nullptr;
    auto* text = GetComponent<Engine::UI::Text>();
    if (!mode || !text)
        return;
    std::int64_t best = PlayerStats::GetInt(Puzzle::SCORE_KEY, 0);
    if (SocialManager* social = SocialManager::Instance())
        best = std::max(best, social->GetHighScore(mode->profile.LeaderboardId()));
    // The starting values, a null mode and a best of -1, cannot match here because mode is not
    // null, so the first pass that gets this far writes the line.
    if (mode == m_mode && best == m_best)
        return; // formatted once per change, not every frame
    m_mode = mode;
    m_best = best;
    text->SetText(Engine::Culture::Format("{0} - best {1:N0}", mode->displayName, best));
}

} // namespace Tolvane
