#pragma once
// DevControls: the debug buttons of development builds (--dev), DebugOnGuiButtons over every
// screen just above the ad banner (a low row, or a stack beside the play column of a wide
// window): add coins, advance every loan by a day, make the timed bonus ready, unlock (own) every
// store item, and finish the path level or block game being played.

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"

namespace Tolvane {

class DevControls : public Engine::Component {
public:
    int coins = 500;

    // What the buttons do.
    void AddCoins();
    void AdvanceDay();
    void MakeBonusReady();
    void UnlockAllItems();
    void FinishLevel();

    // Lays the buttons out above the banner for this frame's screen.
    void LateUpdate() override;
};

// Makes the development-build object with its buttons (it removes itself in other builds).
void BuildDevControls(Engine::Runtime& rt);

} // namespace Tolvane
