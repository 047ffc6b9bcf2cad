#pragma once
// The path puzzle's level list: a page of numbered levels with a mark on the solved ones, open up
// to the first unsolved level and locked beyond it; pages turn with the arrows and slide in. A progress bar
// under it (found on its screen) shows how much of the pack is solved.

#include "animation/AnimateTransform.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "pathpuzzle/LevelPack.h"

#include <vector>

namespace Tolvane {

struct SceneBuild;
class GameState;
class PathPuzzle;

class LevelSelectGrid : public Engine::Component {
public:
    static constexpr int kColumns = 5;
    static constexpr int kRows = 6;
    static constexpr int kPerPage = kColumns * kRows;

    Engine::Handle<PathPuzzle> puzzle;
    std::vector<Engine::Handle<Engine::UI::Button>> buttons; // kPerPage, in reading order
    Engine::Handle<Engine::UI::Text> pageText;
    // The pack's bands (they outlive the scene): the page line also names the band of its first level.
    const std::vector<LevelBand>* bands = nullptr;
    Engine::Handle<Engine::UI::Button> prevPage, nextPage;
    // Slides the page's buttons in from the side on a page turn (none with reduced motion).
    Engine::Handle<AnimateTransform> pageSlide;
    static constexpr float kSlideDistance = 160.0f;

    // Shows the page of the current level.
    void OnEnable() override;
    void TurnPage(int delta);
    // Plays the level on button `slot` of the page.
    void Choose(int slot);
    int Page() const { return m_page; }

private:
    void Show();
    int PageCount() const;

    int m_page = 0;
};

void BuildLevelSelect(SceneBuild& s, GameState* state);

} // namespace Tolvane
