/*
 * Compares the window size with the remembered one every frame and refits only on a change: a
 * board with a definition is centred again, otherwise the camera on this object is refreshed.
 */
#include "game/ScreenFit.h"

#include "blockpuzzle/GameBoard.h"
#include "engine/core/Screen.h"
#include "view/CameraController.h"

namespace Tolvane {

void ScreenFit::Start() {
    // Recorded here so the first Update does not take the initial window for a resize from 0 by 0.
    m_size = {Engine::Screen::Width(), Engine::Screen::Height()};
    // Screens without a board (the menu) still get a fitted camera, so backgrounds cover them.
    GameBoard* b = board.Get();
    auto* camera = GetComponent<CameraController>();
    if (camera && (!b || !b->gameBoardDefinition))
        camera->FitToSize(kDefaultArea.x, kDefaultArea.y);
}

void ScreenFit::Update() {
    const Engine::Int2 size{Engine::Screen::Width(), Engine::Screen::Height()};
    if (size == m_size)
        return;
    // Stored before refitting, so one change is handled once.
    m_size = size;
    GameBoard* b = board.Get();
    if (b && b->gameBoardDefinition)
        b->CenterGameBoard(b->Width(), b->Height(), b->margin, {0.5f, 0.5f, 0.0f});
    else if (auto* camera = GetComponent<CameraController>())
        camera->Refresh();
}

} // namespace Tolvane
