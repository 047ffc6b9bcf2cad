#pragma once
// ScreenFit: when the window changes size (or goes fullscreen), fits the camera again and centres
// the board on the new screen; backgrounds and everything else listening to the camera follow.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Types.h"

namespace Tolvane {

class GameBoard;

class ScreenFit : public Engine::Component {
public:
    Engine::Handle<GameBoard> board; // may be null: then only the camera is fitted again
    // The area fitted before any board is shown.
    static constexpr Engine::Int2 kDefaultArea{9, 16};

    void Start() override;
    void Update() override;

private:
    Engine::Int2 m_size{0, 0};
};

} // namespace Tolvane
