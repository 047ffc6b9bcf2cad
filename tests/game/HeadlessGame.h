#pragma once
// What the game's executable puts around its runtime, headless, for scenario tests: 2D physics,
// input, UI events, audio and the device leaderboard, registered for the fixture's life, with a
// clean in-memory prefs store. `LoadContent` reads the game's content as the game does.

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "game/GameContent.h"
#include "game/GameScene.h"
#include "platform/SandboxLeaderboardService.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace TestSupport {

// A path in the temp folder of this process and test case alone: CTest runs the cases side by
// side, so a fixed name would let one case overwrite or delete another's file mid-read.
inline std::filesystem::path ScratchPath(const std::string& stem) {
    return std::filesystem::temp_directory_path() /
           ("tolvane-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + stem);
}

// A data file of this test case's own (at ScratchPath(stem)), written when made and removed with it.
struct ScratchFile {
    std::filesystem::path path;
    ScratchFile(const std::string& stem, const std::string& text) : path(ScratchPath(stem)) {
        std::ofstream(path) << text;
    }
    ~ScratchFile() { std::filesystem::remove(path); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
};

struct HeadlessGame {
    Engine::Runtime rt;
    Engine::PhysicsWorld2D physics{rt};
    Engine::InputSystem input{rt};
    Engine::UI::EventSystem events;
    Engine::AudioSystem audio;
    Tolvane::Platform::SandboxLeaderboardService leaderboard{rt};
    Tolvane::GameContent content;

    HeadlessGame() {
        rt.AddSubsystem(&events);
        rt.AddSubsystem(&audio);
        Engine::Prefs::DeleteAll();
    }
    ~HeadlessGame() {
        rt.RemoveSubsystem(&audio);
        rt.RemoveSubsystem(&events);
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // The game's scene, loaded now on `state`.
    void StartScene(const char* state) {
        Tolvane::GameSceneOptions options;
        options.startState = state;
        Tolvane::RegisterGameScene(rt, content, options);
        rt.LoadSceneNow(Tolvane::kGameSceneName);
    }

    void LoadContent(const std::string& levelFile, const std::string& pieceFile) {
        std::vector<std::string> errors, warnings;
        EXPECT_TRUE(Tolvane::LoadGameContent(levelFile, pieceFile, content, errors, warnings))
            << (errors.empty() ? "" : errors.front());
    }
};

} // namespace TestSupport
