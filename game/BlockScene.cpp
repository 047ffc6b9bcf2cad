// The block puzzle in the game scene: the mode list, the game (board, tray of three places,
// controller) rebuilt for every game or resumed from its save, its heads-up display, and the
// panels: game over, tutorial and the message box.

#include "game/SceneBuild.h"

#include "ads/AdMobManager.h"
#include "ads/InterstitialAdController.h"
#include "animation/DelayedMoveToTransform.h"
#include "animation/FadeOutCanvas.h"
#include "blockpuzzle/GameBoard.h"
#include "blockpuzzle/GamePiece.h"
#include "blockpuzzle/GamePieceSlot.h"
#include "blockpuzzle/Puzzle.h"
#include "blockpuzzle/PuzzleEffect.h"
#include "economy/PersistentTimer.h"
#include "engine/app/Application.h"
#include "engine/culture/Culture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/GameModePanel.h"
#include "framework/MessageBox.h"
#include "framework/OptionBox.h"
#include "framework/Panel.h"
#include "framework/PanelManager.h"
#include "framework/TutorialPanel.h"
#include "game/BestScoreText.h"
#include "game/BlockCountdown.h"
#include "game/BlockGameSave.h"
#include "game/CoinDrops.h"
#include "game/ColourMark.h"
#include "game/GameOverPanel.h"
#include "game/GameScene.h"
#include "game/LeaderboardScreen.h"
#include "game/LevelScreens.h"
#include "game/OptionsScreen.h"
#include "game/PanelMotion.h"
#include "game/PanelOpened.h"
#include "game/ParticleLifetime.h"
#include "game/PopAndFlash.h"
#include "game/TutorialCoach.h"
#include "pool/PoolManager.h"
#include "scores/PlayerStats.h"
#include "scores/PlayerStatsLabel.h"
#include "scores/SocialManager.h"
#include "view/SpriteBackground.h"
#include "widgets/PlatformContent.h"

