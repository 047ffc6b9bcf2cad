#pragma once
// CoinPayout: pays coins into the main account each time its object is enabled — put it on the
// screen that shows a finished level or game. It pays `coins`, plus one coin per `pointsPerCoin`
// points of the int stat `scoreKey` when both are set. Add it after whatever writes that stat
// when the screen opens (the game-over panel records the score first). `amountText`, when set,
// shows what the opening paid ("+{0:N0} coins"; hidden when it paid nothing).

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

#include <string>

namespace Tolvane {

class CoinPayout : public Engine::Component {
public:
    int coins = 0;
    std::string scoreKey; // empty: no share of a score
    int pointsPerCoin = 0;
    Engine::Handle<Engine::UI::Text> amountText;
    std::string amountFormat = "+{0:N0} coins";

    // What an opening of the screen pays now.
    int Amount() const;

    void OnEnable() override;
};

} // namespace Tolvane
