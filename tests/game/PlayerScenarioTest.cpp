// The game as a player meets it, in the real scene with scripted mouse, keyboard and gamepad input:
// the options, modal boxes, the block game's end and resume, the path puzzle's drag, keys and hint,
// and the layout of the main screens on several window shapes.

#include "animation/SpriteAnimation.h"
#include "audio/AudioManager.h"
#include "blockpuzzle/GameBoard.h"
#include "blockpuzzle/GamePiece.h"
#include "blockpuzzle/GamePieceSlot.h"
#include "blockpuzzle/Puzzle.h"
#include "blockpuzzle/PuzzleEffect.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/GameManager.h"
#include "framework/PanelManager.h"
#include "framework/TutorialPanel.h"
#include "game/BlockGameSave.h"
#include "game/ColourMark.h"
#include "game/GameContent.h"
#include "game/GameScene.h"
#include "game/PathHint.h"
#include "game/SceneBuild.h"
#include "pathpuzzle/IntroGameboard.h"
#include "pathpuzzle/PathPuzzle.h"
#include "platform/SandboxLeaderboardService.h"
#include "tests/game/HeadlessGame.h"
#include "widgets/PlatformContent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <unistd.h>

using namespace Engine;
using namespace Tolvane;

namespace {

namespace fs = std::filesystem;

// Bars half as wide as the board: two side by side fill a row, which is cleared at once.
constexpr const char* kBars = R"({"pieces": [{"name": "bar", "score": 5, "colors": ["#40a0ff"],
    "rows": ["#####"]}],
  "modes": [{"name": "bars", "displayName": "Bars", "gameBoardSize": [10, 10],
    "profile": {"androidLeaderboardId": "test.bars"}, "gamePieceDefinitions": ["bar"]}]})";
// Squares of nine never fill a line of ten: nine drops, then no square fits.
constexpr const char* kSquares = R"({"pieces": [{"name": "square", "score": 9, "colors": ["#ff8000"],
    "rows": ["###", "###", "###"]}],
  "modes": [{"name": "squares", "displayName": "Squares", "gameBoardSize": [10, 10],
    "profile": {"androidLeaderboardId": "test.squares"}, "gamePieceDefinitions": ["square"]}]})";

// One frame at 60 per second. The frame counts in the tests convert by it: 30 frames are half a
// second, 90 are a second and a half.
constexpr float kStep = 1.0f / 60.0f;

// The constructor writes the pieces and loads the content, Start builds the scene, and the other
// helpers work on that running scene. Input goes in through ScriptedInput as positions and keys,
// so whatever lies on top or holds the focus receives it, as it would for a player.
struct PlayerScenario : ::testing::Test, TestSupport::HeadlessGame {
    // The process id keeps test processes running side by side from overwriting each other's
    // pieces file.
    fs::path pieces =
        fs::temp_directory_path() / ("tolvane-player-scenario-" + std::to_string(::getpid()) + ".json");

    explicit PlayerScenario(const char* piecesJson = kBars, Int2 screen = {540, 960}) {
        Screen::SetSize(screen.x, screen.y);
        // The stream is a temporary that closes at the end of this statement, so the text is fully
        // on disk before LoadContent opens the file.
        std::ofstream(pieces) << piecesJson;
        LoadContent(TOLVANE_LEVELS_FILE, pieces.string());
    }
    ~PlayerScenario() override {
        fs::remove(pieces);
        // The screen size is global and outlives the fixture, so the default shape is put back for
        // whichever test runs next in this process.
        Screen::SetSize(540, 960);
    }
    void Start(const char* state = kMainMenuState, bool tutorialSeen = true) {
        // Stored before the scene loads. Without it the first block game opens the tutorial over
        // the board; tests of that tutorial pass false to leave the key alone.
        if (tutorialSeen)
            Prefs::SetInt("player.firsttime", 0);
        GameSceneOptions options;
        options.startState = state;
        RegisterGameScene(rt, content, options);
        rt.LoadSceneNow(kGameSceneName);
        Frames(40); // the tray's pieces have slid into their places
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.Step(kStep);
    }
    GameManager& Game() { return *GameManager::Instance(); }
    bool PanelOpen(const char* name) {
        // A panel that is not registered reads as closed rather than failing.
        SceneObject* p = PanelManager::Instance()->Get(name);
        return p && p->ActiveSelf();
    }
    SceneObject* MessageBoxPanel() { return rt.Find("MessageBox"); } // null while closed
    bool BoxOpen() { return MessageBoxPanel() != nullptr; }
    bool LeaveBoxOpen() { return rt.Find("LeaveBox") != nullptr; } // null while closed
    // The active control (button, toggle) of that name, or null.
    UI::Selectable* Control(const std::string& name) {
        // The name alone does not decide: a control on a screen that is not showing is passed
        // over, and the first active match wins.
        for (UI::Selectable* s : rt.FindObjectsOfType<UI::Selectable>())
            if (s->Name() == name && s->IsActiveAndEnabled())
                return s;
        return nullptr;
    }
    Vec2 PointerAt(const UI::Rect& screenRect) const {
        // UI rectangles count y from the top of the screen and the pointer counts it from the
        // bottom. On a screen 960 high, a centre at y 100 becomes 860.
        const Vec2 c = screenRect.Center();
        return {c.x, static_cast<float>(Screen::Height()) - c.y};
    }
    // A click where a person would click the control: down, then up a frame later.
    void Click(const std::string& name) {
        UI::Selectable* s = Control(name);
        // This ends only the helper when the control is missing; the test itself goes on, so later
        // expectations may fail as a consequence.
        ASSERT_NE(s, nullptr) << "no control " << name;
        // The click goes to a place, not to the control found. If a box or panel covers that
        // place, the covered control gets nothing, which several tests rely on.
        const Vec2 at = PointerAt(UI::RectTransform::Of(*s->GetSceneObject()).ScreenRect());
        ScriptedInput::PointerDown(at);
        Frames(1);
        ScriptedInput::PointerUp(at);
        Frames(2);
    }
    // Press and release fall in separate frames, so the key is seen held for exactly one step.
    void Key(KeyCode key) {
        ScriptedInput::KeyPress(key);
        Frames(1);
        ScriptedInput::KeyRelease(key);
        Frames(1);
    }
    SceneObject* Selected() { return UI::EventSystem::Current()->CurrentSelectedGameObject(); }
    // The root counts as below itself, and a null object is below nothing, so a lost focus makes
    // the focus checks fail.
    bool Below(const SceneObject* o, const SceneObject* root) {
        for (; o; o = o->Parent())
            if (o == root)
                return true;
        return false;
    }
    // Camera screen points already count y from the bottom, as the pointer does, so there is no
    // flip here, unlike in PointerAt.
    Vec2 ScreenOfWorld(Vec3 world) const {
        const Vec3 s = Camera::Main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Needs a loaded scene with a board in it; an empty search result has no front element.
    GameBoard& Board() { return *rt.FindObjectsOfType<GameBoard>().front(); }
    Vec2 ScreenOfCell(Int2 cell) {
        // Whole numbers in the board's own space are the centres of cells, so cell (0, 0) spans
        // -0.5 to 0.5 on both axes.
        return ScreenOfWorld(Board().GetTransform().TransformPoint(
            {static_cast<float>(cell.x), static_cast<float>(cell.y), 0.0f}));
    }
    // Looked up afresh on each call, because leaving a game or playing again replaces the
    // controller; a pointer kept across that would be stale.
    Puzzle* BlockController() { return Game().GetSceneObject()->GetComponentInChildren<Puzzle>(); }
    PathPuzzle& Path() { return *rt.FindObjectsOfType<PathPuzzle>().front(); }
    // Drags the piece of tray place `place` by its cell (0, 0) onto `cell`.
    void DropPiece(int place, Int2 cell) {
        Puzzle* puzzle = BlockController();
        ASSERT_NE(puzzle, nullptr);
        // The tray has three places, 0 to 2. An empty one ends the helper before any input is
        // sent.
        GamePieceSlot* slot = puzzle->gamePieceSlots[static_cast<std::size_t>(place)].Get();
        ASSERT_TRUE(slot && !slot->Empty());
        const Vec2 from = ScreenOfWorld(slot->gamePiece->GetTransform().Position());
        const Vec2 to = ScreenOfCell(cell);
        ScriptedInput::PointerDown(from);
        Frames(1);
        // The pointer travels in four quarter steps of a frame each, so the game sees a drag and
        // not a jump. The last step, 4/4, lands exactly on the target.
        for (int i = 1; i <= 4; ++i) {
            ScriptedInput::PointerMove(from + (to - from) * (static_cast<float>(i) / 4.0f));
            Frames(1);
        }
        ScriptedInput::PointerUp(to);
        // Only one frame passes after the release. Tests that look at dissolving blocks or an
        // effect just starting depend on this being so short.
        Frames(1);
    }
    // Nine squares in a three-by-three grid (with the squares' pieces): then nothing fits and the
    // game is over.
    void FillWithNineSquares() {
        // Squares at 0, 3 and 6 on both axes cover cells 0 to 8, so row 9 and column 9 stay empty
        // and no line fills. The strip left over is one cell wide, too narrow for another square.
        int place = 0;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) {
                DropPiece(place, {x * 3, y * 3});
                // Places are used in the order 0, 1, 2, which empties the tray every third drop;
                // the half second after each drop gives the next pieces time to arrive.
                place = (place + 1) % 3;
                Frames(30);
            }
    }
    // Blocks still shown on the board's free cells.
    int StrandedBlocks() {
        // Only direct children named "Block" on cells marked free are counted. A cleared cell is
        // free at once while its block is still fading, so the count is above zero during a
        // dissolve and must return to zero.
        int n = 0;
        for (const auto& slot : Board().Slots())
            if (slot && slot->free)
                for (const Transform* child : slot->GetTransform().Children())
                    n += child->GetSceneObject().Name() == "Block" ? 1 : 0;
        return n;
    }
};

