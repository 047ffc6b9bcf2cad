#include "game/GameContent.h"

#include "pathpuzzle/LevelPack.h"

namespace Tolvane {

bool LoadGameContent(const std::string& levelFile, GameContent& content, std::vector<std::string>& errors) {
    LevelPackLoad pack = LoadLevelPack(levelFile);
    if (!pack.Ok()) {
        errors = std::move(pack.errors);
        return false;
    }
    if (pack.levels.empty()) {
        errors = {levelFile + ": the pack holds no levels"};
        return false;
    }
    content.levels = std::move(pack.levels);
    content.sprites = MakeGameSprites();
    content.sounds = MakeGameSounds();
    return true;
}

} // namespace Tolvane
