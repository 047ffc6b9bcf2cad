#pragma once
// Bests kept under the block modes' earlier board ids ("tolvane.blockpuzzle." + mode name) move to
// the boards the modes report to now, so updating the game does not forget a player's best games.

#include <vector>

namespace Tolvane {

struct GameMode;

void CarryOverEarlierBests(const std::vector<const GameMode*>& modes);

} // namespace Tolvane
