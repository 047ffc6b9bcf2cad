/*
 * Opens the leaderboard screen and writes its rows to a stream once they are there. Start shows
 * the screen, then Update checks every frame until the score panel's header is active, prints, and
 * sets m_printed so that later frames do nothing. It reads the finished widgets rather than the
 * scores, so it depends on the object names given to the row's texts.
 */
#include "game/LeaderboardPrinter.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/PanelManager.h"
#include "game/LeaderboardScreen.h"

#include <string>

namespace Tolvane {

void LeaderboardPrinter::Start() {
    LeaderboardScreen::Show();
}

void LeaderboardPrinter::Update() {
    PanelManager* panels = PanelManager::Instance();
    Engine::SceneObject* panel = panels ? panels->Get(LeaderboardScreen::PANEL) : nullptr;
    auto* scores = panel ? panel->GetComponent<ScorePanel>() : nullptr;
    // The header shows once the rows are listed.
    if (m_printed || !scores || !scores->header || !scores->header->ActiveSelf() ||
        !scores->scrollViewContent)
        return;
    // Set before the printing, so an empty board also counts as printed.
    m_printed = true;
    std::fprintf(output, "leaderboard %s\n", ScorePanel::LeaderboardId().c_str());
    int rows = 0;
    for (Engine::Transform* child : scores->scrollViewContent->GetTransform().Children()) {
        Engine::SceneObject* row = &child->GetSceneObject();
        // The inactive row templates live in the same list and must not be printed as entries.
        if (!row->ActiveSelf() || row == scores->header.Get())
            continue;
        std::string rank, name, score;
        for (Engine::UI::Text* t : row->GetComponentsInChildren<Engine::UI::Text>()) {
            // Any text not named "rank" or "userid" is taken as the score.
            const std::string& n = t->GetSceneObject()->Name();
            (n == "rank" ? rank : n == "userid" ? name : score) = t->GetText();
        }
        const auto* image = row->GetComponent<Engine::UI::Image>();
        // The player's own row is recognised by a background that isn't fully transparent.
        const bool own = image && image->Color().a > 0.0f;
        std::fprintf(output, "%s %s %s%s\n", rank.c_str(), name.c_str(), score.c_str(), own ? " *" : "");
        ++rows;
    }
    if (rows == 0)
        std::fprintf(output, "no entries\n");
    std::fflush(output);
}

} // namespace Tolvane