TEST_F(PlayerScenario, TheOptionTogglesStoreTheAudioOptionsAndShowThemWhenReopened) {
    Start();
    Click("Options");
    ASSERT_TRUE(PanelOpen("options")) << "the options are reachable from the main menu";
    AudioManager* audioManager = AudioManager::Instance();
    // Music has to start out on, or the click below would switch it on and the expectations would
    // be reversed.
    ASSERT_TRUE(audioManager->MusicEnabled());

    Click("Music");
    // The fallback of -1 is neither on nor off, so an option that was never stored fails here
    // instead of passing as 0.
    EXPECT_EQ(Prefs::GetInt("options.music", -1), 0);
    EXPECT_FALSE(audioManager->MusicEnabled());
    ASSERT_NE(audioManager->MusicSource(), nullptr);
    EXPECT_FALSE(audioManager->MusicSource()->IsPlaying()) << "the music stops at once";
    Click("Sound");
    EXPECT_EQ(Prefs::GetInt("options.sfx", -1), 0);
    EXPECT_FALSE(audioManager->IsSfxEnabled());
    // Read before the click, as the expected value is derived from it: 0.73 less 0.1 is 0.63,
    // which rounds to 0.6.
    const float volume = audioManager->MusicVolume();
    Click("VolumeDown");
    EXPECT_NEAR(Prefs::GetFloat("options.music_volume", -1.0f), std::round((volume - 0.1f) * 10.0f) / 10.0f,
                1e-4f)
        << "a step down, to a tenth";
    Click("Fullscreen");
    EXPECT_EQ(Prefs::GetInt("options.fullscreen", -1), 1);

    Click("Close");
    EXPECT_FALSE(PanelOpen("options"));
    Click("Options");
    // The cast relies on these controls being toggles and on the panel being open, since Control
    // returns null for an inactive one.
    EXPECT_FALSE(static_cast<UI::Toggle*>(Control("Music"))->IsOn()) << "reopened, it shows what is stored";
    EXPECT_FALSE(static_cast<UI::Toggle*>(Control("Sound"))->IsOn());
    EXPECT_TRUE(static_cast<UI::Toggle*>(Control("Fullscreen"))->IsOn());
    Click("Music");
    EXPECT_EQ(Prefs::GetInt("options.music", -1), 1);
    EXPECT_TRUE(audioManager->MusicSource()->IsPlaying());
}

TEST_F(PlayerScenario, ColourMarksAndReducedMotionFollowTheirOptions) {
    Start();
    // Taken before the option changes, so the same gate is read on both sides of the switch.
    auto* gate = rt.FindObjectsOfType<MotionGate>().front();
    EXPECT_TRUE(gate->animation->Enabled()) << "the stars twinkle by default";
    Click("Options");
    Click("ColourMarks");
    Click("ReducedMotion");
    Click("Close");
    EXPECT_EQ(Prefs::GetInt("options.colour_marks", 0), 1);
    EXPECT_FALSE(gate->animation->Enabled());
    Click("PlayBlock");
    Click("bars");
    Puzzle* puzzle = BlockController();
    ASSERT_NE(puzzle, nullptr);
    // This piece is dealt after the option was switched on, so the test covers new blocks taking
    // up the setting.
    GamePiece* piece = puzzle->gamePieceSlots[0]->gamePiece.Get();
    SceneObject* block = piece->GetBlock({0, 0});
    SceneObject* mark = FindBelow(block, "Mark");
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->GetComponent<SpriteRenderer>()->Enabled()) << "every block carries its shape";
}

// Reduced motion holds the menu's intro line and the block board's gradient still, and lets them go
// again when switched off.
TEST_F(PlayerScenario, ReducedMotionHoldsTheIntroLineAndTheBoardGradientStill) {
    Start();
    auto* intro = rt.FindObjectsOfType<IntroGameboard>().front();
    // Copies the line, lets half a second pass and compares. The copy matters: a reference would
    // follow the line and always compare equal.
    const auto introMoves = [&] {
        const std::vector<Int2> before = intro->Line();
        Frames(30);
        return intro->Line() != before;
    };
    EXPECT_TRUE(introMoves());
    Click("Options");
    Click("ReducedMotion");
    Click("Close");
    EXPECT_FALSE(introMoves());

    Click("PlayBlock");
    Click("bars");
    // There is no gradient to find until a mode has been opened, so the lookup waits until here.
    auto* effect = rt.FindObjectsOfType<PuzzleEffect>().front();
    const auto gradientMoves = [&] {
        const Vec2 before = effect->CurrentPosition();
        Frames(30);
        return effect->CurrentPosition() != before;
    };
    EXPECT_FALSE(gradientMoves());
    Key(KeyCode::Escape); // the block game's options
    Click("ReducedMotion");
    Click("Close");
    // The same effect object is asked again: switching the option must release the running
    // gradient without a new game.
    EXPECT_TRUE(gradientMoves());
}

