/*
 * Builds the leaderboard panel and keeps its captions in step with the game's mode and the local
 * player. Show opens the panel and calls Refresh; the arrows go through StepMode, which changes
 * the mode and refreshes again. The rows are left to the ScorePanel component, which
 * BuildLeaderboardScreen supplies with a list, a header, two row templates and a bonus check.
 * Listeners that reach the screen hold handles, so they do nothing once it is gone.
 */
#include "game/LeaderboardScreen.h"
#include "game/PanelMotion.h"

#include "economy/BonusButton.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/GameManager.h"
#include "framework/Panel.h"
#include "framework/PanelManager.h"
#include "game/PanelReturn.h"
#include "game/PlayerNamePanel.h"
#include "game/SceneBuild.h"
#include "platform/LeaderboardService.h"

#include <algorithm>
#include <array>

namespace Tolvane {

using namespace Engine;
using namespace SceneStyle;
namespace EUI = Engine::UI;

namespace {

constexpr int kRowFontSize = 50;
constexpr Vec2 kRowSize{780.0f, 96.0f};

// Rank, name and score from left to right on `o`, as the rows and their header show them.
std::array<EUI::Text*, 3> Columns(SceneObject& o, int fontSize) {
    Runtime& rt = o.GetRuntime();
    auto column = [&](const char* textName, float x0, float x1, EUI::TextAnchor align) {
        SceneObject* cell = EUI::CreateUIObject(rt, textName, &o);
        EUI::RectTransform& r = EUI::RectTransform::Of(*cell);
        // The anchors are fractions of the parent's width and the zero size adds nothing, so a
        // cell fills its share: on a 780-wide row the rank runs from 15.6 to 156.
        r.SetAnchors({x0, 0.0f}, {x1, 1.0f});
        r.SetSizeDelta({0.0f, 0.0f});
        auto* text = cell->AddComponent<EUI::Text>();
        text->SetFontSize(fontSize);
        text->SetAlignment(align);
        // The texts take no pointer input, so they don't catch a drag meant for the scroll view.
        text->SetRaycastTarget(false);
        text->SetWrap(false);
        return text;
    };
    // Braces evaluate in order, so the cells are also created left to right. LeaderboardPrinter
    // looks up "rank" and "userid" by name, so renaming them here breaks its output.
    return {column("rank", 0.02f, 0.2f, EUI::TextAnchor::MiddleLeft),
            column("userid", 0.2f, 0.7f, EUI::TextAnchor::MiddleLeft),
            column("score", 0.7f, 0.97f, EUI::TextAnchor::MiddleRight)};
}

// A row over a background the screen colours.
TemplateRef RowTemplate(const char* name, bool leader) {
    // The function runs for each instance made from the template, so the flag is captured by
    // value.
    return MakeTemplate(name, [leader](SceneObject& o) {
        EUI::RectTransform::Of(o).SetSizeDelta(kRowSize);
        o.AddComponent<EUI::Image>();
        const std::array<EUI::Text*, 3> texts = Columns(o, kRowFontSize);
        if (leader)
            for (EUI::Text* text : texts)
                text->SetColor(kGold);
        texts[1]->SetRichText(false); // a player's name is shown as typed, never read as mark-up
    });
}

} // namespace

// Does nothing when there is no panel manager or the panel isn't registered. Refresh follows every
// opening, because the mode or the player's name may have changed since the last one.
void LeaderboardScreen::Show() {
    PanelManager* panels = PanelManager::Instance();
    SceneObject* panel = panels ? panels->Get(PANEL) : nullptr;
    if (!panel)
        return;
    panels->Open(PANEL);
    if (auto* screen = panel->GetComponent<LeaderboardScreen>())
        screen->Refresh();
}

// Moves through the game's modes and wraps at both ends. It sets the GameManager's own mode, so
// paging here changes the mode for the rest of the game, not just the list on show.
void LeaderboardScreen::StepMode(int step) {
    GameManager* game = GameManager::Instance();
    if (!game || game->gameModes.empty())
        return;
    const auto& modes = game->gameModes;
    const auto count = static_cast<int>(modes.size());
    const auto at = std::find(modes.begin(), modes.end(), game->Mode());
    // A current mode that isn't in the list counts as the first one.
    const int index = at == modes.end() ? 0 : static_cast<int>(at - modes.begin());
    // The remainder of a negative number is negative in C++, hence the added count: with 3 modes,
    // stepping -1 from index 0 gives -1, then 2, the last mode. Stepping 1 from index 2 gives 0.
    game->SetMode(modes[static_cast<std::size_t>(((index + step) % count + count) % count)]);
    Refresh();
}

// Each part is optional. Without a game or a mode the mode's name is blanked, and without a
// service or a user name the player line is blanked, so no old text stays on screen.
void LeaderboardScreen::Refresh() {
    GameManager* game = GameManager::Instance();
    const GameMode* mode = game ? game->Mode() : nullptr;
    if (EUI::Text* text = modeName.Get())
        text->SetText(mode ? mode->displayName : std::string());
    if (EUI::Text* text = playerName.Get()) {
        const Platform::LeaderboardService* service = Platform::LeaderboardService::Current();
        const std::string name = service ? service->LocalUserId() : std::string();
        text->SetText(name.empty() ? std::string() : "You play as " + name);
    }
    if (ScorePanel* panel = scorePanel.Get())
        panel->Refresh();
}

// Called once per scene to make the panel; play is what the Play button runs and may be empty.
void BuildLeaderboardScreen(SceneBuild& s, std::function<void()> play) {
    SceneObject* panel = AddPanel(s, LeaderboardScreen::PANEL, {900.0f, 1500.0f});
    AddPanelSounds(s, panel);
    AddOpenFade(panel);
    auto* screen = panel->AddComponent<LeaderboardScreen>();

    s.ui.Label(s.ui.Box("Title", panel, UiKit::kTop, {0.0f, -100.0f}, {860.0f, 120.0f}), "Leaderboard", 90);
    EUI::Button* prev = s.ui.IconButton("LeaderboardPrev", panel, UiKit::kTop, {-340.0f, -240.0f}, 110.0f,
                                        s.content.sprites.arrowLeft, kButtonBlue);
    EUI::Button* next = s.ui.IconButton("LeaderboardNext", panel, UiKit::kTop, {340.0f, -240.0f}, 110.0f,
                                        s.content.sprites.arrowRight, kButtonBlue);
    Handle<LeaderboardScreen> screenHandle = screen;
    prev->onClick.AddPersistentListener([screenHandle] {
        if (screenHandle)
            screenHandle->StepMode(-1);
    });
    next->onClick.AddPersistentListener([screenHandle] {
        if (screenHandle)
            screenHandle->StepMode(1);
    });
    WithClickSound(prev);
    WithClickSound(next);
    // Centred between the arrows: the box reaches 260 to each side and the arrows begin at 285, so
    // a name within the box stays clear of them.
    screen->modeName =
        s.ui.Label(s.ui.Box("Mode", panel, UiKit::kTop, {0.0f, -240.0f}, {520.0f, 110.0f}), "", 70);

    // The list: a header and the two row templates, then the rows the screen makes.
    // A scroll view, so a long board can be dragged or wheeled through.
    SceneObject* view = s.ui.Box("View", panel, UiKit::kTop, {0.0f, -620.0f}, {800.0f, 600.0f});
    view->AddComponent<EUI::Image>()->SetColor(Rgba(0.0f)); // catches the drags
    auto* scroll = view->AddComponent<EUI::ScrollRect>();
    scroll->SetHorizontal(false);
    SceneObject* list = EUI::CreateUIObject(s.rt, "Rows", view);
    EUI::RectTransform& listRect = EUI::RectTransform::Of(*list);
    // Anchored to the view's top edge with the pivot at its own top, the list is as wide as the
    // view and grows downwards as rows are added.
    listRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    listRect.SetPivot({0.5f, 1.0f});
    listRect.SetSizeDelta({0.0f, 0.0f});
    scroll->SetContent(&listRect);
    auto* layout = list->AddComponent<EUI::VerticalLayoutGroup>();
    layout->SetSpacing(12.0f);
    layout->SetChildControlWidth(true);
    // The list's height follows its rows, which gives the scroll view its range. A row takes 96
    // plus 12 of spacing, so the 600-high view shows five whole rows, the header among them, and
    // part of a sixth.
    layout->SetFitContentHeight(true);
    SceneObject* header = s.ui.Box("Header", list, UiKit::kTop, {0.0f, 0.0f}, kRowSize);
    // The header shares the rows' size and column layout, so the captions stand over their
    // columns.
    const std::array<EUI::Text*, 3> captions = Columns(*header, 40);
    for (std::size_t i = 0; i < captions.size(); ++i) {
        captions[i]->SetText(std::array{"Rank", "Player", "Score"}[i]);
        captions[i]->SetColor({0.7f, 0.75f, 0.9f, 1.0f});
    }
    auto* scores = panel->AddComponent<ScorePanel>();
    scores->scrollViewContent = list;
    scores->header = header;
    // The templates are instances kept inactive; their rows refer to the recipes, kept by the panel.
    TemplateRef leaderRecipe = RowTemplate("LeaderRow", true);
    TemplateRef rowRecipe = RowTemplate("Row", false);
    // Parented to the list like real rows, so they must be switched off below or they would show
    // as blank entries.
    scores->itemTemplateLeader = s.rt.Instantiate(*leaderRecipe, list);
    scores->itemTemplate = s.rt.Instantiate(*rowRecipe, list);
    scores->itemTemplateLeader->SetActive(false);
    scores->itemTemplate->SetActive(false);
    scores->cellColor = {0.3f, 0.55f, 1.0f, 0.45f};
    scores->scoreFormat = "{0:N0}"; // block games score points
    screen->scorePanel = scores;
    // The timed bonus, wherever the scene shows its button: collectable from here while it is ready.
    scores->bonusReady = [] {
        // Searched afresh on each call, so no bonus button has to exist when the panel is built.
        // One that is hidden or disabled doesn't count.
        for (BonusSystem::BonusButton* bonus :
             Runtime::Current().FindObjectsOfType<BonusSystem::BonusButton>())
            if (bonus->IsActiveAndEnabled() && bonus->BonusReady())
                return true;
        return false;
    };
    EUI::Button* collect = s.ui.TextButton("LeaderboardBonus", panel, UiKit::kBottom, {0.0f, 510.0f},
                                           {620.0f, 100.0f}, "Collect your bonus", kButtonOrange);
    Handle<SceneObject> collectObj = collect->GetSceneObject();
    collect->onClick.AddPersistentListener([collectObj] {
        // Readiness is tested again at the click, since it may have changed after the button was
        // shown. Just the first ready bonus is collected.
        for (BonusSystem::BonusButton* bonus :
             Runtime::Current().FindObjectsOfType<BonusSystem::BonusButton>())
            if (bonus->IsActiveAndEnabled() && bonus->BonusReady()) {
                bonus->CollectCoins();
                break;
            }
        // Hidden after a click even if no bonus was ready any more.
        if (collectObj)
            collectObj->SetActive(false);
    });
    WithClickSound(collect);
    scores->bonusUI = collect->GetSceneObject();

    screen->playerName =
        s.ui.Label(s.ui.Box("PlayerName", panel, UiKit::kBottom, {0.0f, 400.0f}, {800.0f, 70.0f}), "", 44);
    // As in the rows, a name containing mark-up is shown as typed.
    screen->playerName->SetRichText(false);
    EUI::Button* rename = s.ui.TextButton("LeaderboardRename", panel, UiKit::kBottom, {0.0f, 300.0f},
                                          {480.0f, 110.0f}, "Change name", kButtonBlue);
    rename->onClick.AddPersistentListener([] { PlayerNamePanel::Show(); });
    WithClickSound(rename);
    EUI::Button* playButton = s.ui.TextButton("LeaderboardPlay", panel, UiKit::kBottom, {-200.0f, 150.0f},
                                              {360.0f, 140.0f}, "Play", kButtonGreen);
    // The two recipes aren't used in the body; capturing them keeps them alive as long as this
    // listener, for the rows made from the templates. Removing them as unused would drop that
    // hold.
    playButton->onClick.AddPersistentListener([play, leaderRecipe, rowRecipe] {
        if (play)
            play();
    });
    WithClickSound(playButton);
    scores->startGame = playButton;
    EUI::Button* close = s.ui.TextButton("LeaderboardClose", panel, UiKit::kBottom, {200.0f, 150.0f},
                                         {360.0f, 140.0f}, "Back", kButtonGrey);
    close->onClick.AddPersistentListener(&ReturnFromPanel);
    WithClickSound(close);
    // The selection starts on Back, so a keyboard or gamepad player can leave at once.
    panel->AddComponent<Panel>()->defaultSelection = close->GetSceneObject();
    // The same function as the Back button's, so both ways of leaving end alike.
    MakeModal(panel, &ReturnFromPanel);
}

} // namespace Tolvane
