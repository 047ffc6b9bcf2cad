#pragma once
// ScorePanel: the leaderboard screen. Refresh signs in and loads the board of the chosen game mode
// (product name + "." + the mode's display name) and its users' profiles, then lists one row per
// entry: the leader's row from its own template, the player's own row coloured, "#" and the rank, and
// the score in `scoreFormat`. Showing the screen holds the start button back for a second and shows
// the bonus marker while the timed bonus can be collected.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Types.h"
#include "engine/ui/Button.h"
#include "scores/ScoreRecord.h"

#include <functional>
#include <string>
#include <vector>

namespace Tolvane {

class ScorePanel : public Engine::Component {
public:
    static constexpr float kStartDelaySeconds = 1.0f;

    Engine::Handle<Engine::SceneObject> header;
    Engine::Handle<Engine::SceneObject> itemTemplateLeader; // kept inactive; texts "userid", "rank", "score"
    Engine::Handle<Engine::SceneObject> itemTemplate;       // kept inactive
    Engine::Handle<Engine::SceneObject> scrollViewContent;  // parent of the rows, the header and templates
    Engine::Rgba cellColor{1.0f, 1.0f, 1.0f, 0.25f};
    // Whether the timed bonus can be collected (the scene binds the bonus button); unset reads false.
    std::function<bool()> bonusReady;
    Engine::Handle<Engine::SceneObject> bonusUI; // may be absent
    Engine::Handle<Engine::UI::Button> startGame;
    // Composite format of an entry's value; the default suits timed scores.
    std::string scoreFormat = "{0:D} sec";

    void OnEnable() override;
    void Refresh();
    void Callback(const std::vector<ScoreRecord>& items);
    void ClearItems();
    void Generate(const std::vector<ScoreRecord>& items);

    // The board the screen asks for: the product name, a dot and the current mode's display name;
    // empty without a game mode.
    static std::string LeaderboardId();

private:
    std::vector<ScoreRecord> scoresCache;
    std::vector<ProfileRecord> profilesCache;
    // Answers to an older Refresh are dropped, so switching boards quickly never shows the wrong one.
    unsigned m_request = 0;
};

} // namespace Tolvane