// What the menu's decorations show, per decoration: where each is and how it is turned, which
// picture it shows, and the intro board's line.
std::map<std::string, std::vector<double>> MenuDecorationLooks(Runtime& rt) {
    // Decorations sharing a name share one list, filled in the order the scene is walked. Two
    // snapshots are therefore equal only if every such decoration looks the same in both.
    std::map<std::string, std::vector<double>> looks;
    // The lambda has to call itself for the children, which it can do through a named
    // std::function but not through an auto variable.
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
        const std::string& name = o.Name();
        if (o.ActiveInHierarchy() && name == "Bonus") // the ready bonus's pulse
            looks[name].push_back(o.GetTransform().LocalScale().x);
        if (o.ActiveInHierarchy() && (name == "Sparkle" || name == "MenuGem" || name == "Firefly" ||
                                      name == "Coin" || name == "Stars")) {
            std::vector<double>& look = looks[name];
            const Transform& t = o.GetTransform();
            look.insert(look.end(), {t.Position().x, t.Position().y, t.EulerAngles().z});
            const Sprite* shown = nullptr;
            if (auto* image = o.GetComponent<UI::Image>())
                shown = image->GetSprite().get();
            else if (auto* renderer = o.GetComponent<SpriteRenderer>())
                shown = renderer->GetSprite().get();
            // The sprite's address stands in for the picture, so that it fits among the numbers.
            // It tells one picture from another but not a change inside the same picture.
            look.push_back(static_cast<double>(reinterpret_cast<std::uintptr_t>(shown)));
            if (auto* twinkle = o.GetComponent<SpriteAnimation>()) // the star field rewrites one picture
                look.push_back(twinkle->Frame());
        }
        for (Transform* child : o.GetTransform().Children())
            walk(child->GetSceneObject());
    };
    // Walking from every root covers the canvases as well as the world objects, wherever a
    // decoration happens to hang.
    for (Transform* root : rt.RootTransforms())
        walk(root->GetSceneObject());
    for (IntroGameboard* intro : rt.FindObjectsOfType<IntroGameboard>())
        for (const Int2 cell : intro->Line())
            looks["IntroLine"].insert(looks["IntroLine"].end(), {double(cell.x), double(cell.y)});
    return looks;
}

