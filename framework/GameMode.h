#pragma once
// GameMode: a playable variant of the block puzzle as data: its name, its leaderboard identities
// and the pieces the tray deals, and for a timed mode its time limit.

#include "engine/core/Types.h"
#include "scores/SocialProfile.h"

#include <string>
#include <vector>

namespace Tolvane {

// Declared only: the framework does not build on the block puzzle (the puzzle builds on it).
struct GamePieceDefinition;

struct GameMode {
    std::string name;        // the data asset's name; the mode list names its items after it
    std::string displayName; // shown to the player and stored with the last game and high score
    SocialProfile profile;
    std::string description;
    Engine::Int2 gameBoardSize{0};
    // Seconds a timed game lasts; 0 for a game that ends only when no piece fits.
    float timeLimit = 0.0f;
    // Assets outlive the scene; at least one entry.
    std::vector<const GamePieceDefinition*> gamePieceDefinitions;
};

} // namespace Tolvane
