/*
 * Joins the best score of each block mode into one line of text, rebuilt whenever the component is
 * enabled. If the text or either manager is missing, the old text stays.
 */
#include "game/ModeBestsText.h"

#include "engine/culture/Culture.h"
#include "engine/ui/Text.h"
#include "framework/GameManager.h"
#include "scores/SocialManager.h"

#include <string>

namespace Tolvane {

void ModeBestsText::OnEnable() {
    auto* text = GetComponent<Engine::UI::Text>();
    GameManager* game = GameManager::Instance();
    SocialManager* social = SocialManager::Instance();
    if (!text || !game || !social)
        return;
    std::string line;
    for (const GameMode* mode : game->gameModes) {
        if (!mode)
            continue;
        const std::int64_t best = social->GetHighScore(mode->profile.LeaderboardId());
        if (best <= 0)
            continue;
        // Testing the line, not the loop position, puts the heading before the first mode with a
        // score, even after skipped ones.
        line += (line.empty() ? "Block best: " : "  |  ") +
                Engine::Culture::Format("{0} <color=#ffd75a>{1:N0}</color>", mode->displayName, best);
    }
    text->SetText(line);
}

} // namespace Tolvane
