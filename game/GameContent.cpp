/*
 * Loads the data files and makes the sprites and sounds that scenes are built from. Each loader
 * reads all its files first, gathers their faults, and fills the content only when there are none,
 * so a failed call leaves it unchanged. The game loader replaces the caller's error list, while
 * the economy loader appends to it, so the game loader has to run first if both share a list.
 */
#include "game/GameContent.h"

#include "pathpuzzle/LevelPack.h"

#include <future>

namespace Tolvane {

namespace {

constexpr int kBlockBoardSide = 10;

} // namespace

bool LoadGameContent(const std::string& levelFile, const std::string& pieceFile, GameContent& content,
                     std::vector<std::string>& errors, std::vector<std::string>& warnings) {
    LevelPackLoad pack = LoadLevelPack(levelFile);
    errors = std::move(pack.errors);
    // An empty pack is reported only when nothing else failed, since a file that could not be read
    // would also have no levels.
    if (errors.empty() && pack.levels.empty())
        errors.push_back(levelFile + ": the pack holds no levels");
    PiecePack pieces = LoadPiecePack(pieceFile);
    errors.insert(errors.end(), pieces.errors.begin(), pieces.errors.end());
    // Copied before the pack is moved into the content, and filled even when loading fails.
    warnings = pieces.warnings;
    if (errors.empty() && pieces.modes.empty())
        errors.push_back(pieceFile + ": the pack holds no game modes");
    if (!errors.empty())
        return false;
    content.levels = std::move(pack.levels);
    content.bands = std::move(pack.bands);
    content.pieces = std::move(pieces);
    content.blockBoard.name = "block";
    content.blockBoard.width = kBlockBoardSide;
    content.blockBoard.height = kBlockBoardSide;
    // All 100 cells are set to 1, and the block count has to agree with that.
    content.blockBoard.map.assign(kBlockBoardSide * kBlockBoardSide, 1);
    content.blockBoard.blockCount = kBlockBoardSide * kBlockBoardSide;
    // The effects are made beside the sprites (they share nothing); the music is streamed as it plays.
    auto sounds = std::async(std::launch::async, [] { return MakeGameSounds(); });
    content.sprites = MakeGameSprites();
    // Waits for the sound thread, and throws here if making the sounds threw.
    content.sounds = sounds.get();
    return true;
}

bool LoadEconomyContent(const std::string& bankFile, const std::string& itemFile, GameContent& content,
                        std::vector<std::string>& errors) {
    auto bank = std::make_shared<BankData>(LoadBankData(bankFile));
    auto items = std::make_shared<ItemCatalog>(LoadItemCatalog(itemFile));
    errors.insert(errors.end(), bank->errors.begin(), bank->errors.end());
    errors.insert(errors.end(), items->errors.begin(), items->errors.end());
    // Both files are checked before either is stored, so the content never holds a new bank beside
    // missing items.
    if (!bank->Ok() || !items->Ok())
        return false;
    content.bank = std::move(bank);
    content.items = std::move(items);
    return true;
}

} // namespace Tolvane
