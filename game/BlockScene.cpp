// The block puzzle in the game scene: the mode list, the game (board, tray of three places,
// controller) rebuilt for every game, its heads-up display, and the panels: game over, options,
// tutorial and the message box.

#include "game/SceneBuild.h"

#include "animation/DelayedMoveToTransform.h"
#include "audio/AudioManager.h"
#include "blockpuzzle/GameBoard.h"
#include "blockpuzzle/GamePiece.h"
#include "blockpuzzle/GamePieceSlot.h"
#include "blockpuzzle/Puzzle.h"
#include "engine/app/Application.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/GameModePanel.h"
#include "framework/MessageBox.h"
#include "framework/OptionsPanel.h"
#include "framework/Panel.h"
#include "framework/PanelManager.h"
#include "framework/QuitGameButton.h"
#include "framework/TimedDeactivate.h"
#include "framework/TutorialPanel.h"
#include "game/CoinDrops.h"
#include "game/GameOverPanel.h"
#include "game/GameScene.h"
#include "game/ParticleLifetime.h"
#include "pool/PoolManager.h"
#include "scores/PlayerStatsLabel.h"
#include "scores/ScoreManager.h"
#include "scores/SocialManager.h"
#include "view/SpriteBackground.h"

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
    TemplateRef pieceTemplate;
    TemplateRef particleTemplate;
    const GameBoardDefinition* definition = nullptr;
    Handle<SpriteBackground> background;
    Handle<EUI::Text> bestText;  // the mode and its best score
    Handle<SceneObject> current; // the running game's objects
    Handle<PoolSystem::PoolSpawner> coinSpawner;
};

TemplateRef BlockTemplate(SpritePtr sprite) {
    return MakeTemplate("Block", [sprite](SceneObject& o) {
        auto* renderer = o.AddComponent<SpriteRenderer>();
        renderer->SetSprite(sprite);
        renderer->SetSortingOrder(kBlockSortingOrder);
    });
}

TemplateRef PieceTemplate(TemplateRef block) {
    return MakeTemplate("Piece",
                        [block](SceneObject& o) { o.AddComponent<GamePiece>()->pieceTemplate = block; });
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

// Builds a fresh game below the state's object: the tray places and the controller, wired to each
// other. The tray places read the game mode as they are created, so this runs after it is chosen.
void StartNewGame(BlockGameKit& kit) {
    Runtime& rt = Runtime::Current();
    if (SceneObject* old = kit.current.Get())
        rt.Destroy(old);
    CameraController* camera = kit.camera.Get();
    if (!kit.board || !kit.parent || !camera)
        return;
    if (kit.pointsWidget)
        kit.pointsWidget->SetActive(false);
    GameManager* manager = GameManager::Instance();
    SocialManager* social = SocialManager::Instance();
    if (kit.bestText && manager && manager->Mode() && social)
        kit.bestText->SetText(manager->Mode()->displayName + " - best " +
                              std::to_string(social->GetHighScore(manager->Mode()->profile.LeaderboardId())));
    SceneObject* game = nullptr;
    {
        Runtime::BuildScope scope(rt);
        game = rt.CreateObject("BlockGame", kit.parent.Get());
        // The places first: objects wake in the order they were made, and a place reads the game
        // mode as it wakes, before the controller deals into it.
        std::vector<GamePieceSlot*> places;
        const float centreX = camera->ScreenWidthInWorldUnits() * 0.5f;
        const float boardBottom = kit.board->GetTransform().Position().y - 0.5f;
        const float trayY = boardBottom * 0.5f; // the room below the board
        for (int i = 0; i < kTrayPlaces; ++i) {
            SceneObject* place = rt.CreateObject("TrayPlace" + std::to_string(i), game);
            place->GetTransform().SetPosition(
                {centreX + (static_cast<float>(i) - 1.0f) * kTraySpacing, trayY, 0.0f});
            place->AddComponent<BoxCollider2D>()->SetSize(kTraySlotSize);
            auto* slot = place->AddComponent<GamePieceSlot>();
            slot->gameBoard = kit.board;
            slot->pieceTemplate = kit.pieceTemplate;
            slot->slotSize = kTraySlotSize;
            places.push_back(slot);
        }
        SceneObject* controllerObj = rt.CreateObject("Puzzle", game);
        auto* puzzle = controllerObj->AddComponent<Puzzle>();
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
    }
    kit.current = game;
}

void BuildModeSelect(SceneBuild& s, GameState* state) {
    SceneObject* canvas = s.ui.Canvas("ModeCanvas", state->GetSceneObject());
    s.ui.Label(s.ui.Box("Title", canvas, UiKit::kTop, {0.0f, -300.0f}, {1000.0f, 160.0f}), "Block puzzle",
               120);
    s.ui.Label(s.ui.Box("Subtitle", canvas, UiKit::kTop, {0.0f, -430.0f}, {1000.0f, 90.0f}),
               "Fill rows and columns to clear them", 48);

    SceneObject* list = s.ui.Box("ModeList", canvas, UiKit::kCentre, {0.0f, 0.0f}, {700.0f, 560.0f});
    auto* layout = list->AddComponent<EUI::VerticalLayoutGroup>();
    layout->SetSpacing(40.0f);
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
        auto* text = name->AddComponent<EUI::Text>();
        text->SetFontSize(60);
        text->SetAlignment(EUI::TextAnchor::MiddleCenter);
        text->SetRaycastTarget(false);
        WithClickSound(button);
    });
    SceneObject* itemObj = s.rt.Instantiate(*item, list);
    itemObj->SetActive(false);
    modes->itemTemplate = itemObj;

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
    });
}

