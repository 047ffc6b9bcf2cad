#pragma once
// The game's scene: camera and backgrounds, the services, the path puzzle on its board, and the
// screens of the game states ("MainMenu", "PathPuzzle", "LevelComplete", "GameComplete",
// "LevelSelect", the block puzzle's "ModeSelect" and "StartGame", and the economy's "Items", "Bank",
// "PackStore", "Showroom" and "Tracks") with
// their buttons, labels and keyboard/gamepad controls.

#include "game/GameContent.h"

#include "engine/core/Runtime.h"

#include <string>

namespace Tolvane {

inline constexpr const char* kGameSceneName = "Game";
inline constexpr const char* kMainMenuState = "MainMenu";
inline constexpr const char* kPathPuzzleState = "PathPuzzle";
inline constexpr const char* kLevelCompleteState = "LevelComplete";
inline constexpr const char* kGameCompleteState = "GameComplete";
// The block puzzle: the mode list, and the game itself (the state the mode list starts).
inline constexpr const char* kModeSelectState = "ModeSelect";
inline constexpr const char* kBlockPuzzleState = "StartGame";
// The path puzzle's level list.
inline constexpr const char* kLevelSelectState = "LevelSelect";
// The economy's screens: the item list (themes and music), the bank, and the coin packs.
inline constexpr const char* kItemsState = "Items";
inline constexpr const char* kBankState = "Bank";
inline constexpr const char* kPackStoreState = "PackStore";
inline constexpr const char* kShowroomState = "Showroom";
inline constexpr const char* kTracksState = "Tracks";
// The leaderboard the path puzzle reports the highest completed level to.
inline constexpr const char* kPathLeaderboardId = "tolvane.pathpuzzle.levels";

// The menu's star field: stars per picture and pictures in its twinkle cycle.
inline constexpr int kMenuStarCount = 260;
inline constexpr int kMenuStarFrames = 4;

struct GameSceneOptions {
    std::string startState = kMainMenuState;
};

// Registers the scene under kGameSceneName; `content` must outlive the runtime.
void RegisterGameScene(Engine::Runtime& runtime, const GameContent& content, GameSceneOptions options = {});

} // namespace Tolvane