// The menu's decorations (the coin bar's coin, the ready bonus's pulse, the title's sparkles, the
// gem, the fireflies, the star field and the intro line) move on the decoration beat only, every one of them;
// they stand under reduced motion (the coin face on) and while decoration rests, and move on after input.
TEST_F(PlayerScenario, TheMenuDecorationsMoveOnTheBeatAndStandUnderReducedMotionAndAtRest) {
    Start();
    const auto before = MenuDecorationLooks(rt);
    // Checked first, because a decoration missing from the menu could not be caught by the
    // comparisons that follow, which go over the names found.
    for (const char* name : {"Sparkle", "MenuGem", "Firefly", "Coin", "Stars", "IntroLine", "Bonus"})
        ASSERT_TRUE(before.count(name)) << "no " << name << " on the menu";
    int beats = 0;
    std::set<std::string> moved;
    for (int frame = 0; frame < 200; ++frame) { // the coin turns over every three seconds
        // Taken anew on every pass, so a movement is pinned to the single frame in which it
        // happened.
        const auto looks = MenuDecorationLooks(rt);
        Frames(1);
        const auto now = MenuDecorationLooks(rt);
        // Asked after the step, so it tells whether the frame just run was a beat. Between beats
        // the two snapshots must match exactly, without tolerance.
        if (rt.DecorationBeat())
            ++beats;
        else
            EXPECT_EQ(now, looks) << "moved between beats, frame " << frame;
        // The lookup by at() throws if a name was absent one frame earlier, so the set of
        // decorations must not grow during the loop.
        for (const auto& [name, look] : now)
            if (looks.at(name) != look)
                moved.insert(name);
    }
    // 200 frames with 40 beats means one beat in every five frames, or twelve a second.
    EXPECT_EQ(beats, 40);
    for (const auto& [name, look] : before)
        EXPECT_TRUE(moved.count(name)) << name << " stood still";

    Click("Options");
    Click("ReducedMotion");
    Click("Close");
    // Two frames let the change take hold before the reference snapshot; the next two seconds are
    // compared with it.
    Frames(2);
    const auto reduced = MenuDecorationLooks(rt);
    Frames(120);
    EXPECT_EQ(MenuDecorationLooks(rt), reduced) << "moved under reduced motion";
    SceneObject* coin = FindBelow(rt.Find("OpenBank"), "Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->GetComponent<UI::Image>()->GetSprite(), content.sprites.coinSpin.front()) << "face on";
    // A list of exactly one number also says that there is a single active bonus on the menu.
    EXPECT_EQ(reduced.at("Bonus"), std::vector<double>{1.0}) << "the ready bonus at its own size";

    Click("Options");
    Click("ReducedMotion");
    Click("Close");
    rt.SetDecorationRestAfter(1.0); // as a window does; headless runs never rest by themselves
    // Starts the idle time from now, so the 60 frames below add up to the one second that brings
    // on the rest.
    rt.NoteInput();
    Frames(60);
    ASSERT_TRUE(rt.DecorationResting());
    const auto resting = MenuDecorationLooks(rt);
    Frames(120);
    EXPECT_EQ(MenuDecorationLooks(rt), resting) << "moved while resting";
    rt.NoteInput();
    // Half a second holds about six beats, enough for a woken decoration to have changed.
    Frames(30);
    const auto woken = MenuDecorationLooks(rt);
    EXPECT_NE(woken.at("Sparkle"), resting.at("Sparkle")) << "input wakes the decorations";
    EXPECT_NE(woken.at("MenuGem"), resting.at("MenuGem"));
}

// The level widget's fill sound plays once per showing: the menu opening at start-up (or again
// later) is one showing, not one for the menu's state and another for the widget's docking there.
TEST_F(PlayerScenario, TheLevelWidgetSoundsOncePerShowingOfTheMenu) {
    // Effects are one-shots on the manager's pool; nothing else sounds on the resting menu.
    const auto effectsPlaying = [] {
        // Null handles in the pool are skipped, and each playing source counts as one, so a sound
        // started twice at once shows up as 2.
        int n = 0;
        for (const Handle<AudioSource>& source : AudioManager::Instance()->Pool())
            n += source && source->IsPlaying() ? 1 : 0;
        return n;
    };
    // The scene is started by hand here because Start runs 40 frames, and the sound has to be
    // counted in the very first one.
    Prefs::SetInt("player.firsttime", 0);
    RegisterGameScene(rt, content, GameSceneOptions{});
    rt.LoadSceneNow(kGameSceneName);
    Frames(1);
    EXPECT_EQ(effectsPlaying(), 1);
    Frames(60); // the clip has ended
    // The pool must be silent before the second showing, or a leftover clip would be counted with
    // the new one.
    ASSERT_EQ(effectsPlaying(), 0);
    // Leaving for another state and returning makes a second showing of the menu, which again must
    // sound once.
    Game().SetState(kPathPuzzleState);
    Frames(2);
    Game().SetState(kMainMenuState);
    Frames(1);
    EXPECT_EQ(effectsPlaying(), 1);
}

TEST(ColourMarkShapes, EachHueFamilyHasItsOwnShapeAndGreysTheLast) {
    struct Case {
        Rgba color;
        int shape;
    };
    // The hues are roughly 0, 44, 124, 199 and 232 degrees, giving shapes 0 to 4. The last colour
    // has nearly equal channels, so its hue means little and it takes shape 5, the last of the
    // six.
    for (const Case& c : {Case{{0.9f, 0.1f, 0.1f, 1}, 0}, Case{{0.96f, 0.77f, 0.26f, 1}, 1},
                          Case{{0.4f, 0.73f, 0.42f, 1}, 2}, Case{{0.31f, 0.76f, 0.97f, 1}, 3},
                          Case{{0.2f, 0.3f, 0.95f, 1}, 4}, Case{{0.6f, 0.6f, 0.62f, 1}, 5}})
        EXPECT_EQ(ColourMark::ShapeFor(c.color, 6), c.shape)
            << c.color.r << "," << c.color.g << "," << c.color.b;
}

TEST_F(PlayerScenario, OnlyTheOpenBoxTakesKeysAndClicksAndEscapeAnswersItWithCancel) {
    Start();
    LogCapture log;
    Key(KeyCode::Escape);
    ASSERT_TRUE(BoxOpen()) << "Escape on the menu asks before quitting";
    SceneObject* box = MessageBoxPanel();
    EXPECT_TRUE(Below(Selected(), box)) << "the box takes the focus";
    // All four directions are tried one after another from wherever the focus then is, so a way
    // out at any edge of the box would show.
    for (KeyCode k : {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow}) {
        Key(k);
        EXPECT_TRUE(Below(Selected(), box)) << "arrows never leave the box";
    }
    // A click on the path puzzle's button behind the box does nothing.
    const Vec2 behind = PointerAt(UI::RectTransform::Of(*Control("PlayPath")->GetSceneObject()).ScreenRect());
    // Press and release arrive together here. The button is still active behind the box, so only
    // the box on top can keep it from being pressed.
    ScriptedInput::Tap(behind);
    Frames(2);
    EXPECT_TRUE(Game().IsState(kMainMenuState));
    EXPECT_TRUE(BoxOpen());

    Key(KeyCode::Escape);
    EXPECT_FALSE(BoxOpen()) << "Escape is Cancel";
    // The focus has to be restored to the object that had it before the box opened, or keyboard
    // players would lose their place.
    EXPECT_EQ(Selected(), Control("PlayPath")->GetSceneObject()) << "the focus is back where it was";
    EXPECT_FALSE(rt.QuitRequested());
    EXPECT_FALSE(PanelOpen("options"));

    // In the block game: the leave question answered with Escape neither leaves nor opens the
    // options.
    Click("PlayBlock");
    Frames(2);
    ASSERT_TRUE(Game().IsState(kModeSelectState));
    Click("bars");
    ASSERT_TRUE(Game().IsState(kBlockPuzzleState));
    Click("Back");
    ASSERT_TRUE(LeaveBoxOpen());
    // Escape both answers a box and opens the options in a block game. One press must do just the
    // first, so the options are checked right after.
    Key(KeyCode::Escape);
    EXPECT_FALSE(LeaveBoxOpen());
    EXPECT_FALSE(PanelOpen("options")) << "no panel stacks over the box";
    EXPECT_TRUE(Game().IsState(kBlockPuzzleState));
    // Enter answers the box itself (Leave), never a button behind it.
    Click("Back");
    // No pointer is involved: Enter goes to the focused control, so this also shows that Leave
    // holds the focus when the box opens.
    Key(KeyCode::Return);
    EXPECT_FALSE(LeaveBoxOpen());
    EXPECT_TRUE(Game().IsState(kMainMenuState));
}

// The question before leaving names what leaving does; Keep playing goes back to the game as it
// was, saved and unscored, with the focus where it was.
TEST_F(PlayerScenario, TheLeaveQuestionNamesTheScoreAndKeepPlayingGoesBackToTheGame) {
    Start(kBlockPuzzleState);
    DropPiece(0, {0, 3});
    Frames(2);
    // One bar is worth its 5 points, and five cells of row 3 do not complete a line.
    ASSERT_EQ(Prefs::GetInt("score", 0), 5);
    Click("Back");
    ASSERT_TRUE(LeaveBoxOpen());
    SceneObject* text = FindBelow(rt.Find("LeaveBox"), "Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetComponentInChildren<UI::Text>()->GetText(),
              "Leave this game?\nIt ends here with 5 points.");
    EXPECT_EQ(Selected(), Control("Leave")->GetSceneObject()) << "the box takes the focus";
    Click("KeepPlaying");
    EXPECT_FALSE(LeaveBoxOpen());
    EXPECT_TRUE(Game().IsState(kBlockPuzzleState));
    // A report here would mean that the game was scored by the question alone, before the player
    // chose to leave.
    EXPECT_TRUE(leaderboard.Reports().empty()) << "staying scores nothing";
    EXPECT_TRUE(Prefs::HasKey(kBlockSaveKey)) << "the game is still saved";
    // The second bar goes into a different row, so again nothing clears and the score is 5 + 5 =
    // 10.
    DropPiece(1, {0, 5});
    EXPECT_EQ(Prefs::GetInt("score", 0), 10) << "and goes on";
}

// "Quit to menu" in the options asks the same question over a game in progress, and Leave scores it.
TEST_F(PlayerScenario, QuitToMenuFromTheOptionsAsksBeforeLeavingAGame) {
    Start(kBlockPuzzleState);
    DropPiece(0, {0, 3});
    Frames(2);
    Click("Options");
    ASSERT_TRUE(PanelOpen("options"));
    Click("QuitToMenu");
    // The options have to close before the question appears, so that the two never lie over each
    // other.
    EXPECT_FALSE(PanelOpen("options"));
    ASSERT_TRUE(LeaveBoxOpen());
    EXPECT_TRUE(Game().IsState(kBlockPuzzleState));
    Click("Leave");
    EXPECT_TRUE(Game().IsState(kMainMenuState));
    // Exactly one report: leaving must neither skip the score nor send it twice.
    ASSERT_EQ(leaderboard.Reports().size(), 1u);
    EXPECT_EQ(leaderboard.Reports()[0].value, 5);
}

TEST_F(PlayerScenario, LeavingWhileClearedBlocksDissolveLeavesNoBlockOnAFreeCell) {
    Start(kBlockPuzzleState);
    DropPiece(0, {0, 3});
    // Cells 0 to 4 and 5 to 9 together fill row 3, so this drop starts the dissolve.
    DropPiece(1, {5, 3});
    ASSERT_NE(BlockController(), nullptr);
    EXPECT_EQ(Prefs::GetInt("score", 0), 5 + 5 + 10) << "two bars and their cleared row";
    // Has to be checked without further frames. If the blocks had already gone, leaving would no
    // longer interrupt anything and the test would prove nothing.
    EXPECT_GT(StrandedBlocks(), 0) << "the row is still dissolving";
    // Home, then Leave: the controller goes while its blocks dissolve.
    Click("Back");
    // Each click takes only three frames, so the controller is removed about a tenth of a second
    // after the row cleared.
    Click("Leave");
    ASSERT_TRUE(Game().IsState(kMainMenuState));
    Frames(2);
    ASSERT_EQ(leaderboard.Reports().size(), 1u) << "a game left midway is scored like a finished one";
    EXPECT_EQ(leaderboard.Reports()[0].value, 20);
    EXPECT_FALSE(Prefs::HasKey(kBlockSaveKey)) << "nothing to resume";
    Click("PlayBlock");
    Frames(2);
    // The board serves the next game too, so blocks that nobody removed would appear on cells that
    // count as free.
    Click("bars");
    Frames(2);
    EXPECT_EQ(StrandedBlocks(), 0);
}

TEST_F(PlayerScenario, PlayAgainWhileTheLastClearDissolvesStartsACleanBoard) {
    Start(kBlockPuzzleState);
    DropPiece(1, {0, 5});
    DropPiece(2, {5, 5});
    // Confirms that the panel below opens while the row is still going, which is the situation
    // under test.
    ASSERT_GT(StrandedBlocks(), 0);
    // The game-over panel's Play again is the other way a controller goes mid-dissolve.
    PanelManager::Instance()->Open(Puzzle::GAMEOVER_PANEL);
    Frames(1);
    Click("PlayAgain");
    Frames(2);
    EXPECT_FALSE(PanelOpen(Puzzle::GAMEOVER_PANEL));
    EXPECT_EQ(StrandedBlocks(), 0);
}

// Differs from its base only in the pieces: with these a game comes to its end after nine drops.
struct SquaresScenario : PlayerScenario {
    SquaresScenario() : PlayerScenario(kSquares) {}
};

TEST_F(SquaresScenario, TheGameOverPanelStaysUntilPlayAgainOrMenu) {
    Start(kBlockPuzzleState);
    FillWithNineSquares();
    ASSERT_TRUE(PanelOpen(Puzzle::GAMEOVER_PANEL));
    // Pressed twice, because the second press would reveal a first one that had quietly changed
    // what Escape acts on.
    for (KeyCode k : {KeyCode::Escape, KeyCode::Escape}) {
        Key(k);
        EXPECT_TRUE(PanelOpen(Puzzle::GAMEOVER_PANEL)) << "back does not close it";
        EXPECT_FALSE(PanelOpen("options")) << "and opens nothing over it";
    }
    // The header's button is still active and is found, but the panel lies over its place and
    // takes the click.
    Click("Options"); // the header's button, behind the panel
    EXPECT_FALSE(PanelOpen("options"));
    EXPECT_TRUE(PanelOpen(Puzzle::GAMEOVER_PANEL));
    // The numbers agree and are formatted alike.
    auto text = [&](const char* screen, const char* name) {
        SceneObject* box = FindBelow(rt.Find(screen), name);
        // A missing object or text yields "?", which matches none of the expected strings, so a
        // renamed label fails visibly and does not crash.
        UI::Text* t = box ? box->GetComponentInChildren<UI::Text>() : nullptr;
        return t ? t->GetText() : std::string("?");
    };
    // Nine squares at 9 points each make 81, with no cleared line adding to it.
    EXPECT_EQ(text("BlockCanvas", "Score"), "81");
    EXPECT_EQ(text(Puzzle::GAMEOVER_PANEL, "Score"), "81") << "header and panel show the same score";
    EXPECT_EQ(text(Puzzle::GAMEOVER_PANEL, "Best"), "Best 81");
    EXPECT_EQ(text("BlockCanvas", "Best"), "Squares - best 81") << "the header's best follows a new best";
    Click("PlayAgain");
    EXPECT_FALSE(PanelOpen(Puzzle::GAMEOVER_PANEL));
    Puzzle* puzzle = BlockController();
    ASSERT_NE(puzzle, nullptr);
    // The new game must deal into all three places, not only those that were empty when the last
    // one ended.
    for (const auto& slot : puzzle->gamePieceSlots)
        EXPECT_FALSE(slot->Empty()) << "a full tray: the game goes on";
}

// A drop that clears two lines or more: "On fire!" pops in, stays a moment and fades away.
TEST_F(PlayerScenario, OnFirePopsInAndFadesAway) {
    Start(kBlockPuzzleState);
    // Columns 5 to 9 filled above row 0, then row 0 in two halves: the last bar completes row 0
    // and five columns at once.
    int drop = 0;
    // Nine bars go to rows 1 to 9, which leaves each of those rows half full and columns 5 to 9
    // one cell short. Nothing clears yet.
    for (int y = 1; y <= 9; ++y, ++drop) {
        DropPiece(drop % 3, {5, y});
        Frames(30);
    }
    // The drop counter is 9 here, so this bar comes from place 0 and the last one, with the
    // counter at 10, from place 1.
    DropPiece(drop++ % 3, {0, 0});
    Frames(30);
    SceneObject* fire = FindBelow(rt.Find("BlockCanvas"), "OnFire");
    // The object is found although it is inactive, so its state can be checked before and after
    // the drop that sets it off.
    ASSERT_NE(fire, nullptr);
    ASSERT_FALSE(fire->ActiveInHierarchy());
    // Columns 5 to 9 and row 0 become full together, five lines and one.
    DropPiece(drop % 3, {5, 0});
    ASSERT_TRUE(fire->ActiveInHierarchy()) << "six lines in one drop";
    EXPECT_NE(fire->GetTransform().LocalScale().x, 1.0f) << "popping in";
    const auto alpha = [&] { return UI::CanvasGroup::Resolve(*fire).alpha; };
    UI::Image* glow = FindBelow(fire, "Flash")->GetComponent<UI::Image>();
    // Read in the first frame of the effect, before the flicker dims it, and compared after the
    // next frames.
    const float lit = glow->Color().a;
    Frames(15); // 0.25 s: out
    EXPECT_GT(lit, 0.4f);
    EXPECT_LT(glow->Color().a, 0.1f);
    // The times add up from the drop: 15 + 15 frames are 0.5 s, 24 more make 0.9 s, and the last
    // 24 make 1.3 s.
    Frames(15); // 0.5 s: back
    EXPECT_GT(glow->Color().a, 0.4f) << "it flickers";
    EXPECT_FLOAT_EQ(fire->GetTransform().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(alpha(), 1.0f) << "held a moment";
    Frames(24); // 0.9 s
    EXPECT_LT(alpha(), 1.0f) << "fading";
    // The flicker ends sooner than the line itself, so here the glow is already gone while the
    // object is still active.
    EXPECT_FLOAT_EQ(glow->Color().a, 0.0f) << "the flicker is over";
    EXPECT_TRUE(fire->ActiveInHierarchy());
    Frames(24); // 1.3 s
    EXPECT_FALSE(fire->ActiveInHierarchy());
}

// The first score of a mode is a new best: its line pops in over a gold flash that fades, and
// both come to rest; the next game's lower score shows neither.
TEST_F(SquaresScenario, ANewBestPopsInOverAFlashThatFades) {
    Start(kBlockPuzzleState);
    // FillWithNineSquares would run half a second past the last drop and miss the start of the
    // pop. This loop steps frame by frame and stops as soon as the panel is open. Drop 4, for
    // example, takes place 1 and goes to cell (3, 3).
    const auto playToGameOver = [&] {
        for (int i = 0; i < 9; ++i) {
            DropPiece(i % 3, {(i % 3) * 3, (i / 3) * 3});
            for (int f = 0; f < 30 && !PanelOpen(Puzzle::GAMEOVER_PANEL); ++f)
                Frames(1);
        }
    };
    SceneObject* line = nullptr;
    SceneObject* flash = nullptr;
    // Captures the pointer by reference, so it can be defined before the flash is found; it must
    // not be called until then.
    const auto flashAlpha = [&] { return flash->GetComponent<UI::Image>()->Color().a; };
    playToGameOver();
    ASSERT_TRUE(PanelOpen(Puzzle::GAMEOVER_PANEL));
    line = FindBelow(PanelManager::Instance()->Get(Puzzle::GAMEOVER_PANEL), "NewBest");
    flash = FindBelow(line, "Flash");
    ASSERT_TRUE(line && flash);
    // Only meaningful in the first frames after the panel opens; any extra step before this line
    // brings the scale closer to 1.
    EXPECT_LT(line->GetTransform().LocalScale().x, 1.0f) << "popping in";
    EXPECT_TRUE(flash->ActiveInHierarchy());
    EXPECT_GT(flashAlpha(), 0.3f);
    Frames(90);
    EXPECT_FLOAT_EQ(line->GetTransform().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(flashAlpha(), 0.0f);

    Click("PlayAgain");
    // Eight squares score 72, below the stored best of 81. They leave room for a ninth, so the
    // game does not end by itself and the panel is opened by hand.
    for (int i = 0; i < 8; ++i) // 72 < 81
        DropPiece(i % 3, {(i % 3) * 3, (i / 3) * 3});
    Frames(30);
    PanelManager::Instance()->Open(Puzzle::GAMEOVER_PANEL);
    Frames(1);
    // The panel object is used again for each game, so the pointer from the first game is still
    // good, and a flash left active from then would show here.
    EXPECT_FALSE(flash->ActiveInHierarchy()) << "no new best, no flash";
}

// The leaderboard from the game-over panel by keys alone, and back to the panel with Escape.
TEST_F(SquaresScenario, TheGameOverLeaderboardIsReachedWithTheArrowKeys) {
    Start(kBlockPuzzleState);
    FillWithNineSquares();
    ASSERT_TRUE(PanelOpen(Puzzle::GAMEOVER_PANEL));
    ASSERT_NE(Selected(), nullptr);
    // The whole route by keys depends on where the focus starts, so that is fixed first.
    EXPECT_EQ(Selected()->Name(), "PlayAgain");
    Key(KeyCode::DownArrow);
    ASSERT_NE(Selected(), nullptr);
    EXPECT_EQ(Selected()->Name(), "GameOverLeaderboard");
    Key(KeyCode::Return);
    EXPECT_TRUE(PanelOpen("leaderboard"));
    // Escape closes only the topmost panel: the leaderboard goes and the game-over panel beneath
    // it remains.
    Key(KeyCode::Escape);
    EXPECT_TRUE(PanelOpen(Puzzle::GAMEOVER_PANEL));
    EXPECT_FALSE(PanelOpen("leaderboard"));
}

TEST_F(PlayerScenario, ABlockGameIsResumedAfterARestartWithItsBoardTrayAndScore) {
    Start(kBlockPuzzleState);
    DropPiece(0, {0, 0});
    // The score is now 5 + 5 + 10 for the cleared row, and two of the three places are empty.
    DropPiece(1, {5, 0}); // the row is cleared
    Frames(40);
    // The last piece of the tray brings the score to 25, and three new pieces are dealt.
    DropPiece(2, {2, 6}); // the tray is dealt again
    Frames(40);
    // Comes from the new tray and brings the score to 30. Place 0 is therefore empty in the save
    // while 1 and 2 are full.
    DropPiece(0, {3, 8});
    Frames(2);
    // Kept as a copy, because the resumed game writes to the same key and is compared with this
    // text at the end.
    const std::string saved = Prefs::GetString(kBlockSaveKey);
    ASSERT_FALSE(saved.empty()) << "the game is saved as it goes";
    std::string error;
    std::optional<BlockGameState> state = BlockGameSave::Decode(saved, error);
    ASSERT_TRUE(state) << error;
    EXPECT_EQ(state->score, 30);
    EXPECT_EQ(state->mode, "Bars");
    EXPECT_FALSE(state->tray[0]) << "placed since the tray was dealt again";
    EXPECT_TRUE(state->tray[1] && state->tray[2]);

    // The game starts again (the prefs store is all that survives) and opens the block puzzle.
    RegisterGameScene(rt, content);
    // Loading the scene again replaces its objects, so anything fetched before this point must not
    // be used after it.
    rt.LoadSceneNow(kGameSceneName);
    Frames(3);
    ASSERT_TRUE(Game().IsState(kMainMenuState));
    Click("PlayBlock");
    Frames(3);
    ASSERT_TRUE(Game().IsState(kBlockPuzzleState)) << "straight back to the saved game";
    EXPECT_EQ(Prefs::GetInt("score", 0), 30);
    for (int x = 0; x < 10; ++x) {
        // The bar dropped at (2, 6) covers columns 2 to 6, and the one at (3, 8) covers columns 3
        // to 7; all other cells of those rows must be free.
        EXPECT_EQ(Board().GetSlot(x, 6)->free, x < 2 || x > 6) << x;
        EXPECT_EQ(Board().GetSlot(x, 8)->free, x < 3 || x > 7) << x;
    }
    EXPECT_TRUE(Board().GetSlot(0, 0)->free) << "the cleared row stays cleared";
    Puzzle* puzzle = BlockController();
    ASSERT_NE(puzzle, nullptr);
    // Place 0 was used before the restart. Dealing it again would hand the player an extra piece.
    EXPECT_TRUE(puzzle->gamePieceSlots[0]->Empty()) << "the tray as it was";
    EXPECT_FALSE(puzzle->gamePieceSlots[1]->Empty());
    // The text being identical covers what the checks above leave out, such as the colours and the
    // pieces in the tray.
    EXPECT_EQ(Prefs::GetString(kBlockSaveKey), saved) << "resumed exactly";
}

TEST_F(PlayerScenario, ShowTutorialAgainStartsItAtOnceAndItsStepsPassByPlaying) {
    Start(kBlockPuzzleState);
    ASSERT_FALSE(PanelOpen("tutorial"));
    Click("Options");
    Click("ResetTutorials");
    ASSERT_TRUE(PanelOpen("tutorial")) << "shown at once, over the game";
    auto* tutorial = rt.FindObjectsOfType<TutorialPanel>().front();
    EXPECT_EQ(tutorial->StepIndex(), 0);
    // The tutorial lies over the game without blocking the drag, so its steps can be passed by
    // real moves.
    DropPiece(0, {0, 4});
    Frames(1);
    EXPECT_EQ(tutorial->StepIndex(), 1) << "a piece dragged onto the board";
    DropPiece(1, {5, 4}); // the row is full and cleared
    Frames(1);
    EXPECT_EQ(tutorial->StepIndex(), 2) << "a line cleared";
    // Five seconds, with no input at all.
    Frames(300);
    EXPECT_FALSE(PanelOpen("tutorial")) << "the last step passes by itself";
    // The fallback is 1, so a key that was never written back fails here; only a stored 0 passes.
    EXPECT_EQ(Prefs::GetInt("player.firsttime", 1), 0);
}

TEST_F(PlayerScenario, TheTutorialsTouchHintBelongsToThePhoneBuildAndStaysOffOnTheDesktop) {
    // With the first-time key left unset, starting a block game has to bring up the tutorial
    // unasked.
    Start(kBlockPuzzleState, false);
    ASSERT_TRUE(PanelOpen("tutorial")) << "a first game opens the tutorial";
    SceneObject* panel = PanelManager::Instance()->Get("tutorial");
    // The argument includes inactive objects. On the desktop the hint is switched off and would
    // not be found without it.
    auto* platform = panel->GetComponentInChildren<PlatformContent>(true);
    ASSERT_NE(platform, nullptr) << "the tutorial carries a platform-only hint";
    SceneObject* hint = platform->GetSceneObject();
    EXPECT_EQ(hint->Name(), "TouchHint");
    const auto* text = hint->GetComponentInChildren<UI::Text>(true);
    ASSERT_NE(text, nullptr);
    EXPECT_THAT(text->GetText(), ::testing::HasSubstr("Drag with your finger; the piece rides above it."));
    // The expected state follows the platform the test runs on, so the same test holds for the
    // desktop and the phone build.
    const bool phone = Application::Platform() == RuntimePlatform::ANDROID_PLAYER;
    EXPECT_EQ(platform->android, phone);
    EXPECT_EQ(hint->ActiveSelf(), phone) << "shown on the phone build only";
    EXPECT_TRUE(Below(hint, panel));
}

TEST(PathHintSearch, ItFinishesTheLineAsDrawnOrCutsItBackToTheLongestStartThatStillCan) {
    // A 3 x 2 board, start at the lower left.
    GameBoardDefinition level;
    level.width = 3;
    level.height = 2;
    // The map lists the cells row by row, so cell (x, y) is at x + y * width; 1 is a cell to fill
    // and 0 is a hole.
    level.map.assign(6, 1);
    level.blockCount = 6;
    level.start = {0, 0};
    struct Case {
        std::vector<Int2> path;
        // The number of cells, counted from the start, that can stay; a value below the path's
        // length means the line must first be cut back.
        int keep;
        // A value of (-1, -1) means the next cell is not checked. From the start alone both
        // neighbours lead to a full line, so either answer is right.
        Int2 next;
    };
    // With (0, 0) and (1, 0) drawn, only (2, 0) works: the line then runs up and back left along
    // the top row to (0, 1).
    for (const Case& c : {Case{{{0, 0}}, 1, {-1, -1}}, Case{{{0, 0}, {1, 0}}, 2, {2, 0}},
                          // Up in the middle splits what is left: back to (1, 0), then right.
                          Case{{{0, 0}, {1, 0}, {1, 1}}, 2, {2, 0}}}) {
        const PathHint::Answer a = PathHint::Search(level, c.path);
        ASSERT_TRUE(a.solvable);
        EXPECT_EQ(a.keep, c.keep);
        if (c.next != Int2{-1, -1}) {
            EXPECT_EQ(a.next, c.next);
        }
    }
    // Index 1 is cell (1, 0) and index 4 is cell (1, 1). The whole middle column is gone, so of
    // the four cells left the line can reach just two.
    level.map[static_cast<std::size_t>(1 + 0 * 3)] = 0; // a hole beside the start: (0, 0) -> (0, 1) -> ...
    level.map[static_cast<std::size_t>(1 + 1 * 3)] = 0; // and above it: the right column is cut off
    level.blockCount = 4;
    EXPECT_FALSE(PathHint::Search(level, {{0, 0}}).solvable);
}

TEST(BlockGameSaveText, AnUnreadableSaveIsNamedKeptAsideAndNotUsed) {
    // This test has no fixture, so it clears the stored values itself to start from a known state.
    Prefs::DeleteAll();
    // The texts fail at different depths: broken JSON, JSON of the wrong kind, missing fields,
    // another version number, a board of 2 by 1 that lists a single cell, and a cell with a 2
    // among its values.
    for (const char* bad :
         {"", "{", "[1,2]", R"({"version": 1, "mode": "Bars"})",
          R"({"version": 2, "mode": "B", "score": 0, "width": 1, "height": 1, "cells": [null],
                                "tray": []})",
          R"({"version": 1, "mode": "B", "score": 0, "width": 2, "height": 1, "cells": [null],
                                "tray": []})",
          R"({"version": 1, "mode": "B", "score": 0, "width": 1, "height": 1, "cells": [[2,0,0,1]],
                                "tray": []})"}) {
        Prefs::SetString(kBlockSaveKey, bad);
        // Made anew for every text, so that the one expected warning belongs to this load and not
        // to an earlier one.
        LogCapture log;
        EXPECT_FALSE(BlockGameSave::Load()) << bad;
        ASSERT_EQ(log.Texts(LogLevel::Warning).size(), 1u) << bad;
        EXPECT_NE(log.Texts(LogLevel::Warning)[0].find("blockpuzzle.save"), std::string::npos);
        // The text moves to a second key before the first is removed, so the next start finds no
        // save and does not warn again.
        EXPECT_EQ(Prefs::GetString(std::string(kBlockSaveKey) + ".unreadable"), bad) << "nothing is lost";
        EXPECT_FALSE(Prefs::HasKey(kBlockSaveKey));
    }
}

