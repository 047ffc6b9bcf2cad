/*
 * Assembles a scene in memory so that tests can steer a PathPuzzle with scripted input and read
 * the outcome from the board, the stored preferences and the services. The constructor starts from
 * empty preferences and a fixed random seed, Build creates and wires the objects, and
 * BuildAndStart goes on to start a level. Stored progress has to be written before the level
 * starts, since the start reads it. The input helpers send an event and then step the runtime, so
 * its effect can be checked as soon as they return. The object pointers are null until Build has
 * run.
 */
#pragma once
// A headless path-puzzle scene: the board fixture's camera, physics, input and board (its slots
// extended by every path tile), real services (pointer, gamepad, player stats, leaderboard, pool,
// audio, game states) and a PathPuzzle wired to them. Pointer input goes through ScriptedInput.

#include "tests/blockpuzzle/BoardFixture.h"

#include "audio/AudioManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "framework/GameManager.h"
#include "framework/GameState.h"
#include "pathpuzzle/PathPuzzle.h"
#include "platform/SandboxLeaderboardService.h"
#include "pool/PoolManager.h"
#include "scores/PlayerStats.h"
#include "scores/SocialManager.h"
#include "view/GamepadHandler.h"
#include "view/MouseManager.h"
#include "view/SpriteBackground.h"

#include <string>
#include <vector>

namespace TestSupport {

// The path tiles the base fixture's slots lack ("up-right" and "vertical" are there already).
inline const std::vector<std::string>& ExtraTileNames() {
    // A function-local static is built on the first call, and the returned reference stays valid
    // afterwards.
    static const std::vector<std::string> names = {"circle",    "up-left",     "down-right",
                                                   "down-left", "circle-left", "circle-right",
                                                   "circle-up", "circle-down", "horizontal"};
    return names;
}

// `count` levels of the given size, each full, started at `start`, named "L<index>".
inline std::vector<Tolvane::GameBoardDefinition> FullLevels(int count, int width = 3, int height = 3,
                                                            Engine::Int2 start = {0, 0}) {
    std::vector<Tolvane::GameBoardDefinition> levels;
    // A count of 0 gives an empty list, and FullLevels(3) gives L0, L1 and L2, so a test can tell
    // by name which level is loaded.
    for (int i = 0; i < count; ++i) {
        auto d = FullDefinition(width, height);
        d.name = "L" + std::to_string(i);
        d.start = start;
        levels.push_back(std::move(d));
    }
    return levels;
}

// Tests call Build or BuildAndStart themselves, which lets them store progress first or choose the
// level list. The scene pointers are filled there and must not be used earlier.
class PathPuzzleTest : public BoardTest {
protected:
    // Registered with the runtime by address, so it must be removed before this member is
    // destroyed; the destructor does that.
    Engine::AudioSystem audioSystem;
    Tolvane::Platform::SandboxLeaderboardService leaderboard{rt};
    Engine::LogCapture log;

    Tolvane::PathPuzzle* puzzle = nullptr;
    Tolvane::MouseManager* mouse = nullptr;
    Tolvane::GamepadHandler* gamepad = nullptr;
    Tolvane::PlayerStats* stats = nullptr;
    Tolvane::PoolSystem::PoolManager* pool = nullptr;
    Tolvane::AudioManager* audio = nullptr;
    Tolvane::GameManager* game = nullptr;
    Tolvane::SpriteBackground* background = nullptr;
    Engine::UI::Button* prevButton = nullptr;
    Engine::UI::Button* nextButton = nullptr;
    Engine::SceneObject* playingState = nullptr;

    // Keys in the order the stats announced them. BuildAndStart empties the list last, so it then
    // holds only what the test itself caused.
    std::vector<std::string> announced;
    // Neither colour is white, so a path tile can be told from one drawn with the white fallback.
    const std::vector<Engine::Rgba> pathColors = {{0.9f, 0.1f, 0.1f, 1.0f}, {0.1f, 0.8f, 0.2f, 1.0f}};
    // The only music clip registered, so whichever track is picked must be this one.
    Engine::AudioClipPtr track = Engine::AudioClip::Create("track", std::vector<float>(4800, 0.1f));
    std::vector<Engine::SpritePtr> backgrounds = {
        Engine::Sprite::Create(std::make_shared<Engine::Texture2D>(40, 20), {}, {0.5f, 0.5f}, 10.0f),
        Engine::Sprite::Create(std::make_shared<Engine::Texture2D>(20, 40), {}, {0.5f, 0.5f}, 10.0f)};

