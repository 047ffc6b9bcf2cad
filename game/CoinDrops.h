#pragma once
// Coins for cleared lines in the block game: a pool spawner drops falling coins over the board, a
// collector along the bottom of the screen picks them up through their trigger (bank and
// "current.coins") and shows a rising "+10" for each.

#include "engine/core/Object.h"
#include "pool/PoolSpawner.h"

namespace Tolvane {

struct SceneBuild;
class Puzzle;

inline constexpr const char* kCoinCollectorTag = "collector";
inline constexpr int kCoinsPerLine = 2;

// Builds the spawner and the collector below `parent` (the block game's state object).
PoolSystem::PoolSpawner* BuildCoinDrops(SceneBuild& s, Engine::SceneObject* parent);
// Drops kCoinsPerLine coins for every line `puzzle` clears.
void ConnectCoinDrops(Puzzle& puzzle, Engine::Handle<PoolSystem::PoolSpawner> spawner);

} // namespace Tolvane
