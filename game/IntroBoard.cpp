#include "game/IntroBoard.h"

#include "blockpuzzle/GameBoard.h"
#include "framework/GameState.h"
#include "game/ColourMark.h"
#include "game/EquippedMusic.h"
#include "game/Palette.h"
#include "game/SceneBuild.h"
#include "pathpuzzle/IntroGameboard.h"
#include "view/SpriteBackground.h"

namespace Tolvane {

using namespace Engine;

namespace {

// 8 x 10 with the corners cut: the line wanders round them and its restarts skip them.
const GameBoardDefinition& IntroDefinition() {
    static const GameBoardDefinition definition = [] {
        GameBoardDefinition d;
        d.name = "intro";
        d.width = 8;
        d.height = 10;
        d.map.assign(static_cast<std::size_t>(d.width * d.height), 1);
        for (const Int2 corner : {Int2{0, 0}, Int2{7, 0}, Int2{0, 9}, Int2{7, 9}})
            d.map[static_cast<std::size_t>(corner.x + corner.y * d.width)] = 0;
        d.blockCount = d.CountBlocks();
        return d;
    }();
    return definition;
}

// The line holds still under reduced motion (switching the board off and on would build it anew).
class IntroMotion : public Component {
public:
    Handle<IntroGameboard> intro;

    void LateUpdate() override {
        if (IntroGameboard* board = intro.Get())
            board->holdStill = MotionGate::Reduced();
    }
};

} // namespace

void BuildIntroBoard(SceneBuild& s, GameState* menu) {
    // Its own object, switched on once the menu has shown the board.
    SceneObject* obj = s.rt.CreateObject("IntroBoard", menu->GetSceneObject());
    obj->SetActive(false);
    auto* intro = obj->AddComponent<IntroGameboard>();
    intro->gameBoard = s.board->GetComponent<GameBoard>();
    intro->introGameBoard = &IntroDefinition();
    intro->spriteBackground =
        s.cameraController->GetSceneObject()->GetComponentInChildren<SpriteBackground>(true);
    intro->colors = PathColors();
    intro->decorative = true;
    obj->AddComponent<IntroMotion>()->intro = intro;
    Handle<SceneObject> handle = obj;
    menu->OnStateStart.AddPersistentListener([handle] {
        if (handle)
            handle->SetActive(true);
        // The intro board starts a random track as it wakes; the menu's music is the equipped one.
        EquippedMusic::PlayEquipped();
    });
    menu->OnStateExit.AddPersistentListener([handle] {
        if (handle)
            handle->SetActive(false);
    });
}

} // namespace Tolvane