namespace Tolvane {

using namespace Engine;
using namespace SceneStyle;
using Engine::UI::RectTransform;
namespace EUI = Engine::UI;

namespace {

constexpr int kTrayPlaces = 3;
constexpr float kTraySpacing = 3.6f; // world units between tray places
constexpr Vec2 kTraySlotSize{3.4f, 3.4f};
constexpr int kBlockSortingOrder = 10;
constexpr int kScoreParticlePool = 120;

// What a running block game needs to be rebuilt from, shared by the scene's listeners.
struct BlockGameKit {
    Handle<GameBoard> board;
    Handle<CameraController> camera;
    Handle<SceneObject> parent;       // the game state's object
    Handle<SceneObject> pointsWidget; // shown at the end of a game
    Handle<SceneObject> onFire;       // shown when a drop completes two or more lines
    Handle<SceneObject> particleTarget;
    TemplateRef blockTemplate;
    TemplateRef pieceTemplate;
    TemplateRef particleTemplate;
    const GameBoardDefinition* definition = nullptr;
    Handle<SpriteBackground> background;
    Handle<SceneObject> current; // the running game's objects
    Handle<GameOverPanel> gameOver;
    Handle<PoolSystem::PoolSpawner> coinSpawner;
    BlockCountdown countdown; // shown in timed modes
    Handle<TutorialPanel> tutorial;
    Handle<PlayerStatsLabel> scoreLabel; // the header's counting score
    Handle<OptionBox> leaveBox;          // asks before a game in progress is left
    bool inProgress = false;             // a game that has not ended yet (leaving it scores it)
};

// The one kit of the scene, for the hooks other screens call.
std::weak_ptr<BlockGameKit> g_kit;

// The tray places sit centred below the board, in the room between it and the bottom of the screen.
void LayoutTray(BlockGameKit& kit) {
    SceneObject* game = kit.current.Get();
    CameraController* camera = kit.camera.Get();
    if (!game || !camera || !kit.board)
        return;
    const float centreX = camera->ScreenWidthInWorldUnits() * 0.5f;
    const float boardBottom =
        (camera->ScreenHeightInWorldUnits() - static_cast<float>(kit.board->Height())) * 0.5f;
    const float trayY = boardBottom * 0.5f;
    for (int i = 0; i < kTrayPlaces; ++i)
        if (SceneObject* place = FindBelow(game, "TrayPlace" + std::to_string(i)))
            place->GetTransform().SetPosition(
                {centreX + (static_cast<float>(i) - 1.0f) * kTraySpacing, trayY, 0.0f});
}

// Blocks and pieces wear the equipped theme's tile and colours.
TemplateRef BlockTemplate(SpritePtr sprite, std::vector<SpritePtr> marks,
                          std::shared_ptr<const ThemeLookHolder> look) {
    return MakeTemplate("Block", [sprite, marks, look](SceneObject& o) {
        auto* renderer = o.AddComponent<SpriteRenderer>();
        renderer->SetSprite(look->look ? look->look->block : sprite);
        renderer->SetSortingOrder(kBlockSortingOrder);
        AddColourMark(o, renderer, marks, false);
    });
}

TemplateRef PieceTemplate(TemplateRef block, std::shared_ptr<const ThemeLookHolder> look) {
    return MakeTemplate("Piece", [block, look](SceneObject& o) {
        auto* piece = o.AddComponent<GamePiece>();
        piece->pieceTemplate = block;
        if (look->look)
            piece->palette = look->look->blockColors;
    });
}

TemplateRef ScoreParticleTemplate(SpritePtr sprite) {
    return MakeTemplate(
        "ScoreParticle",
        [sprite](SceneObject& o) {
            o.GetTransform().SetLocalScale({0.4f, 0.4f, 1.0f});
            auto* renderer = o.AddComponent<SpriteRenderer>();
            renderer->SetSprite(sprite);
            renderer->SetSortingOrder(60);
            o.AddComponent<Rigidbody2D>()->SetGravityScale(0.5f);
            auto* chase = o.AddComponent<DelayedMoveToTransform>();
            chase->delay = 0.35f;
            chase->speed = 0.35f;
            o.AddComponent<ParticleLifetime>()->seconds = 1.4f;
        },
        false);
}

// Builds a game below the state's object: the tray places and the controller, wired to each
// other, with a fresh tray, or the saved game when `resume` is given and fits. The tray places read
// the game mode as they are created, so this runs after it is chosen.
void StartNewGame(BlockGameKit& kit, const std::optional<BlockGameState>& resume = std::nullopt) {
    Runtime& rt = Runtime::Current();
    if (SceneObject* old = kit.current.Get())
        rt.Destroy(old);
    CameraController* camera = kit.camera.Get();
    if (!kit.board || !kit.parent || !camera)
        return;
    if (kit.pointsWidget)
        kit.pointsWidget->SetActive(false);
    if (kit.gameOver)
        kit.gameOver->NewGame();
    GameManager* manager = GameManager::Instance();
    const GameMode* mode = manager ? manager->Mode() : nullptr;
    SceneObject* game = nullptr;
    Puzzle* puzzle = nullptr;
    {
        Runtime::BuildScope scope(rt);
        game = rt.CreateObject("BlockGame", kit.parent.Get());
        // The places first: objects wake in the order they were made, and a place reads the game
        // mode as it wakes, before the controller deals into it.
        std::vector<GamePieceSlot*> places;
        for (int i = 0; i < kTrayPlaces; ++i) {
            SceneObject* place = rt.CreateObject("TrayPlace" + std::to_string(i), game);
            place->AddComponent<BoxCollider2D>()->SetSize(kTraySlotSize);
            auto* slot = place->AddComponent<GamePieceSlot>();
            slot->gameBoard = kit.board;
            slot->pieceTemplate = kit.pieceTemplate;
            slot->slotSize = kTraySlotSize;
            places.push_back(slot);
        }
        SceneObject* controllerObj = rt.CreateObject("Puzzle", game);
        puzzle = controllerObj->AddComponent<Puzzle>();
        puzzle->gameBoard = kit.board;
        puzzle->currentPointsWidget = kit.pointsWidget;
        puzzle->particleTarget = kit.particleTarget;
        puzzle->particleTemplate = kit.particleTemplate;
        puzzle->onFireEffect = kit.onFire;
        for (GamePieceSlot* slot : places) {
            slot->puzzle = puzzle;
            puzzle->gamePieceSlots.push_back(slot);
        }
        ConnectCoinDrops(*puzzle, kit.coinSpawner);
        // A timed game's clock cannot be saved, so neither is the game.
        if (!mode || mode->timeLimit <= 0.0f) {
            auto* saver = controllerObj->AddComponent<BlockGameSaver>();
            saver->puzzle = puzzle;
            saver->mode = mode ? mode->displayName : "";
        }
    }
    kit.current = game;
    kit.inProgress = true;
    LayoutTray(kit);
    StartBlockCountdown(kit.countdown, mode, puzzle);
    if (resume && mode && resume->mode == mode->displayName)
        BlockGameSave::Apply(*resume, *puzzle, *mode, kit.blockTemplate);
}

// The mode of a saved game, or null when there is none or its mode is gone.
const GameMode* SavedMode(const BlockGameState& state) {
    GameManager* manager = GameManager::Instance();
    if (!manager)
        return nullptr;
    for (const GameMode* m : manager->gameModes)
        if (m && m->displayName == state.mode)
            return m;
    return nullptr;
}

// Scores a game that is left before it ended, like a finished one, and forgets its save.
void FinishLeftGame(BlockGameKit& kit) {
    if (!kit.inProgress)
        return;
    kit.inProgress = false;
    StopBlockCountdown(kit.countdown);
    if (SceneObject* game = kit.current.Get())
        for (BlockGameSaver* saver : game->GetComponentsInChildren<BlockGameSaver>())
            saver->Stop();
    BlockGameSave::Clear();
    if (PlayerStats::GetInt(Puzzle::SCORE_KEY, 0) > 0)
        if (GameManager* manager = GameManager::Instance())
            manager->ReportScore();
}

std::string BestText(const GameMode& mode) {
    SocialManager* social = SocialManager::Instance();
    const std::int64_t best = social ? social->GetHighScore(mode.profile.LeaderboardId()) : 0;
    return Culture::Format("Best {0:N0}", best);
}

// A game against the clock: the tutorial waits for an untimed one (over a running clock it would
// cover the countdown and cost the player seconds).
bool TimedGame() {
    GameManager* game = GameManager::Instance();
    const GameMode* mode = game ? game->Mode() : nullptr;
    return mode && mode->timeLimit > 0.0f;
}

void BuildModeSelect(SceneBuild& s, GameState* state) {
    SceneObject* canvas = s.ui.Canvas("ModeCanvas", state->GetSceneObject());
    s.ui.Label(s.ui.Box("Title", canvas, UiKit::kTop, {0.0f, -300.0f}, {1000.0f, 160.0f}), "Block puzzle",
               120);
    s.ui.Label(s.ui.Box("Subtitle", canvas, UiKit::kTop, {0.0f, -430.0f}, {1000.0f, 90.0f}),
               "Fill rows and columns to clear them", 48);

    // Room for four modes between the subtitle and the Leaderboards button (which rises with the
    // banner).
    SceneObject* list = s.ui.Box("ModeList", canvas, UiKit::kCentre, {0.0f, 70.0f}, {700.0f, 690.0f});
    auto* layout = list->AddComponent<EUI::VerticalLayoutGroup>();
    layout->SetSpacing(30.0f);
    layout->SetChildControlWidth(true);
    auto* modes = list->AddComponent<GameModePanel>();
    modes->scrollViewContent = list;
    const UiKit& ui = s.ui;
    TemplateRef item = MakeTemplate("ModeItem", [&rt = s.rt, ui](SceneObject& o) {
        UiKit kit = ui;
        RectTransform::Of(o).SetSizeDelta({700.0f, 150.0f});
        auto* button = o.AddComponent<EUI::Button>();
        kit.Panel(&o, kButtonOrange);
        button->SetTargetGraphic(o.GetComponent<EUI::Image>());
        SceneObject* name = EUI::CreateUIObject(rt, "name", &o);
        RectTransform::Of(*name).StretchToParent();
        RectTransform::Of(*name).SetAnchoredPosition({0.0f, 22.0f});
        auto* text = name->AddComponent<EUI::Text>();
        text->SetFontSize(60);
        text->SetAlignment(EUI::TextAnchor::MiddleCenter);
        text->SetRaycastTarget(false);
        SceneObject* best = EUI::CreateUIObject(rt, "best", &o);
        RectTransform::Of(*best).StretchToParent();
        RectTransform::Of(*best).SetAnchoredPosition({0.0f, -42.0f});
        auto* bestText = best->AddComponent<EUI::Text>();
        bestText->SetFontSize(38);
        bestText->SetAlignment(EUI::TextAnchor::MiddleCenter);
        bestText->SetRaycastTarget(false);
        kit.FocusFrame(&o);
        WithClickSound(button);
    });
    SceneObject* itemObj = s.rt.Instantiate(*item, list);
    itemObj->SetActive(false);
    modes->itemTemplate = itemObj;

    EUI::Button* leaders = s.ui.TextButton("ModeLeaderboards", canvas, UiKit::kBottom, {0.0f, 380.0f},
                                           {560.0f, 130.0f}, "Leaderboards", kButtonBlue);
    leaders->onClick.AddPersistentListener(&LeaderboardScreen::Show);
    WithClickSound(leaders);
    EUI::Button* back = s.ui.TextButton("Back", canvas, UiKit::kBottom, {0.0f, 220.0f}, {420.0f, 130.0f},
                                        "Back", kButtonGrey);
    SwitchTo(back, s.game, kMainMenuState);
    WithClickSound(back);
    // The mode items exist once the list has been enabled: select the first for keys and gamepads.
    // (The listener also keeps the item template alive: its instances refer to it.)
    Handle<SceneObject> listHandle = list;
    state->OnStateStart.AddPersistentListener([listHandle, item] {
        EUI::EventSystem* events = EUI::EventSystem::Current();
        if (!events || !listHandle)
            return;
        events->SetNavigationEnabled(true);
        for (EUI::Button* b : listHandle->GetComponentsInChildren<EUI::Button>())
            if (b->IsActiveAndEnabled()) {
                events->SetSelectedGameObject(b->GetSceneObject());
                break;
            }
        // Each mode shows its best score.
        if (GameManager* manager = GameManager::Instance())
            for (const GameMode* mode : manager->gameModes)
                if (SceneObject* item = mode ? FindBelow(listHandle.Get(), mode->name) : nullptr)
                    if (SceneObject* best = FindBelow(item, "best"))
                        if (auto* text = best->GetComponent<EUI::Text>())
                            text->SetText(BestText(*mode));
    });
}

void BuildGameOver(SceneBuild& s, std::shared_ptr<BlockGameKit> kit) {
    SceneObject* panel = AddPanel(s, Puzzle::GAMEOVER_PANEL, {900.0f, 1480.0f});
    AddPanelSounds(s, panel);
    AddOpenFade(panel);
    s.ui.Label(s.ui.Box("Title", panel, UiKit::kTop, {0.0f, -110.0f}, {860.0f, 140.0f}), "Game over", 96);
    auto* over = panel->AddComponent<GameOverPanel>();
    kit->gameOver = over;
    Handle<AdMobManager> ads = s.ads;
    Handle<PersistentTimers::Timer> gap = s.interstitialGap;
    // The game has ended: nothing to resume, nothing to score again on leaving.
    panel->AddComponent<PanelOpened>()->opened.AddPersistentListener([kit, ads, gap] {
        kit->inProgress = false;
        StopBlockCountdown(kit->countdown);
        // The header shows the final score with the panel, not a count still on its way.
        if (kit->scoreLabel)
            kit->scoreLabel->InitLabel();
        SceneObject* game = kit->current.Get();
        if (game)
            for (BlockGameSaver* saver : game->GetComponentsInChildren<BlockGameSaver>())
                saver->Stop();
        BlockGameSave::Clear();
        // The interstitial lives with the ended game, not with the panel: the panel steps aside for
        // the leaderboard or a new level and comes back, and only leaving the game shows the ad. Not
        // every game has one: they are a few minutes apart.
        if (game && !FindBelow(game, "Interstitial") && TakeInterstitialTurn(gap.Get())) {
            Runtime::BuildScope scope(game->GetRuntime());
            game->GetRuntime()
                .CreateObject("Interstitial", game)
                ->AddComponent<InterstitialAdController>()
                ->adMobController = ads;
        }
    });
    over->scoreText =
        s.ui.Label(s.ui.Box("Score", panel, UiKit::kTop, {0.0f, -280.0f}, {860.0f, 170.0f}), "", 150);
    over->bestText =
        s.ui.Label(s.ui.Box("Best", panel, UiKit::kTop, {0.0f, -420.0f}, {860.0f, 80.0f}), "", 56);
    SceneObject* newBest = s.ui.Box("NewBest", panel, UiKit::kTop, {0.0f, -510.0f}, {860.0f, 80.0f});
    over->newBestText = s.ui.Label(newBest, "<color=#ffd75a>New best score!</color>", 56);
    // A new best pops in over a gold flash (after the panel has decided whether there is one).
    Handle<SceneObject> newBestFlash = AddFlash(s, newBest, {1.0f, 0.78f, 0.25f, 0.6f}, 1.2f);
    Handle<TransformAnimations> newBestPop = AddPop(newBest, 0.5f, 1.15f);
    Handle<EUI::Text> newBestText = over->newBestText;
    panel->AddComponent<PanelOpened>()->opened.AddPersistentListener([newBestFlash, newBestPop, newBestText] {
        const bool shown = newBestText && newBestText->GetSceneObject()->ActiveSelf();
        if (newBestFlash)
            newBestFlash->SetActive(shown);
        if (shown)
            Pop(newBestPop.Get());
    });
    // After the game is recorded, the player's level catches up with it.
    auto* dock = panel->AddComponent<LevelWidgetDock>();
    dock->widget = s.levelWidget;
    dock->position = {0.0f, -650.0f};
    // After the panel has recorded the score (its own component runs first), and only on the game's
    // first opening.
    over->firstOpening = AddPayoutDisplay(s, panel, UiKit::kBottom, {0.0f, 550.0f}, true);
    // The buttons come up a moment after the score (the keys reach them at once).
    SceneObject* buttons = EUI::CreateUIObject(s.rt, "Buttons", panel);
    RectTransform::Of(*buttons).StretchToParent();
    Handle<SceneObject> buttonsHandle = buttons;
    panel->AddComponent<PanelOpened>()->opened.AddPersistentListener(
        [buttonsHandle] { FadeInAfter(buttonsHandle.Get(), 0.4f); });
    EUI::Button* again = s.ui.TextButton("PlayAgain", buttons, UiKit::kBottom, {0.0f, 400.0f},
                                         {620.0f, 150.0f}, "Play again", kButtonGreen);
    again->onClick.AddPersistentListener([kit] {
        if (PanelManager* panels = PanelManager::Instance())
            panels->CloseAll();
        StartNewGame(*kit);
    });
    WithClickSound(again);
    // One column, so the arrow keys reach every button.
    EUI::Button* leaders = s.ui.TextButton("GameOverLeaderboard", buttons, UiKit::kBottom, {0.0f, 250.0f},
                                           {620.0f, 110.0f}, "Leaderboard", kButtonBlue);
    leaders->onClick.AddPersistentListener(&LeaderboardScreen::Show);
    WithClickSound(leaders);
    EUI::Button* menu = s.ui.TextButton("Menu", buttons, UiKit::kBottom, {0.0f, 110.0f}, {420.0f, 120.0f},
                                        "Menu", kButtonGrey);
    SwitchTo(menu, s.game, kMainMenuState);
    WithClickSound(menu);
    panel->AddComponent<Panel>()->defaultSelection = again->GetSceneObject();
    // It stays until Play again or Menu: back does nothing here, and nothing behind it takes input.
    MakeModal(panel, nullptr);
    // A video for coins while one is ready.
    AddVideoRewardButton(s, panel, UiKit::kBottom, {0.0f, 680.0f},
                         {860.0f, 110.0f}); // the caption on one line
}

TutorialPanel* BuildTutorial(SceneBuild& s) {
    // A banner over the heads-up lines, clear of the board and the tray; each step passes when the
    // player does what it says.
    SceneObject* panel = AddPanel(s, "tutorial", {980.0f, 180.0f});
    AddOpenFade(panel);
    RectTransform& rect = RectTransform::Of(*panel);
    rect.SetAnchors(UiKit::kTop, UiKit::kTop);
    rect.SetAnchoredPosition({0.0f, -372.0f});
    auto* tutorial = panel->AddComponent<TutorialPanel>();
    tutorial->dialog =
        s.ui.Label(s.ui.Box("Dialog", panel, UiKit::kCentre, {-85.0f, 0.0f}, {760.0f, 170.0f}), "", 42);
    tutorial->dialog->SetWrap(true);
    tutorial->steps = {
        {"pieces", "Drag a piece from the tray onto the board.", {0.0f, 0.0f, 0.0f}},
        {"lines", "Fill a whole row or column to clear it and score.", {0.0f, 0.0f, 0.0f}},
        {"end", "The game ends when no piece on the tray fits. Good luck!", {0.0f, 0.0f, 0.0f}}};
    // A finger hides what it drags, so the phone build says where the piece goes; a mouse needs no
    // such hint, and the desktop build's scene leaves it off.
    // Along the panel's bottom edge, under the step's two lines, so it covers nothing of the board.
    SceneObject* hint = s.ui.Box("TouchHint", panel, UiKit::kBottom, {-85.0f, 22.0f}, {760.0f, 36.0f});
    s.ui.Label(hint, "<color=#ffd75a>Drag with your finger; the piece rides above it.</color>", 28);
    hint->AddComponent<PlatformContent>()->android =
        Application::Platform() == RuntimePlatform::ANDROID_PLAYER;
    EUI::Button* skip = s.ui.TextButton("TutorialSkip", panel, {1.0f, 0.5f}, {-100.0f, 0.0f},
                                        {160.0f, 100.0f}, "Skip", kButtonGrey);
    Handle<TutorialPanel> handle = tutorial;
    skip->onClick.AddPersistentListener([handle] {
        PlayerStats::SetBool(TutorialPanel::FIRST_TIME_KEY, false);
        if (PanelManager* panels = PanelManager::Instance())
            panels->Close("tutorial");
    });
    WithClickSound(skip);
    return tutorial;
}

void BuildMessageBox(SceneBuild& s) {
    SceneObject* panel = s.ui.Box("MessageBox", s.panels, UiKit::kCentre, {0.0f, 0.0f}, {860.0f, 520.0f});
    s.ui.Panel(panel, kPanelDark);
    // No fade: a box may stop the game's time as it opens, which would hold the fade back.
    AddPanelSounds(s, panel);
    EUI::Text* text =
        s.ui.Label(s.ui.Box("Text", panel, UiKit::kTop, {0.0f, -150.0f}, {800.0f, 200.0f}), "", 64);
    EUI::Button* ok =
        s.ui.TextButton("OK", panel, UiKit::kBottom, {-190.0f, 110.0f}, {330.0f, 130.0f}, "OK", kButtonGreen);
    EUI::Button* cancel = s.ui.TextButton("Cancel", panel, UiKit::kBottom, {190.0f, 110.0f}, {330.0f, 130.0f},
                                          "Cancel", kButtonGrey);
    panel->AddComponent<Panel>()->defaultSelection = ok->GetSceneObject();
    // The service sits on an object that stays active; the box itself is shown and hidden.
    auto* box = s.rt.CreateObject("MessageBoxService")->AddComponent<MessageBox>();
    box->panel = panel;
    box->textbox = text;
    box->CancelButton = cancel;
    ok->onClick.AddPersistentListener(box, &MessageBox::OnOk);
    cancel->onClick.AddPersistentListener(box, &MessageBox::OnCancel);
    WithClickSound(ok);
    WithClickSound(cancel);
    // Back answers the box: Cancel when it has one, else OK.
    Handle<MessageBox> boxHandle = box;
    Handle<EUI::Button> cancelHandle = cancel;
    MakeModal(panel, [boxHandle, cancelHandle] {
        if (!boxHandle)
            return;
        if (cancelHandle && cancelHandle->GetSceneObject()->ActiveSelf())
            boxHandle->OnCancel();
        else
            boxHandle->OnOk();
    });
    panel->SetActive(false);
}

// The question before a game in progress is left: leaving scores the game as it stands (there is
// no keeping it for later: only a game cut short by a crash resumes), staying goes back to it. The
// game's time stands while it asks, as it does while the options are open.
void BuildLeaveBox(SceneBuild& s, BlockGameKit& kit) {
    SceneObject* panel = s.ui.Box("LeaveBox", s.panels, UiKit::kCentre, {0.0f, 0.0f}, {860.0f, 560.0f});
    s.ui.Panel(panel, kPanelDark);
    AddPanelSounds(s, panel);
    // No fade: the question stops the game's time (a timed game's clock must not run out behind
    // it), and a fade counts that time.
    EUI::Text* text =
        s.ui.Label(s.ui.Box("Text", panel, UiKit::kTop, {0.0f, -170.0f}, {800.0f, 260.0f}), "", 56);
    text->SetWrap(true);
    EUI::Button* leave = s.ui.TextButton("Leave", panel, UiKit::kBottom, {-220.0f, 110.0f}, {340.0f, 130.0f},
                                         "Leave", kButtonOrange);
    EUI::Button* stay = s.ui.TextButton("KeepPlaying", panel, UiKit::kBottom, {180.0f, 110.0f},
                                        {420.0f, 130.0f}, "Keep playing", kButtonGreen);
    panel->AddComponent<Panel>()->defaultSelection = leave->GetSceneObject();
    // The box sits on an object that stays active (a delayed showing would run there).
    auto* box = s.rt.CreateObject("LeaveBoxService")->AddComponent<OptionBox>();
    box->panel = panel;
    box->textbox = text;
    box->buttons = {leave, stay};
    Handle<OptionBox> boxHandle = box;
    leave->onClick.AddPersistentListener([boxHandle] {
        if (boxHandle)
            boxHandle->OnSelectOption(0);
    });
    stay->onClick.AddPersistentListener([boxHandle] {
        if (boxHandle)
            boxHandle->OnSelectOption(1);
    });
    WithClickSound(leave);
    WithClickSound(stay);
    // Back keeps playing.
    MakeModal(panel, [boxHandle] {
        if (boxHandle)
            boxHandle->OnSelectOption(1);
    });
    panel->SetActive(false);
    kit.leaveBox = box;
}

std::shared_ptr<BlockGameKit> MakeKit(SceneBuild& s, GameState* state) {
    auto kit = std::make_shared<BlockGameKit>();
    kit->board = s.board->GetComponent<GameBoard>();
    kit->camera = s.cameraController;
    kit->parent = state->GetSceneObject();
    kit->definition = &s.content.blockBoard;
    kit->background = s.cameraController->GetSceneObject()->GetComponentInChildren<SpriteBackground>(true);
    kit->blockTemplate = BlockTemplate(s.content.sprites.block, s.content.sprites.colourMarks, s.look);
    kit->pieceTemplate = PieceTemplate(kit->blockTemplate, s.look);
    kit->particleTemplate = ScoreParticleTemplate(s.content.sprites.particle);
    s.pool->buckets.push_back(
        std::make_unique<PoolSystem::PoolBucket>("ScoreParticle", kit->particleTemplate, kScoreParticlePool));
    return kit;
}

void BuildBlockGame(SceneBuild& s, GameState* state, const std::shared_ptr<BlockGameKit>& kit,
                    TutorialPanel* tutorial) {
    // Heads-up display: back, options, the score counting up, the last drop's points, on fire.
    SceneObject* canvas = s.ui.Canvas("BlockCanvas", state->GetSceneObject());
    EUI::Button* back = AddBackButton(s, canvas, nullptr);
    back->onClick.AddPersistentListener(&ConfirmLeaveBlockGame);
    AddOptionsButton(s, canvas);
    // The score counts up to every new value, flashing gold.
    EUI::Text* score =
        s.ui.Label(s.ui.Box("Score", canvas, UiKit::kTop, {0.0f, -120.0f}, {420.0f, 150.0f}), "0", 110);
    auto* scoreLabel = score->GetSceneObject()->AddComponent<PlayerStatsLabel>();
    scoreLabel->key = Puzzle::SCORE_KEY;
    scoreLabel->statsType = PlayerStatsType::INT;
    scoreLabel->animate = true;
    scoreLabel->duration = 0.6f;
    scoreLabel->activeColor = kGold;
    scoreLabel->inactiveColor = Colors::White;
    kit->scoreLabel = scoreLabel;
    // The mode and its best score, which follows the score as soon as it is beaten.
    EUI::Text* best =
        s.ui.Label(s.ui.Box("Best", canvas, UiKit::kTop, {0.0f, -230.0f}, {700.0f, 70.0f}), "", 44);
    best->GetSceneObject()->AddComponent<BestScoreText>();
    AddCoinBalance(s, canvas, {1.0f, 1.0f}, {-170.0f, -235.0f}, {280.0f, 80.0f});

    SceneObject* points = s.ui.Box("Points", canvas, UiKit::kTop, {0.0f, -300.0f}, {700.0f, 70.0f});
    EUI::Text* pointsText = s.ui.Label(points, "", 48);
    auto* pointsLabel = pointsText->GetSceneObject()->AddComponent<PlayerStatsLabel>();
    pointsLabel->key = Puzzle::CURRENT_POINTS_KEY;
    pointsLabel->statsType = PlayerStatsType::INT;
    pointsLabel->format = "Last drop: +{0:N0}";
    points->SetActive(false);
    kit->pointsWidget = points;

    SceneObject* fire = s.ui.Box("OnFire", canvas, UiKit::kTop, {0.0f, -360.0f}, {700.0f, 110.0f});
    s.ui.Label(fire, "<color=#ff9a3c>On fire!</color>", 84);
    // Shown for 1.2 s, the last 0.4 s fading out.
    fire->AddComponent<EUI::CanvasGroup>();
    auto* fireFade = fire->AddComponent<Tolvane::UI::FadeOutCanvas>();
    fireFade->delay = 0.8f;
    fireFade->duration = 0.4f;
    // It pops in over a flickering flame-coloured glow each time it shows.
    Handle<SceneObject> fireGlow = AddGlow(s, fire);
    Handle<TransformAnimations> firePop = AddPop(fire, 0.5f, 1.2f);
    fire->AddComponent<PanelOpened>()->opened.AddPersistentListener([firePop, fireGlow] {
        Pop(firePop.Get());
        Flicker(fireGlow.Get(), {1.0f, 0.42f, 0.1f, 0.55f}, 0.25f, 3);
    });
    fire->SetActive(false);
    kit->onFire = fire;

    // Score particles fly to the score, kept under it whatever the camera fit.
    SceneObject* target = s.rt.CreateObject("ScoreTarget");
    kit->particleTarget = target;
    Handle<SceneObject> targetHandle = target;
    s.cameraController->cameraUpdateEvent.AddPersistentListener([targetHandle](CameraController* c) {
        if (targetHandle && c)
            targetHandle->GetTransform().SetPosition(
                {c->ScreenWidthInWorldUnits() * 0.5f, c->ScreenHeightInWorldUnits() * 0.94f, 0.0f});
    });

    // A slow colour gradient over the board's cells while a block game is shown; still under reduced
    // motion and while the player is idle.
    auto* effect = state->GetSceneObject()->AddComponent<PuzzleEffect>();
    effect->gameBoard = kit->board;
    effect->decorative = true;
    effect->m_startColor = {0.6f, 0.8f, 1.0f, 0.3f}; // the dark cells show it as light and shade
    effect->m_endColor = {1.0f, 0.75f, 0.95f, 1.0f};
    if (GameBoard* board = kit->board.Get())
        board->gameBoardGenerated.AddPersistentListener(effect, &PuzzleEffect::OnGameBoardGenerated);
    state->GetSceneObject()->AddComponent<MotionGate>()->animation = effect;
    kit->coinSpawner = BuildCoinDrops(s, state->GetSceneObject());
    kit->countdown = BuildBlockCountdown(s, canvas, state->GetSceneObject());
    // The tray follows the board when the window changes shape.
    std::weak_ptr<BlockGameKit> weakKit = kit;
    s.cameraController->cameraUpdateEvent.AddPersistentListener([weakKit](CameraController*) {
        if (auto k = weakKit.lock())
            LayoutTray(*k);
    });

    kit->tutorial = tutorial;
    auto* coach = tutorial->GetSceneObject()->AddComponent<TutorialCoach>();
    coach->board = kit->board;
    coach->tutorial = tutorial;
    state->OnStateStart.AddPersistentListener([kit] {
        // A fresh board every time the game is entered (the path puzzle shares it).
        if (kit->board && kit->definition)
            kit->board->GenerateBoard(*kit->definition, true);
        if (kit->background)
            kit->background->SetRandomBackground(true);
        // The game left last time (or cut short by a crash) goes on where it was.
        std::optional<BlockGameState> saved = BlockGameSave::Load();
        StartNewGame(*kit, saved);
        if (kit->tutorial && !TimedGame())
            kit->tutorial->OpenIfFirstTime();
    });
    state->OnStateExit.AddPersistentListener([kit] {
        FinishLeftGame(*kit);
        if (PanelManager* panels = PanelManager::Instance())
            panels->CloseAll();
        if (SceneObject* old = kit->current.Get())
            Runtime::Current().Destroy(old);
        if (kit->pointsWidget)
            kit->pointsWidget->SetActive(false);
    });
    OnStart(state, true, nullptr);
}

} // namespace

void BuildBlockPuzzle(SceneBuild& s) {
    BuildModeSelect(s, AddState(s, kModeSelectState));
    GameState* game = AddState(s, kBlockPuzzleState);
    std::shared_ptr<BlockGameKit> kit = MakeKit(s, game);
    g_kit = kit;
    BuildGameOver(s, kit);
    TutorialPanel* tutorial = BuildTutorial(s);
    BuildMessageBox(s);
    BuildLeaveBox(s, *kit);
    BuildBlockGame(s, game, kit, tutorial);
    // The leaderboard's play button starts the mode it shows.
    Handle<GameManager> manager = s.game;
    BuildLeaderboardScreen(s, [kit, manager] {
        if (!manager)
            return;
        if (manager->IsState(kBlockPuzzleState)) {
            if (PanelManager* panels = PanelManager::Instance())
                panels->CloseAll();
            StartNewGame(*kit);
        } else {
            manager->SetState(kBlockPuzzleState);
        }
    });
}

} // namespace Tolvane

