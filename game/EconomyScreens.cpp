// The economy's screens in the scene (the item list and the bank, each a game state reached from
// the menu's coin bar, and the coin packs, the showroom and the music list reached from the item
// list), the theme wired to the board, and the
// debug controls of development builds.

#include "game/EconomyScreens.h"

#include "blockpuzzle/GameBoard.h"
#include "engine/core/SceneObject.h"
#include "game/DevControls.h"
#include "game/ThemeStyler.h"
#include "pathpuzzle/PathPuzzle.h"
#include "view/SpriteBackground.h"

namespace Tolvane {

void BuildEconomyScreens(SceneBuild& s) {
    if (ThemeStyler* styler = s.themeStyler) {
        styler->board = s.board->GetComponent<GameBoard>();
        styler->pathPuzzle = s.pathPuzzle;
        styler->background =
            s.cameraController->GetSceneObject()->GetComponentInChildren<SpriteBackground>(true);
    }
    // Neither screen shows the board.
    s.table->states.push_back({kItemsState, {s.board}, false});
    s.table->states.push_back({kBankState, {s.board}, false});
    s.table->states.push_back({kPackStoreState, {s.board}, false});
    s.table->states.push_back({kShowroomState, {s.board}, false});
    s.table->states.push_back({kTracksState, {s.board}, false});
    BuildItemListScreen(s, AddState(s, kItemsState));
    BuildBankScreen(s, AddState(s, kBankState));
    BuildPackStore(s, AddState(s, kPackStoreState), s.services);
    BuildShowroom(s, AddState(s, kShowroomState));
    BuildTrackList(s, AddState(s, kTracksState));
    BuildDevControls(s.rt);
}

} // namespace Tolvane