TEST_F(PlayerScenario, AMenuClickDoesNotDrawOnTheLevelItOpens) {
    Start();
    // Down and up within one frame, as a quick click arrives; the button lies over the board's area.
    const Vec2 at = PointerAt(UI::RectTransform::Of(*Control("PlayPath")->GetSceneObject()).ScreenRect());
    ScriptedInput::Tap(at);
    Frames(3);
    ASSERT_TRUE(Game().IsState(kPathPuzzleState));
    // A length of 1 is the start cell alone: the click that opened the level must not be taken as
    // the beginning of a line.
    EXPECT_EQ(Path().Path().size(), 1u);
    EXPECT_FALSE(Path().IsMouseDown());
}

TEST_F(PlayerScenario, AFastDragTakesEveryCellItCrossedInOrder) {
    Start(kPathPuzzleState);
    PathPuzzle& path = Path();
    const Int2 start = path.Head();
    // Level 1 is a straight run of cells to the right of its start.
    ASSERT_TRUE(path.CurrentLevel().HasBlock(start + Int2(2, 0)));
    ScriptedInput::PointerDown(ScreenOfCell(start));
    Frames(1);
    // The pointer is never seen on the cell between, so the path has to fill it in itself, and in
    // walking order.
    ScriptedInput::PointerMove(ScreenOfCell(start + Int2(2, 0))); // two cells in one frame
    Frames(1);
    EXPECT_EQ(path.Path(), (std::vector<Int2>{start, start + Int2(1, 0), start + Int2(2, 0)}));
    // Moving back over cells already in the line takes them off again, down to the start, which
    // always stays.
    ScriptedInput::PointerMove(ScreenOfCell(start)); // and back over both
    Frames(1);
    EXPECT_EQ(path.Path(), std::vector<Int2>{start});
    ScriptedInput::PointerUp();
    Frames(1);
}