namespace Tolvane {

void ConfirmLeaveBlockGame() {
    GameManager* game = GameManager::Instance();
    if (!game)
        return;
    auto kit = g_kit.lock();
    OptionBox* box = kit ? kit->leaveBox.Get() : nullptr;
    // A game that has ended has nothing left to lose.
    if (!box || !kit->inProgress) {
        game->SetState(kMainMenuState);
        return;
    }
    const int score = PlayerStats::GetInt(Puzzle::SCORE_KEY, 0);
    const std::string message =
        score > 0 ? Culture::Format("Leave this game?\nIt ends here with {0:N0} points.", score)
                  : std::string("Leave this game?");
    box->Show(
        message, {Option("leave", "Leave", true), Option("stay", "Keep playing", true)},
        [](const Option& answer) {
            if (answer.id == "leave")
                if (GameManager* g = GameManager::Instance())
                    g->SetState(kMainMenuState);
        },
        0.0f, true);
}

void RestartTutorialIfPlaying() {
    auto kit = g_kit.lock();
    GameManager* game = GameManager::Instance();
    if (kit && kit->tutorial && game && game->IsState(kBlockPuzzleState) && !TimedGame())
        kit->tutorial->OpenIfFirstTime();
}

void OpenBlockPuzzle() {
    GameManager* game = GameManager::Instance();
    if (!game)
        return;
    // A game left unfinished goes straight back to its board.
    if (std::optional<BlockGameState> saved = BlockGameSave::Load())
        if (const GameMode* mode = SavedMode(*saved)) {
            game->SetMode(mode);
            game->SetState(kBlockPuzzleState);
            return;
        }
    game->SetState(kModeSelectState);
}

} // namespace Tolvane
