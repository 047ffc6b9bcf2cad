/*
 * Builds the whole game in code: the camera and backgrounds, the shared services, the board, the
 * game manager with its states, and the screens on them. RegisterGameScene gives the runtime the
 * function that does it. One SceneBuild value goes from step to step, and each step leaves
 * pointers in it that later ones read, so the order of calls in BuildScene matters. After that the
 * scene runs on events: buttons and the gamepad ask the game manager for a state by name, and
 * listeners on that state's start event set the board, the focus and the effects. Listeners keep
 * their own handles or copies, because the SceneBuild is gone once the build returns.
 */
#include "game/GameScene.h"

#include "animation/MoveAroundSprite.h"
#include "animation/RotateAround.h"
#include "animation/Rotator.h"
#include "animation/SpriteAnimation.h"
#include "audio/AudioManager.h"
#include "audio/ButtonSounds.h"
#include "blockpuzzle/BoardLayer.h"
#include "blockpuzzle/GameBoard.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalScope.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/GameController.h"
#include "framework/GameManager.h"
#include "framework/GameState.h"
#include "framework/MessageBox.h"
#include "framework/PanelManager.h"
#include "framework/StateTableManager.h"
#include "framework/TaskManager.h"
#include "framework/TimerManager.h"
#include "game/BandNotice.h"
#include "game/BandText.h"
#include "game/ColourMark.h"
#include "game/EarlierBoardBests.h"
#include "game/IntroBoard.h"
#include "game/LeaderboardScreen.h"
#include "game/LevelScreens.h"
#include "game/LevelSelectScreen.h"
#include "game/ModeBestsText.h"
#include "game/NewMapNotice.h"
#include "game/NoticeDots.h"
#include "game/OptionsScreen.h"
#include "game/Palette.h"
#include "game/PanelMotion.h"
#include "game/PanelReturn.h"
#include "game/ParticleLifetime.h"
#include "game/PathHint.h"
#include "game/PathProgressStats.h"
#include "game/PlayerNamePanel.h"
#include "game/PopAndFlash.h"
#include "game/SaveProblemNotice.h"
#include "game/SceneBuild.h"
#include "game/ScreenFit.h"
#include "game/UiKit.h"
#include "pathpuzzle/PathPuzzle.h"
#include "pool/PoolManager.h"
#include "scores/NotificationManager.h"
#include "scores/PlayerStats.h"
#include "scores/PlayerStatsArrayLabel.h"
#include "scores/PlayerStatsLabel.h"
#include "scores/ScoreManager.h"
#include "scores/SocialManager.h"
#include "view/CameraController.h"
#include "view/GamepadHandler.h"
#include "view/MouseManager.h"
#include "view/SpriteBackground.h"
#include "view/StarsBackground.h"