TEST_F(PlayerScenario, WithAGamepadAttachedAnArrowTapStepsThePathOnceAndTheResetButtonClearsIt) {
    Start(kPathPuzzleState);
    ScriptedInput::ConnectController("Pad");
    // The pad is attached and noticed before the key goes down, so the step is taken with both
    // kinds of input present.
    Frames(2);
    PathPuzzle& path = Path();
    const Int2 start = path.Head();
    ScriptedInput::KeyPress(KeyCode::RightArrow); // level 1 runs to the right of its start
    Frames(1);
    EXPECT_EQ(path.Path().size(), 2u) << "a tap steps at once";
    // Half a second with the key still down, to show that the press counts once and does not
    // repeat.
    Frames(30);
    ScriptedInput::KeyRelease(KeyCode::RightArrow);
    Frames(1);
    EXPECT_EQ(path.Path().size(), 2u) << "holding the key does not step again";
    Click("Reset");
    EXPECT_EQ(path.Path(), std::vector<Int2>{start});
}

TEST_F(PlayerScenario, TheHintMarksTheNextCellOfASolutionFromTheLineAsDrawn) {
    Start(kPathPuzzleState);
    PathPuzzle& path = Path();
    auto* hint = rt.FindObjectsOfType<PathHint>().front();
    // Waits for the search itself, because a fixed number of frames would depend on the speed of
    // the machine. The frames after it let the game take in the result.
    hint->WaitForSearch(); // the level's own check
    Frames(2);
    EXPECT_EQ(Prefs::GetInt(PathHint::CheckedKey(0), 0), 1) << "level 1 was proven solvable";
    // Level 1 is a straight run to the right of its start.
    const Int2 start = path.Head();
    Key(KeyCode::RightArrow);
    ASSERT_EQ(path.Path().size(), 2u);
    Click("Hint");
    hint->WaitForSearch();
    Frames(2);
    EXPECT_EQ(path.Path().size(), 2u) << "a hint never moves the line itself";
    // The same search is run here on the same line, so the test knows which cell ought to be
    // marked without fixing a solution.
    const PathHint::Answer answer = PathHint::Search(path.CurrentLevel(), path.Path());
    ASSERT_TRUE(answer.solvable);
    EXPECT_EQ(Board().GetSlotSpriteStateName(answer.next), "hint");
    // Following the marks solves the level.
    for (int i = 0; i < 20 && !path.IsGameComplete(); ++i) {
        const PathHint::Answer a = PathHint::Search(path.CurrentLevel(), path.Path());
        ASSERT_TRUE(a.solvable);
        // Steps back along the line until only the cells to keep are left. With four cells drawn
        // and two to keep, it goes from the fourth to the third and then to the second. Both
        // indices stay inside the path, because every key shortens it by one cell.
        for (std::size_t back = path.Path().size(); back > static_cast<std::size_t>(a.keep); --back) {
            const Int2 d = path.Path()[back - 2] - path.Path()[back - 1];
            // Neighbouring cells differ on a single axis by one, so the sign of that difference
            // picks the arrow; y grows upwards.
            Key(d.x < 0   ? KeyCode::LeftArrow
                : d.x > 0 ? KeyCode::RightArrow
                : d.y > 0 ? KeyCode::UpArrow
                          : KeyCode::DownArrow);
        }
        // Taken after the cut, since the answer's next cell adjoins the new head and not the old
        // one.
        const Int2 d = a.next - path.Head();
        Key(d.x < 0   ? KeyCode::LeftArrow
            : d.x > 0 ? KeyCode::RightArrow
            : d.y > 0 ? KeyCode::UpArrow
                      : KeyCode::DownArrow);
    }
    EXPECT_TRUE(Game().IsState(kLevelCompleteState));
    EXPECT_NE(Board().GetSlotSpriteStateName(start), "normal") << "the solved line stays on the board";
}