    // The capture copies the base fixture's slot template, which exists by now because base
    // classes are constructed before these members.
    Engine::TemplateRef pathSlotTemplate =
        Engine::MakeTemplate("PathSlot", [base = slotTemplate](Engine::SceneObject& o) {
            // Must run first: it supplies the state machine that the next line fetches and then
            // uses without a null check.
            base->build(o);
            auto* states = o.GetComponent<Tolvane::SpriteStateMachine>();
            for (const auto& name : ExtraTileNames()) {
                // Only the name is set, because the tests compare state names and not pictures.
                Tolvane::SpriteState s;
                s.name = name;
                states->states.push_back(s);
            }
        });
    // The renderer carries the particle's colour and the body takes its launch impulse; the
    // completion test reads both.
    Engine::TemplateRef particleTemplate = Engine::MakeTemplate("Particle", [](Engine::SceneObject& o) {
        o.AddComponent<Engine::SpriteRenderer>();
        o.AddComponent<Engine::Rigidbody2D>();
    });

    PathPuzzleTest() {
        // Preferences are reached through static calls, so progress left by an earlier test would
        // otherwise decide which level this one starts.
        Engine::Prefs::DeleteAll();
        // A fixed seed makes random picks, such as the path colour, repeat from run to run.
        Engine::Random::InitState(7);
        rt.AddSubsystem(&audioSystem);
        // Set before any level starts, so that slots made from the template know the path tiles.
        board->boardTemplate = pathSlotTemplate;
    }
    // The runtime belongs to the base and outlives this class's members, so it has to let go of
    // the audio system here.
    ~PathPuzzleTest() override { rt.RemoveSubsystem(&audioSystem); }

    // Builds the scene. With `underPlayingState` the puzzle lives on the "Playing" state's object,
    // as in the game, so leaving that state disables it.
    void Build(std::vector<Tolvane::GameBoardDefinition> levels, bool underPlayingState = false) {
        Engine::Runtime::BuildScope scope(rt);
        mouse = rt.CreateObject("Mouse")->AddComponent<Tolvane::MouseManager>();
        gamepad = rt.CreateObject("Gamepad")->AddComponent<Tolvane::GamepadHandler>();
        stats = rt.CreateObject("Stats")->AddComponent<Tolvane::PlayerStats>();
        // Attached before any level starts, so no later announcement is missed.
        stats->playerStatsUpdateEvent.AddListener(
            [this](const std::string& key) { announced.push_back(key); });
        rt.CreateObject("Social")->AddComponent<Tolvane::SocialManager>();
        pool = rt.CreateObject("Pool")->AddComponent<Tolvane::PoolSystem::PoolManager>();
        audio = rt.CreateObject("Audio")->AddComponent<Tolvane::AudioManager>();
        audio->poolSize = 1;
        audio->musicClips = {{"track", track}};
        audio->defaultMusicVolume = 1.0f;

        auto* bgObject = rt.CreateObject("Background");
        bgObject->AddComponent<Engine::SpriteRenderer>();
        background = bgObject->AddComponent<Tolvane::SpriteBackground>();
        background->sprites = backgrounds;

        prevButton = rt.CreateObject("Prev")->AddComponent<Engine::UI::Button>();
        nextButton = rt.CreateObject("Next")->AddComponent<Engine::UI::Button>();

        auto* gameObject = rt.CreateObject("Game");
        game = gameObject->AddComponent<Tolvane::GameManager>();
        // Must match one of the state names below, and it is the one whose object is left active.
        game->initialState = "Playing";
        for (const char* name : {"Playing", "LevelComplete", "GameComplete"}) {
            auto* stateObject = rt.CreateObject(name, gameObject);
            stateObject->AddComponent<Tolvane::GameState>()->stateName = name;
            // The loop variable is a C string, so it is wrapped to compare text rather than
            // pointers.
            if (std::string(name) == "Playing")
                playingState = stateObject;
            else
                stateObject->SetActive(false);
        }

        // The state loop above has to come first, since it sets playingState. A null parent leaves
        // the puzzle outside the state objects.
        auto* puzzleObject = rt.CreateObject("PathPuzzle", underPlayingState ? playingState : nullptr);
        puzzle = puzzleObject->AddComponent<Tolvane::PathPuzzle>();
        puzzle->gameBoard = board;
        puzzle->particleTemplate = particleTemplate;
        puzzle->cameraZoom = cameraController;
        puzzle->spriteBackground = background;
        // The two ids differ, so a report sent under the wrong one would show up in the tests.
        puzzle->socialProfile.androidLeaderboardId = "path.levels";
        puzzle->socialProfile.iosLeaderboardId = "ios.unused";
        puzzle->prevButton = prevButton;
        puzzle->nextButton = nextButton;
        puzzle->colors = pathColors;
        puzzle->gameLevels = std::move(levels);

        // Scene bindings of the direction controls.
        gamepad->leftButtonDownEvent.AddPersistentListener(puzzle, &Tolvane::PathPuzzle::MoveLeft);
        gamepad->rightButtonDownEvent.AddPersistentListener(puzzle, &Tolvane::PathPuzzle::MoveRight);
        gamepad->upButtonDownEvent.AddPersistentListener(puzzle, &Tolvane::PathPuzzle::MoveUp);
        gamepad->downButtonDownEvent.AddPersistentListener(puzzle, &Tolvane::PathPuzzle::MoveDown);
    }

