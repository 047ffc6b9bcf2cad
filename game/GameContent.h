#pragma once
// GameContent: everything the scene is built from that is made or loaded once at start-up — the
// level pack, the painted sprites and the synthesised sounds — shared by every load of the scene.

#include "blockpuzzle/GameBoardDefinition.h"
#include "game/Sounds.h"
#include "game/Sprites.h"

#include <string>
#include <vector>

namespace Tolvane {

struct GameContent {
    std::vector<GameBoardDefinition> levels;
    GameSprites sprites;
    GameSounds sounds;
};

// Loads the level pack at `levelFile` and makes the sprites and sounds. On a bad level file it
// returns false with one message per fault in `errors` (each naming the file, level and fault).
bool LoadGameContent(const std::string& levelFile, GameContent& content, std::vector<std::string>& errors);

} // namespace Tolvane
