#pragma once
// GameContent: everything the scene is built from that is made or loaded once at start-up — the
// level pack, the painted sprites and the synthesised sounds — shared by every load of the scene.

#include "blockpuzzle/GameBoardDefinition.h"
#include "blockpuzzle/PiecePack.h"
#include "economy/EconomyData.h"
#include "economy/ProductCatalog.h"
#include "game/Sounds.h"
#include "game/Sprites.h"
#include "pathpuzzle/LevelPack.h"

#include <memory>
#include <string>
#include <vector>

namespace Tolvane {

struct GameContent {
    std::vector<GameBoardDefinition> levels;
    std::vector<LevelBand> bands;   // the levels' bands of difficulty; empty when the pack has none
    PiecePack pieces;               // the block puzzle's pieces and game modes
    GameBoardDefinition blockBoard; // the block puzzle's 10 x 10 board
    GameSprites sprites;
    GameSounds sounds;
    // The lenders, payouts and bonus, and the item catalogue; null until LoadEconomyContent (the
    // scene then has a bank and a store without lenders or items). Shared so the assets' in-memory
    // state (a lender's state) stays writable from the const content.
    std::shared_ptr<BankData> bank;
    std::shared_ptr<ItemCatalog> items;
    // The coin packs sold for real money; null until LoadStoreContent (the store is then empty).
    std::shared_ptr<ProductCatalog> products;
};

// Loads the level pack and the piece pack and makes the sprites and sounds. On a bad data file it
// returns false with one message per fault in `errors` (each naming the file, the entry and the
// fault); `warnings` gets what loads but looks wrong.
bool LoadGameContent(const std::string& levelFile, const std::string& pieceFile, GameContent& content,
                     std::vector<std::string>& errors, std::vector<std::string>& warnings);

// Loads the bank and item files into `content`; on a fault returns false with one message per
// fault in `errors` (appended), naming the file, the entry and the fault.
bool LoadEconomyContent(const std::string& bankFile, const std::string& itemFile, GameContent& content,
                        std::vector<std::string>& errors);

// Loads the coin packs into `content`; on a fault returns false with one message per fault.
bool LoadStoreContent(const std::string& productFile, GameContent& content, std::vector<std::string>& errors);

} // namespace Tolvane