// A panel object over every screen, registered by name with the panel service.
SceneObject* AddPanel(SceneBuild& s, const char* name, Vec2 size) {
    SceneObject* panel = s.ui.Box(name, s.panels, UiKit::kCentre, {0.0f, 0.0f}, size);
    s.ui.Panel(panel, kPanelDark);
    s.panelManager->panels.push_back(panel);
    panel->SetActive(false);
    return panel;
}

void BuildGameOver(SceneBuild& s, std::shared_ptr<BlockGameKit> kit) {
    SceneObject* panel = AddPanel(s, Puzzle::GAMEOVER_PANEL, {900.0f, 1000.0f});
    s.ui.Label(s.ui.Box("Title", panel, UiKit::kTop, {0.0f, -110.0f}, {860.0f, 140.0f}), "Game over", 96);
    auto* over = panel->AddComponent<GameOverPanel>();
    AddCoinPayout(s, panel, true); // after the panel has recorded the score
    over->scoreText =
        s.ui.Label(s.ui.Box("Score", panel, UiKit::kTop, {0.0f, -280.0f}, {860.0f, 170.0f}), "", 150);
    over->bestText =
        s.ui.Label(s.ui.Box("Best", panel, UiKit::kTop, {0.0f, -420.0f}, {860.0f, 80.0f}), "", 56);
    over->newBestText = s.ui.Label(s.ui.Box("NewBest", panel, UiKit::kTop, {0.0f, -510.0f}, {860.0f, 80.0f}),
                                   "<color=#ffd75a>New best score!</color>", 56);
    EUI::Button* again = s.ui.TextButton("PlayAgain", panel, UiKit::kBottom, {0.0f, 300.0f}, {620.0f, 150.0f},
                                         "Play again", kButtonGreen);
    again->onClick.AddPersistentListener([kit] {
        if (PanelManager* panels = PanelManager::Instance())
            panels->CloseAll();
        StartNewGame(*kit);
    });
    WithClickSound(again);
    EUI::Button* menu =
        s.ui.TextButton("Menu", panel, UiKit::kBottom, {0.0f, 120.0f}, {420.0f, 120.0f}, "Menu", kButtonGrey);
    SwitchTo(menu, s.game, kMainMenuState);
    WithClickSound(menu);
    panel->AddComponent<Panel>()->defaultSelection = again->GetSceneObject();
}

