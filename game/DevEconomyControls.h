#pragma once
// DevEconomyControls: debug buttons of development builds (--dev), drawn over every screen along
// the bottom: add coins, advance every loan by a day, and make the timed bonus ready now.

#include "engine/core/Component.h"

namespace Tolvane {

class DevEconomyControls : public Engine::Component {
public:
    int coins = 500;

    // What the buttons do.
    void AddCoins();
    void AdvanceDay();
    void MakeBonusReady();

    void OnGUI() override;
};

} // namespace Tolvane
