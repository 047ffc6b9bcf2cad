#include "game/GameScene.h"

#include "animation/SpriteAnimation.h"
#include "audio/AudioManager.h"
#include "audio/ButtonSounds.h"
#include "blockpuzzle/GameBoard.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "framework/GameManager.h"
#include "framework/GameState.h"
#include "framework/StateTableManager.h"
#include "framework/TaskManager.h"
#include "framework/TimerManager.h"
#include "game/Palette.h"
#include "game/ParticleLifetime.h"
#include "game/ProgressText.h"
#include "game/UiKit.h"
#include "pathpuzzle/PathPuzzle.h"
#include "pool/PoolManager.h"
#include "scores/NotificationManager.h"
#include "scores/PlayerStats.h"
#include "scores/PlayerStatsLabel.h"
#include "scores/SocialManager.h"
#include "view/CameraController.h"
#include "view/GamepadHandler.h"
#include "view/MouseManager.h"
#include "view/SpriteBackground.h"
#include "view/StarsBackground.h"

namespace Tolvane {

using namespace Engine;

namespace {

constexpr Rgba kButtonBlue{0.25f, 0.5f, 0.95f, 1.0f};
constexpr Rgba kButtonGreen{0.25f, 0.72f, 0.42f, 1.0f};
constexpr Rgba kButtonGrey{0.32f, 0.35f, 0.45f, 1.0f};
constexpr Rgba kPanelDark{0.08f, 0.09f, 0.16f, 0.88f};
// Room around the board for the heads-up controls above and below it.
constexpr Int2 kBoardMargin{1, 5};
constexpr int kParticlePoolSize = 100; // a quick player (or the bot) overlaps several bursts

// Objects the screens and their controls refer to.
struct Scene {
    Runtime& rt;
    const GameContent& content;
    UiKit ui;
    CameraController* cameraController = nullptr;
    GameManager* game = nullptr;
    StateTableManager* table = nullptr;
    PathPuzzle* puzzle = nullptr;
    SceneObject* board = nullptr;
    SceneObject* stars = nullptr;
};

// A UI button that switches the game state.
void SwitchTo(UI::Button* button, GameManager* game, const char* state) {
    Handle<GameManager> target = game;
    button->onClick.AddPersistentListener([target, state] {
        if (target)
            target->SetState(state);
    });
}

void WithClickSound(UI::Button* button) {
    button->GetSceneObject()->AddComponent<ButtonSounds>();
}

// The menus are driven by arrow keys and enter; in play the arrows draw the path instead.
void OnStart(GameState* state, bool navigate, Handle<UI::Button> focus) {
    state->OnStateStart.AddPersistentListener([navigate, focus] {
        UI::EventSystem* events = UI::EventSystem::Current();
        if (!events)
            return;
        events->SetNavigationEnabled(navigate);
        events->SetSelectedGameObject(focus ? focus->GetSceneObject() : nullptr);
    });
}

GameState* AddState(Scene& s, const char* name) {
    SceneObject* obj = s.rt.CreateObject(name, s.game->GetSceneObject());
    auto* state = obj->AddComponent<GameState>();
    state->stateName = name;
    obj->SetActive(false);
    // The board is shown in play and behind the level results.
    Handle<StateTableManager> table = s.table;
    state->OnStateStart.AddPersistentListener([table, name] {
        if (table)
            table->SetState(name);
    });
    return state;
}

void BuildCamera(Scene& s) {
    SceneObject* camObj = s.rt.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    auto* camera = camObj->AddComponent<Camera>();
    camera->SetBackgroundColor({0.02f, 0.02f, 0.05f, 1.0f});
    s.cameraController = camObj->AddComponent<CameraController>();
    // Until the first fit: the 9 x 16 portrait view a phone shows.
    camera->SetOrthographicSize(8.0f);
    camObj->GetTransform().SetPosition({4.5f, 8.0f, -1.0f});

    // Backgrounds ride with the camera, behind everything.
    SceneObject* bg = s.rt.CreateObject("Background", camObj);
    bg->GetTransform().SetLocalPosition({0.0f, 0.0f, 20.0f});
    auto* bgRenderer = bg->AddComponent<SpriteRenderer>();
    bgRenderer->SetSortingOrder(-100);
    auto* background = bg->AddComponent<SpriteBackground>();
    background->sprites = s.content.sprites.backgrounds;
    s.cameraController->cameraUpdateEvent.AddPersistentListener(background,
                                                                &SpriteBackground::OnCameraUpdated);

    // The star field of the menu, made by its own generator in memory.
    s.stars = s.rt.CreateObject("Stars", camObj);
    s.stars->GetTransform().SetLocalPosition({0.0f, 0.0f, 19.0f});
    s.stars->AddComponent<SpriteRenderer>()->SetSortingOrder(-90);
    s.stars->AddComponent<SpriteAnimation>()->rate = 0.12f;
    auto* field = s.stars->AddComponent<StarsBackground>();
    field->numberOfStars = kMenuStarCount;
    field->numberOfSprites = kMenuStarFrames;
    field->GenerateSpritesInMemory();
    Handle<SceneObject> starsHandle = s.stars;
    auto fitStars = [starsHandle](CameraController* controller) {
        if (!starsHandle || !controller)
            return;
        const float side =
            std::max(controller->ScreenWidthInWorldUnits(), controller->ScreenHeightInWorldUnits());
        const float scale = side / (StarsBackground::kTextureSize / StarsBackground::kPixelsPerUnit);
        starsHandle->GetTransform().SetLocalScale({scale, scale, 1.0f});
    };
    s.cameraController->cameraUpdateEvent.AddPersistentListener(fitStars);
    const float scale = 16.0f / (StarsBackground::kTextureSize / StarsBackground::kPixelsPerUnit);
    s.stars->GetTransform().SetLocalScale({scale, scale, 1.0f});
}

void BuildServices(Scene& s) {
    SceneObject* services = s.rt.CreateObject("Services");
    auto* audio = services->AddComponent<AudioManager>();
    audio->audioClips = s.content.sounds.effects;
    audio->musicClips = s.content.sounds.music;
    audio->onButtonClick = s.content.sounds.click;
    audio->poolSize = 8;
    audio->defaultMusicVolume = 0.55f;
    audio->playMusicOnAwake = "menu";
    services->AddComponent<PlayerStats>();
    services->AddComponent<NotificationManager>();
    services->AddComponent<SocialManager>();
    services->AddComponent<MouseManager>();
    services->AddComponent<TimerManager>();
    services->AddComponent<TaskManager>();
    s.table = services->AddComponent<StateTableManager>();

    auto* pool = services->AddComponent<PoolSystem::PoolManager>();
    SpritePtr particle = s.content.sprites.particle;
    TemplateRef particleTemplate = MakeTemplate(
        "Particle",
        [particle](SceneObject& o) {
            o.GetTransform().SetLocalScale({0.45f, 0.45f, 1.0f});
            auto* sprite = o.AddComponent<SpriteRenderer>();
            sprite->SetSprite(particle);
            sprite->SetSortingOrder(50);
            o.AddComponent<Rigidbody2D>();
            o.AddComponent<ParticleLifetime>()->seconds = 1.6f;
        },
        false);
    pool->buckets.push_back(
        std::make_unique<PoolSystem::PoolBucket>("Particle", particleTemplate, kParticlePoolSize));
    s.puzzle->particleTemplate = particleTemplate;
}

void BuildBoard(Scene& s) {
    s.board = s.rt.CreateObject("Board");
    auto* board = s.board->AddComponent<GameBoard>();
    const std::vector<SpriteState> states = s.content.sprites.slotStates;
    board->boardTemplate = MakeTemplate("Slot", [states](SceneObject& o) {
        auto* bg = o.AddComponent<SpriteRenderer>();
        bg->SetSortingOrder(0);
        auto* fgObj = Runtime::Current().CreateObject("Foreground", &o);
        auto* fg = fgObj->AddComponent<SpriteRenderer>();
        fg->SetSortingOrder(1);
        auto* machine = o.AddComponent<SpriteStateMachine>();
        machine->foreground = fg;
        machine->background = bg;
        machine->states = states;
        o.AddComponent<GameBoardSlot>()->background = bg;
        o.AddComponent<BoxCollider2D>();
    });
    board->cameraController = s.cameraController;
    board->margin = kBoardMargin;
}

void BuildMainMenu(Scene& s, GameState* state) {
    SceneObject* canvas = s.ui.Canvas("MainMenuCanvas", state->GetSceneObject());
    s.ui.Label(s.ui.Box("Title", canvas, UiKit::kTop, {0.0f, -420.0f}, {1000.0f, 220.0f}),
               "<color=#ffd75a>Tol</color>vane", 180);
    s.ui.Label(s.ui.Box("Subtitle", canvas, UiKit::kTop, {0.0f, -590.0f}, {1000.0f, 90.0f}),
               "Draw one line through every cell", 52);
    SceneObject* best = s.ui.Box("Progress", canvas, UiKit::kCentre, {0.0f, 120.0f}, {900.0f, 80.0f});
    s.ui.Label(best, "", 48)->GetSceneObject()->AddComponent<ProgressText>()->puzzle = s.puzzle;

    UI::Button* play = s.ui.TextButton("PlayPath", canvas, UiKit::kCentre, {0.0f, -60.0f}, {640.0f, 160.0f},
                                       "Path puzzle", kButtonGreen);
    SwitchTo(play, s.game, kPathPuzzleState);
    WithClickSound(play);
    UI::Button* quit = s.ui.TextButton("Quit", canvas, UiKit::kCentre, {0.0f, -260.0f}, {640.0f, 140.0f},
                                       "Quit", kButtonGrey);
    quit->onClick.AddPersistentListener([] { Runtime::Current().Quit(); });
    WithClickSound(quit);
    OnStart(state, true, play);

    // The star field belongs to the menu.
    Handle<SceneObject> stars = s.stars;
    state->OnStateStart.AddPersistentListener([stars] {
        if (stars)
            stars->SetActive(true);
    });
    state->OnStateExit.AddPersistentListener([stars] {
        if (stars)
            stars->SetActive(false);
    });
}

void BuildPlayScreen(Scene& s, GameState* state) {
    SceneObject* canvas = s.ui.Canvas("PlayCanvas", state->GetSceneObject());
    UI::Button* back = s.ui.IconButton("Back", canvas, UiKit::kTopLeft, {110.0f, -110.0f}, 150.0f,
                                       s.content.sprites.home, kButtonGrey);
    SwitchTo(back, s.game, kMainMenuState);
    WithClickSound(back);

    UI::Text* levelText =
        s.ui.Label(s.ui.Box("Level", canvas, UiKit::kTop, {0.0f, -110.0f}, {700.0f, 130.0f}), "", 84);
    auto* levelLabel = levelText->GetSceneObject()->AddComponent<PlayerStatsLabel>();
    levelLabel->key = PathPuzzle::CURRENT_LEVEL_NUMBER_KEY;
    levelLabel->statsType = PlayerStatsType::INT;
    levelLabel->format = "Level {0:N0}";

    UI::Button* prev = s.ui.IconButton("Prev", canvas, UiKit::kBottomLeft, {180.0f, 200.0f}, 170.0f,
                                       s.content.sprites.arrowLeft, kButtonBlue);
    UI::Button* next = s.ui.IconButton("Next", canvas, UiKit::kBottomRight, {-180.0f, 200.0f}, 170.0f,
                                       s.content.sprites.arrowRight, kButtonBlue);
    prev->onClick.AddPersistentListener(s.puzzle, &PathPuzzle::PrevLevel);
    next->onClick.AddPersistentListener(s.puzzle, &PathPuzzle::SkipLevel);
    WithClickSound(prev);
    WithClickSound(next);
    s.puzzle->prevButton = prev;
    s.puzzle->nextButton = next;
    s.ui.Label(s.ui.Box("Hint", canvas, UiKit::kBottom, {0.0f, 200.0f}, {560.0f, 120.0f}), "Cover every cell",
               44);

    state->OnStateStart.AddPersistentListener(s.puzzle, &PathPuzzle::StartGame);
    OnStart(state, false, nullptr);
}

// A results panel over the board, with a main button and a way back to the menu.
void BuildResult(Scene& s, GameState* state, const std::string& title, const std::string& action,
                 const char* actionState) {
    SceneObject* canvas = s.ui.Canvas("ResultCanvas", state->GetSceneObject());
    SceneObject* panel = s.ui.Box("Panel", canvas, UiKit::kBottom, {0.0f, 330.0f}, {960.0f, 560.0f});
    s.ui.Panel(panel, kPanelDark);
    s.ui.Label(s.ui.Box("Title", panel, UiKit::kTop, {0.0f, -110.0f}, {900.0f, 150.0f}), title, 84);
    UI::Button* main = s.ui.TextButton("Action", panel, UiKit::kBottom, {0.0f, 250.0f}, {640.0f, 150.0f},
                                       action, kButtonGreen);
    SwitchTo(main, s.game, actionState);
    WithClickSound(main);
    UI::Button* menu =
        s.ui.TextButton("Menu", panel, UiKit::kBottom, {0.0f, 90.0f}, {420.0f, 110.0f}, "Menu", kButtonGrey);
    SwitchTo(menu, s.game, kMainMenuState);
    WithClickSound(menu);
    OnStart(state, true, main);
}

void BuildControls(Scene& s) {
    auto* gamepad = s.rt.CreateObject("Controls")->AddComponent<GamepadHandler>();
    // Directions draw only while the puzzle is in play.
    Handle<PathPuzzle> puzzle = s.puzzle;
    auto step = [puzzle](void (PathPuzzle::*move)()) {
        return [puzzle, move] {
            if (puzzle && puzzle->IsActiveAndEnabled())
                (puzzle.Get()->*move)();
        };
    };
    gamepad->leftButtonDownEvent.AddPersistentListener(step(&PathPuzzle::MoveLeft));
    gamepad->rightButtonDownEvent.AddPersistentListener(step(&PathPuzzle::MoveRight));
    gamepad->upButtonDownEvent.AddPersistentListener(step(&PathPuzzle::MoveUp));
    gamepad->downButtonDownEvent.AddPersistentListener(step(&PathPuzzle::MoveDown));
    Handle<GameManager> game = s.game;
    gamepad->backButtonDownEvent.AddPersistentListener([game] {
        if (game && !game->IsState(kMainMenuState))
            game->SetState(kMainMenuState);
    });
}

void BuildScene(Runtime& rt, const GameContent& content, const GameSceneOptions& options) {
    Scene s{rt, content, UiKit(rt, content.sprites.panel, content.sprites.circleButton)};
    Runtime::BuildScope scope(rt);
    BuildCamera(s);

    SceneObject* gameObj = rt.CreateObject("Game");
    s.game = gameObj->AddComponent<GameManager>();
    s.game->initialState = options.startState;

    GameState* menu = nullptr;
    GameState* play = nullptr;
    {
        // The puzzle lives on its state's object, so it is enabled exactly while it is played.
        menu = AddState(s, kMainMenuState);
        play = AddState(s, kPathPuzzleState);
        s.puzzle = play->GetSceneObject()->AddComponent<PathPuzzle>();
    }
    BuildServices(s);
    BuildBoard(s);
    s.puzzle->gameBoard = s.board->GetComponent<GameBoard>();
    s.puzzle->cameraZoom = s.cameraController;
    s.puzzle->spriteBackground =
        s.cameraController->GetSceneObject()->GetComponentInChildren<SpriteBackground>();
    s.puzzle->socialProfile.androidLeaderboardId = kPathLeaderboardId;
    s.puzzle->colors = PathColors();
    s.puzzle->gameLevels = content.levels;

    s.table->states = {{kMainMenuState, {s.board}, false},
                       {kPathPuzzleState, {s.board}, true},
                       {kLevelCompleteState, {s.board}, true},
                       {kGameCompleteState, {s.board}, true}};

    BuildMainMenu(s, menu);
    BuildPlayScreen(s, play);
    BuildResult(s, AddState(s, kLevelCompleteState), "Level complete!", "Next level", kPathPuzzleState);
    BuildResult(s, AddState(s, kGameCompleteState), "Every level solved!", "Play again", kPathPuzzleState);
    BuildControls(s);
}

} // namespace

void RegisterGameScene(Runtime& runtime, const GameContent& content, GameSceneOptions options) {
    runtime.RegisterScene(kGameSceneName,
                          [&content, options](Runtime& rt) { BuildScene(rt, content, options); });
}

} // namespace Tolvane