    // Builds, lets the services run their first frame, and starts the stored current level.
    void BuildAndStart(std::vector<Tolvane::GameBoardDefinition> levels, bool underPlayingState = false) {
        Build(std::move(levels), underPlayingState);
        rt.Step(0.02f);
        // Passing false leaves the music alone, so tests can check that no music source appears.
        puzzle->StartGame(false);
        rt.Step(0.02f);
        announced.clear();
    }

    // The camera is asked on each call, so the result fits the current view; call it after the
    // level has started.
    Engine::Vec2 CellScreen(Engine::Int2 cell) const {
        const Engine::Vec2 world = CellCentre(cell.x, cell.y);
        const Engine::Vec3 screen = camera->WorldToScreenPoint({world.x, world.y, 0.0f});
        return {screen.x, screen.y};
    }
    void Press(Engine::Int2 cell) {
        Engine::ScriptedInput::PointerDown(CellScreen(cell));
        rt.Step(0.02f);
    }
    // The pointer jumps to the cell within one frame, with no positions in between.
    void DragTo(Engine::Int2 cell) {
        Engine::ScriptedInput::PointerMove(CellScreen(cell));
        rt.Step(0.02f);
    }
    void Release() {
        Engine::ScriptedInput::PointerUp();
        rt.Step(0.02f);
    }
    // Presses the first cell and drags through the others without releasing.
    void Draw(const std::vector<Engine::Int2>& cells) {
        // The list must not be empty, as front() has no element to return then. A single cell is
        // just a press.
        Press(cells.front());
        for (std::size_t i = 1; i < cells.size(); ++i)
            DragTo(cells[i]);
    }
    // Press and release get a step of their own, so the game sees both and the same key can be
    // pressed again.
    void Key(Engine::KeyCode key) {
        Engine::ScriptedInput::KeyPress(key);
        rt.Step(0.02f);
        Engine::ScriptedInput::KeyRelease(key);
        rt.Step(0.02f);
    }

    std::string Tile(Engine::Int2 cell) const { return board->GetSlotSpriteStateName(cell); }
    Engine::Rgba TileColor(Engine::Int2 cell) const {
        // The slot is used without a null check, so the cell must lie on the board.
        return board->GetSlot(cell.x, cell.y)->background->Color();
    }
    // Counts records that are handed out, whose object still exists and is itself active; released
    // or destroyed particles drop out.
    int ActiveParticles() const {
        auto* bucket = pool->GetBucket(particleTemplate, false);
        int n = 0;
        // Without a bucket for the template the count stays 0.
        if (bucket)
            for (const auto& p : bucket->pool)
                if (p.allocated && p.sceneObject && p.sceneObject->ActiveSelf())
                    ++n;
        return n;
    }
    std::string StateName() const {
        // With no current state the name is empty, which matches none of the three states.
        auto* current = game->Current();
        return current ? current->stateName : std::string();
    }
};

} // namespace TestSupport