EUI::Toggle* OptionToggle(SceneBuild& s, SceneObject* parent, const char* name, float y,
                          const std::string& caption) {
    SceneObject* row = s.ui.Box(name, parent, UiKit::kTop, {0.0f, y}, {640.0f, 120.0f});
    s.ui.Panel(row, kButtonGrey);
    auto* toggle = row->AddComponent<EUI::Toggle>();
    SceneObject* box = s.ui.Box("Box", row, {0.0f, 0.5f}, {80.0f, 0.0f}, {80.0f, 80.0f});
    box->AddComponent<EUI::Image>()->SetColor({0.92f, 0.92f, 0.96f, 1.0f});
    SceneObject* check = s.ui.Box("Check", box, UiKit::kCentre, {0.0f, 0.0f}, {52.0f, 52.0f});
    auto* mark = check->AddComponent<EUI::Image>();
    mark->SetColor({0.25f, 0.72f, 0.42f, 1.0f});
    mark->SetRaycastTarget(false);
    toggle->SetGraphic(mark);
    EUI::Text* text = s.ui.Label(row, caption, 52, EUI::TextAnchor::MiddleLeft);
    RectTransform& r = RectTransform::Of(*text->GetSceneObject());
    r.SetSizeDelta({-160.0f, 0.0f});
    r.SetAnchoredPosition({80.0f, 0.0f});
    return toggle;
}

void BuildOptions(SceneBuild& s) {
    SceneObject* panel = AddPanel(s, "options", {860.0f, 1180.0f});
    s.ui.Label(s.ui.Box("Title", panel, UiKit::kTop, {0.0f, -100.0f}, {800.0f, 120.0f}), "Options", 90);
    auto* options = panel->AddComponent<OptionsPanel>();
    options->musicToggle = OptionToggle(s, panel, "Music", -250.0f, "Music");
    options->sfxToggle = OptionToggle(s, panel, "Sound", -400.0f, "Sound effects");
    EUI::Button* tutorials = s.ui.TextButton("ResetTutorials", panel, UiKit::kTop, {0.0f, -570.0f},
                                             {640.0f, 120.0f}, "Show tutorial again", kButtonBlue);
    tutorials->onClick.AddPersistentListener(options, &OptionsPanel::ResetTutorials);
    WithClickSound(tutorials);
    EUI::Button* quit = s.ui.TextButton("QuitToMenu", panel, UiKit::kTop, {0.0f, -720.0f}, {640.0f, 120.0f},
                                        "Quit to menu", kButtonGrey);
    quit->onClick.AddPersistentListener(options, &OptionsPanel::QuitGame);
    WithClickSound(quit);
    EUI::Button* close = s.ui.TextButton("Close", panel, UiKit::kTop, {0.0f, -880.0f}, {640.0f, 130.0f},
                                         "Close", kButtonGreen);
    close->onClick.AddPersistentListener([] {
        if (PanelManager* panels = PanelManager::Instance())
            panels->Close("options");
    });
    WithClickSound(close);
    options->defaultSelection = close->GetSceneObject();
    options->versionText =
        s.ui.Label(s.ui.Box("Version", panel, UiKit::kBottom, {0.0f, 70.0f}, {800.0f, 70.0f}), "", 40);
}

TutorialPanel* BuildTutorial(SceneBuild& s) {
    // Over the lower half of the board, its arrow pointing down at the tray.
    SceneObject* panel = AddPanel(s, "tutorial", {900.0f, 460.0f});
    RectTransform::Of(*panel).SetAnchoredPosition({0.0f, -260.0f});
    auto* tutorial = panel->AddComponent<TutorialPanel>();
    tutorial->dialog =
        s.ui.Label(s.ui.Box("Dialog", panel, UiKit::kTop, {0.0f, -140.0f}, {820.0f, 220.0f}), "", 52);
    tutorial->dialog->SetWrap(true);
    SceneObject* arrow = s.ui.Box("Arrow", panel, UiKit::kCentre, {0.0f, -320.0f}, {110.0f, 110.0f});
    auto* arrowImage = arrow->AddComponent<EUI::Image>();
    arrowImage->SetSprite(s.content.sprites.arrowLeft);
    arrowImage->SetRaycastTarget(false);
    arrow->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f}); // points down, at the tray
    tutorial->arrow = &RectTransform::Of(*arrow);
    tutorial->steps = {
        {"pieces", "Drag a piece from the tray onto the board.", {0.0f, -320.0f, 0.0f}},
        {"lines", "Fill a whole row or column to clear it and score.", {0.0f, -320.0f, 0.0f}},
        {"end", "The game ends when no piece on the tray fits. Good luck!", {0.0f, -320.0f, 0.0f}}};
    EUI::Button* next = s.ui.TextButton("TutorialNext", panel, UiKit::kBottom, {0.0f, 90.0f},
                                        {420.0f, 120.0f}, "Got it", kButtonGreen);
    next->onClick.AddPersistentListener(tutorial, &TutorialPanel::Next);
    WithClickSound(next);
    panel->AddComponent<Panel>()->defaultSelection = next->GetSceneObject();
    return tutorial;
}

