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
    std::string line = Engine::Culture::Format("{0} - best {1:N0}", mode->displayName, best);
    if (line != m_shown) {
        text->SetText(line);
        m_shown = std::move(line);
    }
}

} // namespace Tolvane
