// The path puzzle in the real scene, headless, over a prefs store on a real file: a completed level
// is on disk before the frame that shows it is drawn, and a store that cannot save tells the
// player once while it keeps trying.

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/SubsystemRegistration.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "framework/GameManager.h"
#include "framework/MessageBox.h"
#include "game/GameContent.h"
#include "game/GameScene.h"
#include "game/PathAutoplay.h"
#include "game/SaveProblemNotice.h"
#include "pathpuzzle/PathPuzzle.h"
#include "platform/SandboxLeaderboardService.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

using namespace Engine;
using namespace Tolvane;

namespace {

namespace fs = std::filesystem;

// The stored value of an int key as another process reads the file now; empty when absent.
std::optional<int> OnDisk(const fs::path& file, const char* key) {
    sqlite3* db = nullptr;
    std::optional<int> value;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        const std::string sql = std::string("SELECT value FROM prefs WHERE key = '") + key + "'";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            value = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return value;
}

struct PathGameOnAFile : ::testing::Test {
    // The process id keeps runs of other checkouts on the same machine apart.
    fs::path dir = fs::temp_directory_path() /
                   ("tolvane-saved-" + std::to_string(::getpid()) + "-" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::path file = dir / "prefs.db";
    std::FILE* quiet = std::tmpfile();
    GameContent content;

    PathGameOnAFile() {
        fs::remove_all(dir);
        fs::create_directories(dir);
        Screen::SetSize(540, 960);
        std::vector<std::string> errors, warnings;
        EXPECT_TRUE(LoadGameContent(TOLVANE_LEVELS_FILE, TOLVANE_PIECES_FILE, content, errors, warnings));
    }
    ~PathGameOnAFile() override {
        std::fclose(quiet);
        fs::remove_all(dir);
    }
};

// Looks at the file at the start of drawing, as a kill at that moment would leave it.
struct DrawProbe : Subsystem {
    const fs::path& file;
    int shownComplete = 0; // frames drawn on the level-complete screen
    int unsaved = 0;       // of those, frames whose completed level was not on disk yet
    explicit DrawProbe(const fs::path& f) : file(f) {}
    int Order() const override { return -1000; }
    void Render() override {
        GameManager* game = GameManager::Instance();
        if (!game || !game->IsState(kLevelCompleteState))
            return;
        ++shownComplete;
        if (OnDisk(file, PathPuzzle::HIGHEST_LEVEL_KEY) != Prefs::GetInt(PathPuzzle::HIGHEST_LEVEL_KEY, -1))
            ++unsaved;
    }
};

// The game on a prefs file as the executable runs it headless, on the path puzzle, with `probe`
// (when given) registered right after the store.
struct PathGameHost {
    Subsystem noProbe; // stands in when none is given
    Runtime rt;
    const SubsystemRegistration prefsRegistration;
    const SubsystemRegistration probeRegistration;
    PhysicsWorld2D physics{rt};
    InputSystem input{rt};
    UI::EventSystem events;
    const SubsystemRegistration eventsRegistration{rt, events};
    Platform::SandboxLeaderboardService leaderboard{rt};

    explicit PathGameHost(PrefsStore& store, Subsystem* probe = nullptr)
        : prefsRegistration(rt, store), probeRegistration(rt, probe ? *probe : noProbe) {}
    void Start(const GameContent& content) {
        GameSceneOptions options;
        options.startState = kPathPuzzleState;
        RegisterGameScene(rt, content, options);
        rt.LoadSceneNow(kGameSceneName);
    }
};

TEST_F(PathGameOnAFile, ACompletedLevelIsOnDiskBeforeItIsShown) {
    PrefsStore store(file);
    ASSERT_TRUE(store.IsPersistent());
    Prefs::Scope scope(store);
    DrawProbe probe(file);
    {
        PathGameHost game(store, &probe);
        game.Start(content);
        Runtime& rt = game.rt;
        rt.CreateObject("Bot")->AddComponent<PathAutoplay>()->output = quiet;
        for (int frame = 0; frame < 600 && Prefs::GetInt(PathPuzzle::HIGHEST_LEVEL_KEY, -1) < 2; ++frame)
            rt.Step(1.0f / 60.0f);
    }
    ASSERT_GE(Prefs::GetInt(PathPuzzle::HIGHEST_LEVEL_KEY, -1), 2) << "the bot completed three levels";
    EXPECT_GT(probe.shownComplete, 0);
    EXPECT_EQ(probe.unsaved, 0) << "frames that showed a completed level not yet saved";
}

TEST_F(PathGameOnAFile, AStoreThatCannotSaveTellsThePlayerOnceAndKeepsTrying) {
    {
        PrefsStore first(file);
        first.SetInt("player.firsttime", 0);
    }
    // SQLite's shared-memory side file cannot be made while a directory holds its name.
    const fs::path shm = file.string() + "-shm";
    fs::create_directory(shm);
    PrefsStore store(file);
    ASSERT_TRUE(store.IsPersistent());
    Prefs::Scope scope(store);
    PathGameHost game(store);
    game.Start(content);
    Runtime& rt = game.rt;
    const auto boxShown = [] {
        MessageBox* box = MessageBox::Instance();
        return box && box->panel && box->panel->ActiveSelf() &&
               box->textbox->GetText() == SaveProblemNotice::kRetryingText;
    };

    Prefs::SetInt("pathpuzzle.test.progress", 1);
    for (int i = 0; i < 3; ++i)
        rt.Step(1.0f / 60.0f);
    EXPECT_EQ(store.Trouble(), SaveTrouble::Retrying);
    EXPECT_TRUE(boxShown());
    MessageBox::Instance()->OnOk(); // what the box's OK button calls
    for (int i = 0; i < 30; ++i)
        rt.Step(1.0f / 60.0f);
    EXPECT_FALSE(boxShown()) << "told once, not every failing frame";
    EXPECT_FALSE(OnDisk(file, "pathpuzzle.test.progress").has_value());

    // Once the side file can be made again, a retry on a new connection saves what was kept.
    fs::remove(shm);
    for (int i = 0; i < PrefsStore::kReconnectEvery && store.Trouble() != SaveTrouble::None; ++i)
        rt.Step(1.0f / 60.0f);
    EXPECT_EQ(store.Trouble(), SaveTrouble::None);
    EXPECT_EQ(OnDisk(file, "pathpuzzle.test.progress"), 1);
}

} // namespace