namespace Tolvane {

using namespace Engine;

namespace {

using namespace SceneStyle;

// Room around the board for the heads-up controls above and below it.
constexpr Int2 kBoardMargin{1, 5};
constexpr int kParticlePoolSize = 100; // a quick player (or the bot) overlaps several bursts

using Scene = SceneBuild;

// Leaves s.cameraController and s.stars behind for later steps: the board, the puzzle and the fit
// all need the controller, and the menu switches the stars on and off. It therefore has to run
// before the board and the menu are built.
void BuildCamera(Scene& s) {
    SceneObject* camObj = s.rt.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    auto* camera = camObj->AddComponent<Camera>();
    camera->SetBackgroundColor({0.02f, 0.02f, 0.05f, 1.0f});
    s.cameraController = camObj->AddComponent<CameraController>();
    // The world's play column has the UI column's shape, so the HUD sits around the board on any
    // window.
    s.cameraController->columnAspect = UiKit::kColumnWidth / UiKit::kColumnHeight;
    camObj->AddComponent<ScreenFit>()->board = nullptr; // the board is set once it exists
    // Until the first fit: the 9 x 16 portrait view a phone shows.
    camera->SetOrthographicSize(8.0f);
    // The middle of a 9 x 16 view, which puts the view's lower-left corner on the world's origin:
    // an orthographic size of 8 is half the height, so the view runs from y = 0 to y = 16.
    camObj->GetTransform().SetPosition({4.5f, 8.0f, -1.0f});

    // Backgrounds ride with the camera, behind everything.
    SceneObject* bg = s.rt.CreateObject("Background", camObj);
    // Relative to the camera at z = -1, so this lies at world z = 19, and the stars, at local 19,
    // at world z = 18. The sorting orders agree with the depths: -100 for the background and -90
    // for the stars in front of it.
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
    s.stars->SetActive(false); // shown by the menu
    AddDecoration<SpriteAnimation>(*s.stars)->rate = 0.12f;
    auto* field = s.stars->AddComponent<StarsBackground>();
    field->numberOfStars = kMenuStarCount;
    field->numberOfSprites = kMenuStarFrames;
    // The counts go in first, because this call takes no arguments and can learn them only from
    // the fields.
    field->GenerateSpritesInMemory();
    Handle<SceneObject> starsHandle = s.stars;
    // The generated picture is square, so it is scaled to the longer side of the screen and the
    // other side is covered as well. A view of 9 x 16 units gives a side of 16; turned to 16 x 9
    // it is still 16. Dividing by the picture's own size in world units (pixels over pixels per
    // unit) turns that side into a scale.
    auto fitStars = [starsHandle](CameraController* controller) {
        if (!starsHandle || !controller)
            return;
        const float side =
            std::max(controller->ScreenWidthInWorldUnits(), controller->ScreenHeightInWorldUnits());
        const float scale = side / (StarsBackground::kTextureSize / StarsBackground::kPixelsPerUnit);
        starsHandle->GetTransform().SetLocalScale({scale, scale, 1.0f});
    };
    s.cameraController->cameraUpdateEvent.AddPersistentListener(fitStars);
    // The same sum with the 16 units of the starting view, so the stars already have a fitting
    // size if they are shown before the camera's first update event.
    const float scale = 16.0f / (StarsBackground::kTextureSize / StarsBackground::kPixelsPerUnit);
    s.stars->GetTransform().SetLocalScale({scale, scale, 1.0f});
}

// All the services share one object. The pointers kept in s are needed further on: the state table
// by AddState, the panel manager by AddPanel. Both are used without a check there, so this step
// must come before any state or panel is made.
void BuildServices(Scene& s) {
    SceneObject* services = s.services = s.rt.CreateObject("Services");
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
    services->AddComponent<SaveProblemNotice>();
    s.table = services->AddComponent<StateTableManager>();
    s.panelManager = services->AddComponent<PanelManager>();
    s.scoreManager = services->AddComponent<ScoreManager>();
    BuildEconomyServices(s, services);
    BuildAdServices(s, services);

    auto* pool = s.pool = services->AddComponent<PoolSystem::PoolManager>();
    // A copy for the template function to hold. It must not capture s, which is a local of
    // BuildScene, while a template can be used for as long as the scene lives.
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
    // The puzzle is later given this same template, the one the pool's bucket was made with, and
    // not a second one that looks alike.
    s.pathParticle = particleTemplate;
}

void BuildBoard(Scene& s) {
    s.board = s.rt.CreateObject("Board");
    auto* board = s.board->AddComponent<GameBoard>();
    const std::vector<SpriteState> states = s.content.sprites.slotStates;
    std::shared_ptr<const ThemeLookHolder> look = s.look;
    const std::vector<SpritePtr> marks = s.content.sprites.colourMarks;
    // Runs once for each slot made from the template, so the look is chosen at that time and not
    // when the scene is built: if a theme look is set in the shared holder the slot takes its
    // states, otherwise the standard ones. The holder itself has to exist; only the look inside it
    // may be empty.
    board->boardTemplate = MakeTemplate("Slot", [states, look, marks](SceneObject& o) {
        auto* bg = o.AddComponent<SpriteRenderer>();
        bg->SetSortingOrder(0);
        auto* fgObj = Runtime::Current().CreateObject("Foreground", &o);
        auto* fg = fgObj->AddComponent<SpriteRenderer>();
        fg->SetSortingOrder(1);
        auto* machine = o.AddComponent<SpriteStateMachine>();
        machine->foreground = fg;
        machine->background = bg;
        machine->states = look->look ? look->look->slotStates : states;
        o.AddComponent<GameBoardSlot>()->background = bg;
        o.AddComponent<BoxCollider2D>();
        AddColourMark(o, bg, marks, true);
    });
    board->cameraController = s.cameraController;
    board->margin = kBoardMargin;
}

// Leaving the game asks first.
void ConfirmQuit() {
    // Without a message box there is nobody to ask, so the game quits at once instead of ignoring
    // the request. With one, only an OK answer quits; any other answer leaves everything as it
    // was.
    if (MessageBox* box = MessageBox::Instance())
        box->Show(
            "Quit Tolvane?", MessageBoxType::OK_CANCEL,
            [](MessageBoxResult answer) {
                if (answer == MessageBoxResult::OK)
                    Runtime::Current().Quit();
            },
            false);
    else
        Runtime::Current().Quit();
}

// "Solved 12 of 120 levels" on `text`, following the progress as it changes.
void AddProgressLine(Scene& s, UI::Text* text) {
    SceneObject* obj = text->GetSceneObject();
    obj->AddComponent<PathProgressStats>()->puzzle = s.pathPuzzle;
    auto* label = obj->AddComponent<PlayerStatsArrayLabel>();
    // The order of the keys is the order of the numbers in the format: the first fills {0} and the
    // second {1}. Swapped, 12 solved of 120 would read "Solved 120 of 12 levels".
    label->keys = {PathProgressStats::SOLVED_LEVELS_KEY, PathPuzzle::TOTAL_LEVEL_KEY};
    label->statsType = PlayerStatsType::INT;
    label->format = "Solved <color=#ffd75a>{0:N0}</color> of {1:N0} levels";
}

// A vertical stack of menu buttons under `parent`: any number of entries, each the same size.
SceneObject* MenuColumn(Scene& s, SceneObject* parent, float top, float height) {
    // `top` is the column's upper edge, while a box is placed by its centre, hence the half
    // height. The main menu passes -760 and 960, which puts the centre at -1240 and the lower edge
    // at -1720.
    SceneObject* list =
        s.ui.Box("MenuButtons", parent, UiKit::kTop, {0.0f, top - height * 0.5f}, {640.0f, height});
    auto* layout = list->AddComponent<UI::VerticalLayoutGroup>();
    layout->SetSpacing(20.0f);
    // Only the width is left to the layout. The rows keep the heights they were made with, which
    // differ on the main menu: 140, 120 and 110.
    layout->SetChildControlWidth(true);
    return list;
}

// Sparkles turning round the game's name, each at its own pace and way round.
void AddTitleSparkles(Scene& s, SceneObject* title) {
    struct Sparkle {
        Vec2 position;
        float size, degreesPerSecond;
    };
    // The sign of the last number gives the direction of the turn and its size the pace: 40
    // degrees a second is a full turn in 9 seconds, and -55 goes the other way in about 6.5.
    static constexpr Sparkle kSparkles[] = {{{-345.0f, 58.0f}, 120.0f, 40.0f},
                                            {{360.0f, -62.0f}, 88.0f, -55.0f},
                                            {{122.0f, 96.0f}, 60.0f, 70.0f}};
    for (const Sparkle& k : kSparkles) {
        SceneObject* obj = s.ui.Box("Sparkle", title, UiKit::kCentre, k.position, {k.size, k.size});
        auto* image = obj->AddComponent<UI::Image>();
        image->SetSprite(s.content.sprites.sparkle);
        image->SetColor({1.0f, 0.9f, 0.55f, 0.9f});
        // The sparkles are only pictures, so they must not catch clicks meant for something else.
        image->SetRaycastTarget(false);
        AddDecoration<Rotator>(*obj)->axis = {0.0f, 0.0f, k.degreesPerSecond};
    }
}

// A gem that drifts in a wide arc over the intro board, turning as it goes (it circles the world's
// origin, the screen's lower-left corner, so it crosses the screen now and then).
void AddMenuGem(Scene& s, GameState* state) {
    // Made under the state's object, so the gem comes and goes with the menu and needs no
    // listeners of its own.
    SceneObject* gem = s.rt.CreateObject("MenuGem", state->GetSceneObject());
    gem->GetTransform().SetLocalScale({0.42f, 0.42f, 1.0f});
    auto* look = gem->AddComponent<MoveAroundSprite>();
    look->sprite = s.content.sprites.block;
    auto* renderer = gem->AddComponent<SpriteRenderer>();
    renderer->SetSprite(look->sprite);
    renderer->SetColor({0.45f, 0.85f, 1.0f, 0.85f});
    renderer->SetSortingOrder(4); // over the board's cells and lines, under the menu
    auto* orbit = AddDecoration<RotateAround>(*gem);
    // The far corner of a 9 x 16 view is about 18.4 units from the origin, so a circle of 12.5
    // passes through the view. The part inside spans about 0.8 radian; at 0.1 radian a second that
    // is some 8 seconds out of the 63 a whole turn takes. A much larger distance would keep the
    // gem off the screen for good.
    orbit->distance = 12.5f;
    orbit->speed = 0.1f;        // radians a second: it takes a few seconds to cross the screen
    orbit->currentAngle = 0.9f; // on screen when the menu first opens
    AddDecoration<Rotator>(*gem)->axis = {0.0f, 0.0f, 35.0f};
}

// Needs s.game for the buttons that change state and s.pathPuzzle for the progress line, so both
// must exist before this is called.
void BuildMainMenu(Scene& s, GameState* state) {
    SceneObject* canvas = s.ui.Canvas("MainMenuCanvas", state->GetSceneObject());
    SceneObject* title = s.ui.Box("Title", canvas, UiKit::kTop, {0.0f, -260.0f}, {1000.0f, 220.0f});
    s.ui.Label(title, "<color=#ffd75a>Tol</color>vane", 180);
    // The name grows in whenever the menu opens (within its own box: the menu is packed tight).
    Handle<TransformAnimations> titlePop = AddPop(title, 0.85f, 1.0f);
    state->OnStateStart.AddPersistentListener([titlePop] { Pop(titlePop.Get()); });
    AddTitleSparkles(s, title);
    s.ui.Label(s.ui.Box("Subtitle", canvas, UiKit::kTop, {0.0f, -410.0f}, {1000.0f, 70.0f}),
               "Draw one line through every cell", 52);
    SceneObject* best = s.ui.Box("Progress", canvas, UiKit::kTop, {0.0f, -640.0f}, {1000.0f, 70.0f});
    AddProgressLine(s, s.ui.Label(best, "", 48));
    SceneObject* blockBest = s.ui.Box("BlockBest", canvas, UiKit::kTop, {0.0f, -710.0f}, {1000.0f, 60.0f});
    s.ui.Label(blockBest, "", 42)->GetSceneObject()->AddComponent<ModeBestsText>();

    // The player's level sits between the subtitle and the progress lines (see BuildPlayerLevel).
    SceneObject* buttons = MenuColumn(s, canvas, -760.0f, 960.0f);
    UI::Button* play = s.ui.TextButton("PlayPath", buttons, UiKit::kTop, {0.0f, 0.0f}, {640.0f, 140.0f},
                                       "Path puzzle", kButtonGreen);
    SwitchTo(play, s.game, kPathPuzzleState);
    WithClickSound(play);
    UI::Button* block = s.ui.TextButton("PlayBlock", buttons, UiKit::kTop, {0.0f, 0.0f}, {640.0f, 140.0f},
                                        "Block puzzle", kButtonOrange);
    block->onClick.AddPersistentListener(&OpenBlockPuzzle);
    WithClickSound(block);
    // Shown by the main screen's controller once the leaderboard service has signed in.
    UI::Button* leaders = s.ui.TextButton("ShowLeaderboard", buttons, UiKit::kTop, {0.0f, 0.0f},
                                          {640.0f, 110.0f}, "Leaderboard", kButtonBlue);
    leaders->onClick.AddPersistentListener(&LeaderboardScreen::Show);
    WithClickSound(leaders);
    canvas->AddComponent<GameController>()->leaderboardButton = leaders;
    UI::Button* levels = s.ui.TextButton("Levels", buttons, UiKit::kTop, {0.0f, 0.0f}, {640.0f, 110.0f},
                                         "Choose a level", kButtonBlue);
    SwitchTo(levels, s.game, kLevelSelectState);
    WithClickSound(levels);
    UI::Button* options = s.ui.TextButton("Options", buttons, UiKit::kTop, {0.0f, 0.0f}, {640.0f, 110.0f},
                                          "Options", kButtonBlue);
    options->onClick.AddPersistentListener(&OpenOptions);
    WithClickSound(options);
    UI::Button* quit =
        s.ui.TextButton("Quit", buttons, UiKit::kTop, {0.0f, 0.0f}, {640.0f, 110.0f}, "Quit", kButtonGrey);
    quit->onClick.AddPersistentListener(&ConfirmQuit);
    WithClickSound(quit);
    // Rate and Share side by side, as the column's last row.
    AddShareButtons(s, s.ui.Box("ShareRow", buttons, UiKit::kTop, {0.0f, 0.0f}, {640.0f, 120.0f}),
                    UiKit::kCentre, 0.0f);
    // The menu is steered by directions, starting from the path puzzle button.
    OnStart(state, true, play);
    BuildMenuEconomy(s, canvas);
    s.levelWidget = BuildPlayerLevel(s, state, canvas);
    BuildIntroBoard(s, state);
    AddMenuGem(s, state);

    // Notice dots: a band just opened on the path puzzle and the level list (looking clears it),
    // and whatever the store has to show.
    for (UI::Button* button : {play, levels}) {
        // Both dots show the same notice, so clicking either button clears it for both. This
        // listener is added to the ones the button already has; the click still changes the state.
        AddNoticeDot(s, button->GetSceneObject(), kNewMapNotice);
        button->onClick.AddPersistentListener([] {
            if (NotificationManager* notices = NotificationManager::Instance())
                notices->Reset(kNewMapNotice);
        });
    }
    // The button is looked up by name, so this must stay after the calls above that add their own
    // parts to the canvas.
    AddNoticeDot(s, FindBelow(canvas, "OpenItems"), kStoreNotice);

    // The star field belongs to the menu.
    Handle<SceneObject> stars = s.stars;
    // The stars hang under the camera and not under this state's object, so hiding the menu does
    // not hide them. That is why both the start and the exit of the state need a listener.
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
    AddBackButton(s, canvas, kMainMenuState);
    AddOptionsButton(s, canvas);

    UI::Text* levelText =
        s.ui.Label(s.ui.Box("Level", canvas, UiKit::kTop, {0.0f, -110.0f}, {440.0f, 130.0f}), "", 76);
    auto* levelLabel = levelText->GetSceneObject()->AddComponent<PlayerStatsLabel>();
    levelLabel->key = PathPuzzle::CURRENT_LEVEL_NUMBER_KEY;
    levelLabel->statsType = PlayerStatsType::INT;
    levelLabel->format = "Level {0:N0}";

    UI::Button* prev = s.ui.IconButton("Prev", canvas, UiKit::kBottomLeft, {100.0f, 150.0f}, 140.0f,
                                       s.content.sprites.arrowLeft, kButtonBlue);
    UI::Button* next = s.ui.IconButton("Next", canvas, UiKit::kBottomRight, {-100.0f, 150.0f}, 140.0f,
                                       s.content.sprites.arrowRight, kButtonBlue);
    // Bound directly to the puzzle, which BuildScene must have put on the play state before this
    // screen is built.
    prev->onClick.AddPersistentListener(s.pathPuzzle, &PathPuzzle::PrevLevel);
    next->onClick.AddPersistentListener(s.pathPuzzle, &PathPuzzle::SkipLevel);
    WithClickSound(prev);
    WithClickSound(next);
    // The puzzle gets the two buttons as well, so it can reach them itself and is not just called
    // by them.
    s.pathPuzzle->prevButton = prev;
    s.pathPuzzle->nextButton = next;
    UI::Button* reset = s.ui.TextButton("Reset", canvas, UiKit::kBottom, {-250.0f, 150.0f}, {210.0f, 120.0f},
                                        "Reset", kButtonGrey);
    reset->onClick.AddPersistentListener(s.pathPuzzle, &PathPuzzle::ResetPath);
    WithClickSound(reset);
    UI::Button* hint = s.ui.TextButton("Hint", canvas, UiKit::kBottom, {0.0f, 150.0f}, {210.0f, 120.0f},
                                       "Hint", kButtonOrange);
    WithClickSound(hint);
    UI::Button* levels = s.ui.TextButton("Levels", canvas, UiKit::kBottom, {250.0f, 150.0f}, {210.0f, 120.0f},
                                         "Levels", kButtonGrey);
    SwitchTo(levels, s.game, kLevelSelectState);
    WithClickSound(levels);
    UI::Text* message =
        s.ui.Label(s.ui.Box("Message", canvas, UiKit::kBottom, {0.0f, 300.0f}, {1000.0f, 110.0f}), "", 42);
    message->SetWrap(true);

    auto* hints = state->GetSceneObject()->AddComponent<PathHint>();
    hints->puzzle = s.pathPuzzle;
    hints->message = message;
    hint->onClick.AddPersistentListener(hints, &PathHint::ShowHint);
    // Sits right under the options button in the same corner: that one is centred at -110 and 120
    // high, so it ends at -170, and this one, centred at -235 and 80 high, begins at -195.
    AddCoinBalance(s, canvas, {1.0f, 1.0f}, {-170.0f, -235.0f}, {280.0f, 80.0f});

    // AddState has already put the board's table listener on this event, so the order of
    // registration is: show the board, start the level, then tell the hints about it. Keep the
    // hints after the start, since they are told of a level that has begun.
    state->OnStateStart.AddPersistentListener(s.pathPuzzle, &PathPuzzle::StartGame);
    state->OnStateStart.AddPersistentListener(hints, &PathHint::LevelStarted);
    // Navigation is off and nothing is selected here because the directions draw the line (see
    // BuildControls). Otherwise the same press could also move the focus between the buttons.
    OnStart(state, false, nullptr);
}

// A results panel below the board (the finished line stays in view), with a main button and a
// way back to the menu.
UI::Text* BuildResult(Scene& s, GameState* state, const std::string& title, const std::string& action,
                      const char* actionState) {
    // Serves both results states. The detail text is returned empty, and the caller attaches
    // whatever fills it: the band's name after a level, the solved count after the last one.
    SceneObject* canvas = s.ui.Canvas("ResultCanvas", state->GetSceneObject());
    SceneObject* panel = s.ui.Box("Panel", canvas, UiKit::kBottom, {0.0f, 240.0f}, {1000.0f, 440.0f});
    s.ui.Panel(panel, kPanelDark);
    AddOpenFade(panel);
    SceneObject* titleBox = s.ui.Box("Title", panel, UiKit::kTop, {0.0f, -70.0f}, {940.0f, 110.0f});
    s.ui.Label(titleBox, title, 76);
    Handle<TransformAnimations> titlePop = AddPop(titleBox, 0.6f, 1.12f);
    state->OnStateStart.AddPersistentListener([titlePop] { Pop(titlePop.Get()); });
    UI::Text* detail =
        s.ui.Label(s.ui.Box("Detail", panel, UiKit::kTop, {0.0f, -160.0f}, {940.0f, 70.0f}), "", 44);
    // The buttons come up a moment after the title.
    SceneObject* buttons = UI::CreateUIObject(s.rt, "Buttons", panel);
    // The group covers the whole panel, so the buttons in it can be placed as if they were on the
    // panel itself while one fade brings them up together.
    UI::RectTransform::Of(*buttons).StretchToParent();
    Handle<SceneObject> buttonsHandle = buttons;
    state->OnStateStart.AddPersistentListener([buttonsHandle] { FadeInAfter(buttonsHandle.Get(), 0.3f); });
    // The two buttons are of different widths but balanced about the middle: this one spans -440
    // to 40 and the menu button 100 to 440, with 60 between them.
    UI::Button* main = s.ui.TextButton("Action", buttons, UiKit::kBottom, {-200.0f, 100.0f}, {480.0f, 140.0f},
                                       action, kButtonGreen);
    SwitchTo(main, s.game, actionState);
    WithClickSound(main);
    UI::Button* menu = s.ui.TextButton("Menu", buttons, UiKit::kBottom, {270.0f, 100.0f}, {340.0f, 140.0f},
                                       "Menu", kButtonGrey);
    SwitchTo(menu, s.game, kMainMenuState);
    WithClickSound(menu);
    OnStart(state, true, main);
    // The board keeps the solved line while the results are shown.
    Handle<PathPuzzle> puzzle = s.pathPuzzle;
    // The puzzle belongs to the play state's object, not to this one, so it is called through a
    // handle that is tested first.
    state->OnStateStart.AddPersistentListener([puzzle] {
        if (puzzle)
            puzzle->RepaintPath();
    });
    return detail;
}

void BuildControls(Scene& s) {
    auto* gamepad = s.rt.CreateObject("Controls")->AddComponent<GamepadHandler>();
    // Directions draw only while the puzzle is in play.
    Handle<PathPuzzle> puzzle = s.pathPuzzle;
    // Turns one of the puzzle's move methods into a listener that checks, at each press, that the
    // puzzle still exists, that it is enabled and that no modal is open. On the level list, for
    // example, the puzzle's object is not in play, so a direction leaves the line alone.
    auto step = [puzzle](void (PathPuzzle::*move)()) {
        return [puzzle, move] {
            // Nothing behind an open box or panel moves.
            if (puzzle && puzzle->IsActiveAndEnabled() && !UI::ModalScope::Top())
                (puzzle.Get()->*move)();
        };
    };
    gamepad->leftButtonDownEvent.AddPersistentListener(step(&PathPuzzle::MoveLeft));
    gamepad->rightButtonDownEvent.AddPersistentListener(step(&PathPuzzle::MoveRight));
    gamepad->upButtonDownEvent.AddPersistentListener(step(&PathPuzzle::MoveUp));
    gamepad->downButtonDownEvent.AddPersistentListener(step(&PathPuzzle::MoveDown));
    Handle<GameManager> game = s.game;
    // The tests go from the most specific to the general, and each press does one thing. From the
    // showroom with nothing open, the first press goes to the store, the second to the main menu,
    // and the third asks about quitting. The modal has to be tested first: otherwise a press would
    // change the screen underneath an open box.
    gamepad->backButtonDownEvent.AddPersistentListener([game] {
        if (!game)
            return;
        // An open box or panel answers back itself (or ignores it), and nothing opens over it.
        if (UI::ModalScope* modal = UI::ModalScope::Top()) {
            modal->Cancel();
        } else if (game->IsState(kMainMenuState)) {
            ConfirmQuit();
        } else if (game->IsState(kBlockPuzzleState)) {
            OpenOptions();
        } else if (game->IsState(kPackStoreState) || game->IsState(kShowroomState) ||
                   game->IsState(kTracksState)) {
            game->SetState(kItemsState); // the store's own screens go back to the store
        } else {
            // Every state not named above ends up here, so a new screen goes back to the main menu
            // unless it gets its own branch.
            game->SetState(kMainMenuState);
        }
    });
}

void BuildScene(Runtime& rt, const GameContent& content, const GameSceneOptions& options) {
    Scene s{rt, content, UiKit(rt, content.sprites.panel, content.sprites.circleButton)};
    Runtime::BuildScope scope(rt);
    BuildCamera(s);
    // Services first: objects wake in the order they were made, and the game manager enters its
    // first state (which may start a game) as it wakes.
    BuildServices(s);
    BuildBoard(s);
    SceneObject* gameObj = rt.CreateObject("Game");
    s.game = gameObj->AddComponent<GameManager>();
    s.game->initialState = options.startState;
    s.game->gameModes = content.pieces.ModeList();
    // Works on the list just assigned, so it has to follow that line.
    CarryOverEarlierBests(s.game->gameModes);

    // These two states come before any screen is filled, because the puzzle lives on the second
    // and the menu, built first, already shows the puzzle's progress.
    GameState* menu = AddState(s, kMainMenuState);
    GameState* play = AddState(s, kPathPuzzleState);
    // The puzzle lives on its state's object, so it is enabled exactly while it is played.
    s.pathPuzzle = play->GetSceneObject()->AddComponent<PathPuzzle>();
    s.pathPuzzle->particleTemplate = s.pathParticle;
    s.pathPuzzle->gameBoard = s.board->GetComponent<GameBoard>();
    s.pathPuzzle->cameraZoom = s.cameraController;
    s.pathPuzzle->spriteBackground =
        s.cameraController->GetSceneObject()->GetComponentInChildren<SpriteBackground>();
    s.pathPuzzle->socialProfile.androidLeaderboardId = kPathLeaderboardId;
    s.pathPuzzle->colors = PathColors();
    s.pathPuzzle->gameLevels = content.levels;

    // The menu shows the intro board.
    s.table->states = {{kMainMenuState, {s.board}, true},      {kPathPuzzleState, {s.board}, true},
                       {kLevelCompleteState, {s.board}, true}, {kGameCompleteState, {s.board}, true},
                       {kModeSelectState, {s.board}, false},   {kBlockPuzzleState, {s.board}, true},
                       {kLevelSelectState, {s.board}, false}};

    // Panels draw over every screen.
    s.panels = s.ui.Canvas("PanelCanvas", nullptr, 50);
    BuildMainMenu(s, menu);
    BuildPlayScreen(s, play);
    GameState* levelComplete = AddState(s, kLevelCompleteState);
    // The detail line names the band of the level just completed.
    UI::Text* levelDone = BuildResult(s, levelComplete, "Level complete!", "Next level", kPathPuzzleState);
    // A pointer into the content and not a copy, which is one reason the content must outlive the
    // runtime.
    levelDone->GetSceneObject()->AddComponent<BandText>()->bands = &s.content.bands;
    auto* newMap = levelComplete->GetSceneObject()->AddComponent<NewMapNotice>();
    newMap->bands = &s.content.bands;
    // Takes the notice component made just above and a box found by name below the state, so it
    // can only run after BuildResult has made that screen.
    BuildBandNotice(s, levelComplete, FindBelow(levelComplete->GetSceneObject(), "Column"), newMap);
    AddPayoutDisplay(s, levelComplete->GetSceneObject(), UiKit::kBottom, {0.0f, 680.0f}, false);
    // After the last level: the count, and the level list to replay any of them.
    GameState* gameComplete = AddState(s, kGameCompleteState);
    UI::Text* allSolved =
        BuildResult(s, gameComplete, "Every level solved!", "Choose a level", kLevelSelectState);
    AddProgressLine(s, allSolved);
    AddPayoutDisplay(s, gameComplete->GetSceneObject(), UiKit::kBottom, {0.0f, 680.0f}, false);
    BuildLevelSelect(s, AddState(s, kLevelSelectState));
    BuildBlockPuzzle(s);
    BuildEconomyScreens(s);
    BuildOptions(s);
    BuildPlayerNamePanel(s); // over the options and the leaderboard it opens from
    BuildControls(s);
    KeepScreensClearOfBanner(s);
    // Closes the gap left in BuildCamera: the camera is made before the board, so its fit starts
    // with none and gets it here, when the rest is in place.
    s.cameraController->GetComponent<ScreenFit>()->board = s.board->GetComponent<GameBoard>();
}

} // namespace

// Searches depth first, the root itself included, and returns the first exact match, or null for a
// null root or no match. Names are not unique: the main menu and the play screen both have a
// "Levels" button, so start from the canvas or state that is meant. Whether an object is active is
// not looked at, which matters during the build, when the states are still inactive.
SceneObject* FindBelow(SceneObject* root, std::string_view name) {
    if (!root)
        return nullptr;
    if (root->Name() == name)
        return root;
    for (const Transform* child : root->GetTransform().Children())
        if (SceneObject* found = FindBelow(&child->GetSceneObject(), name))
            return found;
    return nullptr;
}

// Needs s.panels and s.panelManager. The panel is put in the manager's list and left inactive, so
// it stays hidden until it is opened; the caller fills the returned object. Its canvas has no
// state as parent, so a change of state does not by itself take the panel away.
SceneObject* AddPanel(SceneBuild& s, const char* name, Vec2 size) {
    SceneObject* panel = s.ui.Box(name, s.panels, UiKit::kCentre, {0.0f, 0.0f}, size);
    s.ui.Panel(panel, kPanelDark);
    s.panelManager->panels.push_back(panel);
    panel->SetActive(false);
    return panel;
}

void AddColourMark(SceneObject& obj, SpriteRenderer* source, const std::vector<SpritePtr>& shapes,
                   bool pathTilesOnly) {
    // Uses the current runtime because the slot template calls this without a SceneBuild at hand.
    SceneObject* markObj = Runtime::Current().CreateObject("Mark", &obj);
    markObj->GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
    auto* renderer = markObj->AddComponent<SpriteRenderer>();
    // Starts switched off, so nothing is drawn until the ColourMark component, which is given this
    // renderer, turns it on.
    renderer->SetEnabled(false);
    auto* mark = obj.AddComponent<ColourMark>();
    mark->source = source;
    mark->mark = renderer;
    mark->shapes = shapes;
    mark->pathTilesOnly = pathTilesOnly;
}

// `cancel` may be empty: the panel is still modal, so it holds back the puzzle's moves and takes
// the back button, but no action is attached here for that press.
void MakeModal(SceneObject* panel, std::function<void()> cancel) {
    auto* modal = panel->AddComponent<UI::ModalScope>();
    if (cancel)
        modal->onCancel.AddPersistentListener(std::move(cancel));
}

// The listener keeps the state's name as a bare pointer, so the text must live as long as the
// button. The state constants do; the c_str() of a temporary string would not. The game manager is
// held by a handle and tested at each click.
void SwitchTo(UI::Button* button, GameManager* game, const char* state) {
    Handle<GameManager> target = game;
    button->onClick.AddPersistentListener([target, state] {
        if (target)
            target->SetState(state);
    });
}

// With a null state the button only gets its sound, and the caller adds its own action to the
// returned button.
UI::Button* AddBackButton(SceneBuild& s, SceneObject* canvas, const char* state) {
    UI::Button* back = s.ui.IconButton("Back", canvas, UiKit::kTopLeft, {110.0f, -110.0f}, 150.0f,
                                       s.content.sprites.home, kButtonGrey);
    if (state)
        SwitchTo(back, s.game, state);
    WithClickSound(back);
    return back;
}

UI::Button* AddOptionsButton(SceneBuild& s, SceneObject* canvas) {
    UI::Button* options = s.ui.TextButton("Options", canvas, {1.0f, 1.0f}, {-170.0f, -110.0f},
                                          {280.0f, 120.0f}, "Options", kButtonBlue);
    options->onClick.AddPersistentListener(&OpenOptions);
    WithClickSound(options);
    return options;
}

void WithClickSound(UI::Button* button) {
    button->GetSceneObject()->AddComponent<ButtonSounds>();
}

// Applies on each entry into the state, not once. An empty focus clears the selection, so a button
// of the screen just left does not stay selected. Both settings are shared by the whole scene, so
// a state that does not call this keeps what the previous one set.
void OnStart(GameState* state, bool navigate, Handle<UI::Button> focus) {
    state->OnStateStart.AddPersistentListener([navigate, focus] {
        UI::EventSystem* events = UI::EventSystem::Current();
        if (!events)
            return;
        events->SetNavigationEnabled(navigate);
        events->SetSelectedGameObject(focus ? focus->GetSceneObject() : nullptr);
    });
}

// Needs s.game as the parent and s.table for the listener. The name serves as the object's name,
// the state's name and the key into the table, and it is kept as a bare pointer, so pass a
// constant.
GameState* AddState(SceneBuild& s, const char* name) {
    SceneObject* obj = s.rt.CreateObject(name, s.game->GetSceneObject());
    auto* state = obj->AddComponent<GameState>();
    state->stateName = name;
    // Switched off from the start, so that screens do not all show at once; a state's object is
    // meant to be active only while the state is current.
    obj->SetActive(false);
    // Each state shows or hides the board through its table entry.
    Handle<StateTableManager> table = s.table;
    state->OnStateStart.AddPersistentListener([table, name] {
        if (table)
            table->SetState(name);
    });
    return state;
}

// Only registers: the scene is built when the runtime calls the function. The content is captured
// by reference, which is why it must stay alive, while the options are copied because the
// parameter ends with this call.
void RegisterGameScene(Runtime& runtime, const GameContent& content, GameSceneOptions options) {
    DefineBoardTagAndLayer();
    runtime.RegisterScene(kGameSceneName,
                          [&content, options](Runtime& rt) { BuildScene(rt, content, options); });
}

} // namespace Tolvane
