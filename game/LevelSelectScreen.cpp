/*
 * Builds the paged level list and keeps it in step with the puzzle's progress. BuildLevelSelect
 * makes one set of buttons that serves every page, and wires them, the arrows and the state's
 * start to a LevelSelectGrid. Enabling the grid or turning a page sets m_page and then calls Show,
 * which rewrites the buttons, page line, completion bar and focus from PathPuzzle. Choose goes the
 * other way, turning a button's slot back into a level index before switching the game state.
 * Nothing else here refreshes the screen, so a change to the page or to progress shows only after
 * Show has run.
 */
#include "game/LevelSelectScreen.h"

#include "animation/ProgressBar.h"
#include "engine/culture/Culture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "framework/GameManager.h"
#include "game/BandText.h"
#include "game/ColourMark.h"
#include "game/GameScene.h"
#include "game/SceneBuild.h"
#include "pathpuzzle/PathPuzzle.h"
#include "view/FollowImageFill.h"

#include <algorithm>

namespace Tolvane {

using namespace Engine;
using namespace SceneStyle;
namespace EUI = Engine::UI;

namespace {
constexpr Rgba kSolved{0.25f, 0.72f, 0.42f, 1.0f};
constexpr Rgba kOpen{0.95f, 0.55f, 0.2f, 1.0f};
constexpr Rgba kLocked{0.22f, 0.24f, 0.3f, 1.0f};
constexpr Rgba kTrack{0.12f, 0.13f, 0.24f, 0.9f};

// A bar across the column below the page arrows, its percentage on it.
void AddCompletionBar(SceneBuild& s, SceneObject* canvas) {
    SceneObject* box = s.ui.Box("Completion", canvas, UiKit::kBottom, {0.0f, 95.0f}, {720.0f, 52.0f});
    s.ui.Panel(box, kTrack)->SetRaycastTarget(false);
    // Pivot on the left end, where the fill starts, so the rider below measures from there.
    SceneObject* fillBox = s.ui.Box("Fill", box, UiKit::kCentre, {-352.0f, 0.0f}, {704.0f, 36.0f});
    // With the pivot on the left, x = -352 is the fill's left edge and its 704 units end at +352,
    // 8 units inside the 720-wide box on either side. The offset must stay half the width if the
    // bar is resized.
    EUI::RectTransform::Of(*fillBox).SetPivot({0.0f, 0.5f});
    auto* fill = fillBox->AddComponent<EUI::Image>();
    fill->SetColor(kSolved);
    fill->SetType(EUI::ImageType::Filled);
    fill->SetFillMethod(EUI::FillMethod::Horizontal);
    fill->SetRaycastTarget(false);
    // A glint riding the end of the fill.
    SceneObject* rider = EUI::CreateUIObject(s.rt, "Rider", fillBox);
    EUI::RectTransform::Of(*rider).SetSizeDelta({56.0f, 56.0f});
    auto* glint = rider->AddComponent<EUI::Image>();
    glint->SetSprite(s.content.sprites.particle);
    glint->SetColor(kGold);
    glint->SetRaycastTarget(false);
    auto* follow = rider->AddComponent<FollowImageFill>();
    follow->image = fill;
    follow->rect = &EUI::RectTransform::Of(*fillBox);
    EUI::Text* percent = s.ui.Label(box, "", 36);
    // The grid holds no handle to this bar; Show searches the children of its own object for a
    // ProgressBar, so a second one under the same state could be picked instead.
    auto* bar = box->AddComponent<Tolvane::UI::ProgressBar>();
    bar->image = fill;
    bar->text = percent;
}

} // namespace

// Rounds up: 60 levels give 89 / 30 = 2 pages and 61 give 90 / 30 = 3. The minimum of 1 covers an
// empty pack or no puzzle, and keeps the upper bound of the clamp in TurnPage from falling below
// 0.
int LevelSelectGrid::PageCount() const {
    const PathPuzzle* p = puzzle.Get();
    const int count = p ? p->LevelCount() : 0;
    return std::max(1, (count + kPerPage - 1) / kPerPage);
}

void LevelSelectGrid::OnEnable() {
    // Integer division finds the page: level index 34 is on page 1, counted from 0. Without a
    // puzzle the page stays as it was.
    if (const PathPuzzle* p = puzzle.Get())
        m_page = p->CurrentLevelIndex() / kPerPage;
    Show();
}

// A turn past either end is clamped to the page already shown, so it doesn't slide, but Show still
// runs. A delta of 0 is therefore a plain refresh.
void LevelSelectGrid::TurnPage(int delta) {
    const int page = std::clamp(m_page + delta, 0, PageCount() - 1);
    // The new page slides in from the side it was turned to.
    if (AnimateTransform* slide = pageSlide.Get(); slide && page != m_page && !MotionGate::Reduced()) {
        // Turning forward starts the layer 160 units to the right, turning back 160 to the left.
        // Only the starting point depends on the direction.
        slide->from = {delta > 0 ? kSlideDistance : -kSlideDistance, 0.0f, 0.0f};
        slide->ResetTrigger();
        slide->SetEnabled(true);
    }
    m_page = page;
    Show();
}

void LevelSelectGrid::Choose(int slot) {
    PathPuzzle* p = puzzle.Get();
    // Slot 4 on page 1 is level index 34.
    const int index = m_page * kPerPage + slot;
    // Locked levels are not interactable; this guards a stale click as well.
    if (!p || index >= p->LevelCount() || index > PathPuzzle::HighestLevelIndex() + 1)
        return;
    // The level is set before the state changes, so the puzzle state starts with the chosen level
    // already current.
    p->SetCurrentLevelIndex(index);
    if (GameManager* game = GameManager::Instance())
        game->SetState(kPathPuzzleState);
}

void LevelSelectGrid::Show() {
    const PathPuzzle* p = puzzle.Get();
    if (!p)
        return;
    const int count = p->LevelCount();
    const int highest = PathPuzzle::HighestLevelIndex();
    for (int k = 0; k < kPerPage && k < static_cast<int>(buttons.size()); ++k) {
        EUI::Button* b = buttons[static_cast<std::size_t>(k)].Get();
        if (!b)
            continue;
        const int index = m_page * kPerPage + k;
        // Buttons past the end of the pack are hidden: with 32 levels, page 1 keeps slots 0 and 1.
        // They are switched on again here when a fuller page is shown.
        b->GetSceneObject()->SetActive(index < count);
        if (index >= count)
            continue;
        // Progress is a single index, so every level up to it counts as solved and exactly one
        // more is open. With highest at 4, indices 0 to 4 are solved, 5 is open and 6 onwards are
        // locked.
        const bool solved = index <= highest;
        const bool open = index <= highest + 1;
        b->SetInteractable(open);
        // Solved is tested first because a solved level is open too and would otherwise get the
        // open colour.
        if (auto* image = b->GetComponent<EUI::Image>())
            image->SetColor(solved ? kSolved : open ? kOpen : kLocked);
        if (auto* text = b->GetComponentInChildren<EUI::Text>(true))
            text->SetText(Culture::Format(solved ? "{0:N0} \u2713" : "{0:N0}", index + 1));
    }
    if (auto* t = pageText.Get()) {
        std::string line = Culture::Format("Page {0:N0} of {1:N0}", m_page + 1, PageCount());
        if (bands)
            if (const std::string band = BandLine(*bands, m_page * kPerPage); !band.empty())
                line += "\n" + band;
        t->SetText(line);
    }
    // Highest is an index, so adding 1 makes it a count: 4 in a pack of 40 gives 5 / 40 = 0.125.
    // The clamp keeps the bar within 0 to 1, the cast avoids integer division, and an empty pack
    // shows 0.
    if (auto* bar = GetSceneObject()->GetComponentInChildren<Tolvane::UI::ProgressBar>())
        bar->SetFillAmount(count > 0 ? static_cast<float>(std::clamp(highest + 1, 0, count)) / count : 0.0f);
    if (auto* b = prevPage.Get())
        b->SetInteractable(m_page > 0);
    if (auto* b = nextPage.Get())
        b->SetInteractable(m_page + 1 < PageCount());
    // Keys and gamepads start on the current level (or the first open one on the page).
    if (EUI::EventSystem* events = EUI::EventSystem::Current()) {
        // With level 34 current, page 1 gives slot 4, while page 0 gives 34, which is off the page
        // and falls back to slot 0. Open levels have no gaps, so if slot 0 is locked the whole
        // page is, and the selection is left alone.
        const int current = p->CurrentLevelIndex() - m_page * kPerPage;
        const int slot = current >= 0 && current < kPerPage ? current : 0;
        if (slot < static_cast<int>(buttons.size()))
            if (EUI::Button* b = buttons[static_cast<std::size_t>(slot)].Get(); b && b->IsInteractable())
                events->SetSelectedGameObject(b->GetSceneObject());
    }
}

void BuildLevelSelect(SceneBuild& s, GameState* state) {
    SceneObject* canvas = s.ui.Canvas("LevelSelectCanvas", state->GetSceneObject());
    AddBackButton(s, canvas, kMainMenuState);
    s.ui.Label(s.ui.Box("Title", canvas, UiKit::kTop, {0.0f, -110.0f}, {600.0f, 130.0f}), "Levels", 90);

    auto* grid = state->GetSceneObject()->AddComponent<LevelSelectGrid>();
    grid->puzzle = s.pathPuzzle;
    // The buttons ride on a layer stretched over a box from the canvas top, so the layer rests at
    // its parent's centre whatever the window's shape, and a slide always ends where it belongs.
    constexpr float kPageHeight = 1600.0f;
    SceneObject* page =
        s.ui.Box("LevelPage", canvas, UiKit::kTop, {0.0f, -kPageHeight * 0.5f}, {1000.0f, kPageHeight});
    SceneObject* slider = EUI::CreateUIObject(s.rt, "Slide", page);
    EUI::RectTransform::Of(*slider).StretchToParent();
    auto* slide = slider->AddComponent<AnimateTransform>();
    slide->duration = 0.2f;
    // Disabled until TurnPage needs it, so the first showing doesn't slide.
    slide->SetEnabled(false);
    grid->pageSlide = slide;
    constexpr float kCell = 170.0f, kGapX = 30.0f, kGapY = 40.0f;
    // Centres the columns on the layer: -(5 - 1) * 200 / 2 = -400, so they sit at -400, -200, 0,
    // 200 and 400.
    const float left = -(LevelSelectGrid::kColumns - 1) * (kCell + kGapX) * 0.5f;
    for (int r = 0; r < LevelSelectGrid::kRows; ++r)
        for (int c = 0; c < LevelSelectGrid::kColumns; ++c) {
            // Buttons are appended in this same order, so a slot is also the index into
            // grid->buttons. Show and Choose both depend on that match.
            const int slot = r * LevelSelectGrid::kColumns + c;
            const Vec2 at{left + static_cast<float>(c) * (kCell + kGapX),
                          -300.0f - static_cast<float>(r) * (kCell + kGapY)};
            EUI::Button* b = s.ui.TextButton(("Level" + std::to_string(slot)).c_str(), slider, UiKit::kTop,
                                             at, {kCell, kCell}, "", kOpen);
            Handle<LevelSelectGrid> handle = grid;
            b->onClick.AddPersistentListener([handle, slot] {
                if (handle)
                    handle->Choose(slot);
            });
            WithClickSound(b);
            grid->buttons.emplace_back(b);
        }
    EUI::Button* prev = s.ui.IconButton("PrevPage", canvas, UiKit::kBottom, {-300.0f, 230.0f}, 140.0f,
                                        s.content.sprites.arrowLeft, kButtonBlue);
    EUI::Button* next = s.ui.IconButton("NextPage", canvas, UiKit::kBottom, {300.0f, 230.0f}, 140.0f,
                                        s.content.sprites.arrowRight, kButtonBlue);
    Handle<LevelSelectGrid> handle = grid;
    prev->onClick.AddPersistentListener([handle] {
        if (handle)
            handle->TurnPage(-1);
    });
    next->onClick.AddPersistentListener([handle] {
        if (handle)
            handle->TurnPage(1);
    });
    WithClickSound(prev);
    WithClickSound(next);
    grid->prevPage = prev;
    grid->nextPage = next;
    grid->bands = &s.content.bands;
    grid->pageText =
        s.ui.Label(s.ui.Box("Page", canvas, UiKit::kBottom, {0.0f, 230.0f}, {440.0f, 110.0f}), "", 36);
    AddCompletionBar(s, canvas);
    // Navigation on, and the focus on the current level (the grid shows its page as it is enabled).
    state->OnStateStart.AddPersistentListener([handle] {
        // Navigation is enabled before TurnPage(0), whose Show then selects the button for the
        // current level.
        if (EUI::EventSystem* events = EUI::EventSystem::Current())
            events->SetNavigationEnabled(true);
        if (handle)
            handle->TurnPage(0);
    });
}

} // namespace Tolvane