void BuildMessageBox(SceneBuild& s) {
    SceneObject* panel = s.ui.Box("MessageBox", s.panels, UiKit::kCentre, {0.0f, 0.0f}, {860.0f, 520.0f});
    s.ui.Panel(panel, kPanelDark);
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
    panel->SetActive(false);
}

std::shared_ptr<BlockGameKit> MakeKit(SceneBuild& s, GameState* state) {
    auto kit = std::make_shared<BlockGameKit>();
    kit->board = s.board->GetComponent<GameBoard>();
    kit->camera = s.cameraController;
    kit->parent = state->GetSceneObject();
    kit->definition = &s.content.blockBoard;
    kit->background = s.cameraController->GetSceneObject()->GetComponentInChildren<SpriteBackground>(true);
    kit->pieceTemplate = PieceTemplate(BlockTemplate(s.content.sprites.block));
    kit->particleTemplate = ScoreParticleTemplate(s.content.sprites.particle);
    s.pool->buckets.push_back(
        std::make_unique<PoolSystem::PoolBucket>("ScoreParticle", kit->particleTemplate, kScoreParticlePool));
    return kit;
}

void BuildBlockGame(SceneBuild& s, GameState* state, const std::shared_ptr<BlockGameKit>& kit,
                    TutorialPanel* tutorial) {
    // Heads-up display: back, options, the score counting up, the last drop's points, on fire.
    SceneObject* canvas = s.ui.Canvas("BlockCanvas", state->GetSceneObject());
    EUI::Button* back = s.ui.IconButton("Back", canvas, UiKit::kTopLeft, {110.0f, -110.0f}, 150.0f,
                                        s.content.sprites.home, kButtonGrey);
    back->GetSceneObject()->AddComponent<QuitGameButton>();
    WithClickSound(back);
    EUI::Button* optionsButton = s.ui.TextButton("Options", canvas, {1.0f, 1.0f}, {-170.0f, -110.0f},
                                                 {280.0f, 120.0f}, "Options", kButtonBlue);
    optionsButton->onClick.AddPersistentListener([] {
        if (PanelManager* panels = PanelManager::Instance())
            panels->Open("options");
    });
    WithClickSound(optionsButton);
    // The score counts up to every new value, flashing gold.
    EUI::Text* score =
        s.ui.Label(s.ui.Box("Score", canvas, UiKit::kTop, {0.0f, -120.0f}, {600.0f, 150.0f}), "0", 110);
    auto* scoreLabel = score->GetSceneObject()->AddComponent<PlayerStatsLabel>();
    scoreLabel->key = Puzzle::SCORE_KEY;
    scoreLabel->statsType = PlayerStatsType::INT;
    scoreLabel->animate = true;
    scoreLabel->duration = 0.6f;
    scoreLabel->activeColor = kGold;
    scoreLabel->inactiveColor = Colors::White;
    EUI::Text* best =
        s.ui.Label(s.ui.Box("Best", canvas, UiKit::kTop, {0.0f, -230.0f}, {600.0f, 70.0f}), "", 44);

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
    fire->AddComponent<TimedDeactivate>()->duration = 1.2f;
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

    kit->bestText = best;
    kit->coinSpawner = BuildCoinDrops(s, state->GetSceneObject());
    Handle<TutorialPanel> tutorialHandle = tutorial;
    state->OnStateStart.AddPersistentListener([kit, tutorialHandle] {
        // A fresh board every time the game is entered (the path puzzle shares it).
        if (kit->board && kit->definition)
            kit->board->GenerateBoard(*kit->definition, true);
        if (kit->background)
            kit->background->SetRandomBackground(true);
        StartNewGame(*kit);
        if (tutorialHandle)
            tutorialHandle->OpenIfFirstTime();
    });
    state->OnStateExit.AddPersistentListener([kit] {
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
    BuildGameOver(s, kit);
    BuildOptions(s);
    TutorialPanel* tutorial = BuildTutorial(s);
    BuildMessageBox(s);
    BuildBlockGame(s, game, kit, tutorial);
}

} // namespace Tolvane
