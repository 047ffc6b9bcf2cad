#pragma once
// CoinPayout: pays coins into the main account each time its object is enabled — put it on the
// screen that shows a finished level or game. It pays `coins`, plus one coin per `pointsPerCoin`
// points of the int stat `scoreKey` when both are set. Add it after whatever writes that stat
// when the screen opens (the game-over panel records the score first).

#include "engine/core/Component.h"

#include <string>

namespace Tolvane {

class CoinPayout : public Engine::Component {
public:
    int coins = 0;
    std::string scoreKey; // empty: no share of a score
    int pointsPerCoin = 0;

    // What an opening of the screen pays now.
    int Amount() const;

    void OnEnable() override;
};

} // namespace Tolvane
