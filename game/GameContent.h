#pragma once
// GameContent: everything the scene is built from that is made or loaded once at start-up — the
// level pack, the painted sprites and the synthesised sounds — shared by every load of the scene.

#include "blockpuzzle/GameBoardDefinition.h"
#include "blockpuzzle/PiecePack.h"
#include "game/Sounds.h"
#include "game/Sprites.h"

#include <string>
#include <vector>

namespace Tolvane {

struct GameContent {
    std::vector<GameBoardDefinition> levels;
    PiecePack pieces;               // the block puzzle's pieces and game modes
    GameBoardDefinition blockBoard; // the block puzzle's 10 x 10 board
    GameSprites sprites;
    GameSounds sounds;
};

// Loads the level pack and the piece pack and makes the sprites and sounds. On a bad data file it
// returns false with one message per fault in `errors` (each naming the file, the entry and the
// fault); `warnings` gets what loads but looks wrong.
bool LoadGameContent(const std::string& levelFile, const std::string& pieceFile, GameContent& content,
                     std::vector<std::string>& errors, std::vector<std::string>& warnings);

} // namespace Tolvane