// The main texts and buttons of a screen, as screen rectangles.
struct Box {
    std::string name;
    UI::Rect rect;
};

// GoogleTest sets the parameter before it builds the fixture, so GetParam can already be used here
// to choose the window size.
struct LayoutScenario : PlayerScenario, ::testing::WithParamInterface<Int2> {
    explicit LayoutScenario(const char* piecesJson = kBars) : PlayerScenario(piecesJson, GetParam()) {}
    std::vector<Box> Boxes(const std::vector<std::string>& names) {
        std::vector<Box> out;
        // A name that is not found is left out silently; the count given to ExpectApartAndOnScreen
        // is what catches it.
        for (const std::string& name : names)
            if (SceneObject* o = rt.Find(name))
                out.push_back({name, UI::RectTransform::Of(*o).ScreenRect()});
        return out;
    }
    void ExpectApartAndOnScreen(const std::vector<Box>& boxes, std::size_t expected) {
        EXPECT_EQ(boxes.size(), expected);
        const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const UI::Rect& a = boxes[i].rect;
            // Half a pixel of tolerance allows for rounding where an element sits exactly at the
            // edge of the screen.
            EXPECT_TRUE(a.x >= -0.5f && a.y >= -0.5f && a.x + a.width <= w + 0.5f &&
                        a.y + a.height <= h + 0.5f)
                << boxes[i].name << " leaves the screen";
            // Starting at i + 1 looks at each pair once and never compares a box with itself.
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const UI::Rect& b = boxes[j].rect;
                // Two boxes are apart if one ends before the other begins on either axis. Edges
                // that just touch are allowed: a box from 0 to 50 and one from 50 to 80 do not
                // overlap.
                const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                                   b.y + b.height <= a.y;
                EXPECT_TRUE(apart) << boxes[i].name << " overlaps " << boxes[j].name;
            }
        }
    }
};

TEST_P(LayoutScenario, TheMainTextsButtonsBoardAndTrayNeverOverlap) {
    Start();
    // Ten names and ten expected, so a text that has disappeared fails as surely as one that
    // overlaps.
    ExpectApartAndOnScreen(Boxes({"Title", "Subtitle", "PlayerLevel", "Progress", "BlockBest", "PlayPath",
                                  "PlayBlock", "Levels", "Options", "Quit"}),
                           10);
    Click("PlayBlock");
    Click("bars");
    ASSERT_TRUE(Game().IsState(kBlockPuzzleState));
    std::vector<Box> hud = Boxes({"Back", "Options", "Score", "Best"});
    // The board and the tray places as screen rectangles too.
    GameBoard& board = Board();
    // Cells are centred on whole numbers, so the outer edges lie half a cell further out: a board
    // ten wide runs from -0.5 to 9.5.
    const Vec2 lo = ScreenOfWorld(board.GetTransform().TransformPoint({-0.5f, -0.5f, 0.0f}));
    const Vec2 hi = ScreenOfWorld(board.GetTransform().TransformPoint(
        {static_cast<float>(board.Width()) - 0.5f, static_cast<float>(board.Height()) - 0.5f, 0.0f}));
    const float sh = static_cast<float>(Screen::Height());
    // The corners come with y counted from the bottom, while a rectangle wants its top edge
    // counted from the top, hence the height less the upper corner.
    hud.push_back({"board", {lo.x, sh - hi.y, hi.x - lo.x, hi.y - lo.y}});
    int placeIndex = 0;
    for (const auto& slot : BlockController()->gamePieceSlots) {
        const Vec3 c = slot->GetTransform().Position();
        // A quarter of the size to each side of the centre gives a box half as wide and high as
        // the place, so the outer margins of the places are not compared.
        const Vec2 a = ScreenOfWorld(c - Vec3(slot->slotSize.x * 0.25f, slot->slotSize.y * 0.25f, 0.0f));
        const Vec2 b = ScreenOfWorld(c + Vec3(slot->slotSize.x * 0.25f, slot->slotSize.y * 0.25f, 0.0f));
        hud.push_back({"tray" + std::to_string(placeIndex++), {a.x, sh - b.y, b.x - a.x, b.y - a.y}});
    }
    // Four header elements, the board and three tray places.
    ExpectApartAndOnScreen(hud, 8);
}

TEST_P(LayoutScenario, AResizedWindowRefitsTheBoardTrayAndHud) {
    // Opened at the default shape, then the window takes this one mid-game.
    Screen::SetSize(540, 960);
    Start(kBlockPuzzleState);
    Screen::SetSize(GetParam().x, GetParam().y);
    Frames(2);
    GameBoard& board = Board();
    const Vec2 lo = ScreenOfWorld(board.GetTransform().TransformPoint({-0.5f, -0.5f, 0.0f}));
    const Vec2 hi = ScreenOfWorld(board.GetTransform().TransformPoint(
        {static_cast<float>(board.Width()) - 0.5f, static_cast<float>(board.Height()) - 0.5f, 0.0f}));
    const float sh = static_cast<float>(Screen::Height());
    std::vector<Box> boxes = Boxes({"Back", "Options", "Score"});
    boxes.push_back({"board", {lo.x, sh - hi.y, hi.x - lo.x, hi.y - lo.y}});
    const Vec2 tray = ScreenOfWorld(BlockController()->gamePieceSlots[1]->GetTransform().Position());
    // A square of four pixels around the middle place's centre, so only the position of the tray
    // is tested here, not its extent.
    boxes.push_back({"tray", {tray.x - 2.0f, sh - tray.y - 2.0f, 4.0f, 4.0f}});
    ExpectApartAndOnScreen(boxes, 5);
    EXPECT_NEAR((lo.x + hi.x) * 0.5f, static_cast<float>(Screen::Width()) * 0.5f, 1.0f) << "centred again";
    // Both values count from the bottom of the screen, so the lower one is the smaller.
    EXPECT_LT(tray.y, lo.y) << "the tray below the board";
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, LayoutScenario,
                         ::testing::Values(Int2{540, 960}, Int2{1280, 720}, Int2{720, 1280}, Int2{1024, 768},
                                           Int2{540, 600}, Int2{540, 1260}),
                         [](const ::testing::TestParamInfo<Int2>& info) {
                             // Gives names such as "1280x720", which are valid for GoogleTest and
                             // show the failing shape at once.
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

// A suite of its own, because these tests need a game that ends by itself. It inherits the helpers
// but not the window shapes, so it is instantiated separately below.
struct GameOverLayout : LayoutScenario {
    GameOverLayout() : LayoutScenario(kSquares) {}
};

// Everything the game-over panel can show, the video button too (shown while a video is ready),
// stays apart and on the screen.
TEST_P(GameOverLayout, TheGameOverPanelsLinesAndButtonsNeverOverlap) {
    Start(kBlockPuzzleState);
    FillWithNineSquares();
    ASSERT_TRUE(PanelOpen(Puzzle::GAMEOVER_PANEL));
    // One second for the pop-in to finish, since an element measured while it is still scaled down
    // could hide an overlap.
    Frames(60);
    SceneObject* panel = PanelManager::Instance()->Get(Puzzle::GAMEOVER_PANEL);
    std::vector<Box> boxes;
    // Searched below the panel and not in the whole scene, as names such as "Title", "Score" and
    // "Best" also occur on other screens.
    for (const char* name : {"Title", "Score", "Best", "NewBest", "PlayerLevel", "WatchVideo", "Payout",
                             "PlayAgain", "Menu", "GameOverLeaderboard"})
        if (SceneObject* o = FindBelow(panel, name))
            boxes.push_back({name, UI::RectTransform::Of(*o).ScreenRect()});
    ExpectApartAndOnScreen(boxes, 10);
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, GameOverLayout,
                         ::testing::Values(Int2{540, 960}, Int2{1280, 720}, Int2{720, 1280}),
                         [](const ::testing::TestParamInfo<Int2>& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

} // namespace
