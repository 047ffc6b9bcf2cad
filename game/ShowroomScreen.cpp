// The showroom: the piece themes one at a time as turning 3D pieces, with name, price or "unlocked",
// rank badge, previous / next and Select / Purchase; and the two panels the store screens open by
// name: "ingame" (a block game in the theme just selected) and "main" (the main menu). Behind the
// model a faint backdrop of diagonal bands in the theme's colour drifts and breathes.

#include "animation/MaterialOffsetAnimator.h"
#include "animation/MaterialTextureScale.h"
#include "animation/Rotator.h"
#include "economy/StoreController.h"
#include "economy/ThemeCatalog.h"
#include "economy/VirtualStoreManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "framework/PanelManager.h"
#include "game/ColourMark.h"
#include "game/EconomyScreens.h"
#include "game/ScreenFit.h"
#include "game/Sprites.h"
#include "game/ThemeModel.h"
#include "view/CameraController.h"
#include "view/CenterSpritePlane.h"

#include <functional>

namespace Tolvane {

using namespace Engine;
using namespace SceneStyle;
namespace EUI = Engine::UI;

namespace {

// Keeps the showroom's view while it is open: the camera fitted to the screen's default area when it
// opens (a board may have zoomed it), and back at the view position after a window resize refits it.
class ShowroomView : public Component {
public:
    Handle<CameraController> cameraController;

    void OnEnable() override {
        if (CameraController* camera = cameraController.Get())
            camera->FitToSize(ScreenFit::kDefaultArea.x, ScreenFit::kDefaultArea.y);
    }
    void LateUpdate() override {
        Camera* main = Camera::Main();
        if (main && main->GetTransform().Position() != StoreController::kViewPosition)
            main->GetTransform().SetPosition(StoreController::kViewPosition);
    }
};

// The model the store shows turns as an ornament (on the decoration beat, resting while the player
// is away); each model it shows gets a fresh turn, which this gates for reduced motion.
class ModelTurnGate : public Component {
public:
    void LateUpdate() override {
        StoreController* showroom = StoreController::Instance();
        SceneObject* model = showroom ? showroom->CurrentModel() : nullptr;
        if (!model || model == m_gated.Get())
            return; // nothing new shown
        m_gated = model;
        if (Rotator* turn = model->GetComponent<Rotator>())
            model->AddComponent<MotionGate>()->animation = turn;
    }

private:
    Handle<SceneObject> m_gated;
};

// The share of the backdrop texture's height the view shows. The joins between repeats of a texture
// show as faint lines on the software renderer, so the texture spans the view's height (with room
// left for the breath) and repeats only across a wide window.
constexpr float kBackdropShown = 0.9f;

// Keeps the backdrop in step with what is shown: tinted by the theme on show, and tiled by its size
// (a resized window resizes the plane) so the bands keep their shape and slant.
class Backdrop : public Component {
public:
    MaterialPtr material;
    Handle<MeshRenderer> quad;
    Handle<MaterialTextureScale> tiling;

    void LateUpdate() override {
        StoreController* showroom = StoreController::Instance();
        const VirtualItem* item = showroom ? showroom->CurrentShip() : nullptr;
        if (material && item != m_item) {
            m_item = item;
            material->SetColor(TintOf(item));
        }
        MeshRenderer* q = quad.Get();
        MaterialTextureScale* t = tiling.Get();
        if (q && t && q->Size() != m_size && q->Size().y > 0.0f) {
            m_size = q->Size();
            // A square texture: across, as many of its heights as fit the plane's width.
            t->SetTextureScale({kBackdropShown * m_size.x / m_size.y, kBackdropShown});
        }
    }

    // The theme's first piece colour, softened toward its cells and kept faint: the bands glow
    // behind the model without pulling the eye from it or the text.
    static Rgba TintOf(const VirtualItem* item) {
        Rgba tint{0.6f, 0.7f, 1.0f, 1.0f};
        if (const std::optional<BoardTheme> theme = item ? ReadTheme(*item) : std::nullopt) {
            const Rgba piece = theme->blockColors.empty() ? theme->cell : theme->blockColors.front();
            tint = piece + (theme->cell - piece) * 0.35f;
        }
        tint.a = 0.16f;
        return tint;
    }

private:
    const VirtualItem* m_item = nullptr;
    Vec2 m_size{0.0f, 0.0f};
};

// The backdrop: a plane filling the view behind the model, its bands scrolling slowly and
// breathing, all of it decoration.
void AddBackdrop(SceneBuild& s, GameState* state) {
    SceneObject* obj = s.rt.CreateObject("Backdrop", state->GetSceneObject());
    auto* quad = obj->AddComponent<MeshRenderer>();
    quad->SetSortingOrder(-50); // over the screen's background, under the model
    // The renderer's own material from the start: the tiling sets that one, so the scroll and the
    // tint must share it.
    const Vec2 centred{0.0f, (1.0f - kBackdropShown) * 0.5f};
    quad->GetMaterial().SetMainTexture(MakeBackdropTexture());
    quad->GetMaterial().SetMainTextureOffset(centred);
    MaterialPtr material = quad->SharedMaterial();

    auto* plane = obj->AddComponent<CenterSpritePlane>();
    plane->cameraZoom = s.cameraController;
    plane->fillScreen = true;
    // As big as the view, the plane lands on `offset`: where the showroom's camera looks, behind
    // the model.
    plane->offset = {StoreController::kViewPosition.x, StoreController::kViewPosition.y, 5.0f};

    // Breath first: a gate's switch-off puts its scale back before the scroll puts the offset back.
    auto* tiling = AddDecoration<MaterialTextureScale>(*obj);
    tiling->textureScale = {1.0f, kBackdropShown};
    tiling->textureOffset = centred;
    tiling->breath = 0.06f;
    tiling->breathPeriod = 9.0f;
    auto* scroll = AddDecoration<MaterialOffsetAnimator>(*obj);
    scroll->material = material;
    scroll->offset = {0.012f, 0.0f}; // textures a second, across only: a slow drift

    auto* look = obj->AddComponent<Backdrop>();
    look->material = material;
    look->quad = quad;
    look->tiling = tiling;
}

// A panel that acts as soon as it opens, then closes itself: the store screens open "ingame" and
// "main" by name, and in this game those are game states.
class PanelAction : public Component {
public:
    std::function<void()> action;

    void OnEnable() override { m_pending = true; }
    void Update() override {
        if (!m_pending)
            return;
        m_pending = false;
        GetSceneObject()->SetActive(false);
        if (action)
            action();
    }

private:
    bool m_pending = false;
};

void AddActionPanel(SceneBuild& s, const char* name, std::function<void()> action) {
    SceneObject* panel = s.ui.Box(name, s.panels, UiKit::kCentre, {0.0f, 0.0f}, {0.0f, 0.0f});
    panel->AddComponent<PanelAction>()->action = std::move(action);
    s.panelManager->panels.push_back(panel);
    panel->SetActive(false);
}

// Rank badges by rank: none for rank 0, a star more for each rank after.
std::vector<Handle<SceneObject>> AddRankBadges(SceneBuild& s, SceneObject* canvas) {
    std::vector<Handle<SceneObject>> badges;
    badges.push_back(nullptr);
    for (int rank = 1; rank <= 3; ++rank) {
        SceneObject* badge = s.ui.Box(("Rank" + std::to_string(rank)).c_str(), canvas, UiKit::kCentre,
                                      {0.0f, -330.0f}, {420.0f, 90.0f});
        s.ui.Panel(badge, {0.25f, 0.2f, 0.08f, 0.95f});
        std::string stars;
        for (int i = 0; i < rank; ++i)
            stars += "\u2605";
        s.ui.Label(badge, "<color=#ffd75a>" + stars + "</color> Rank " + std::to_string(rank), 50);
        badge->SetActive(false);
        badges.push_back(badge);
    }
    return badges;
}

} // namespace

void BuildShowroom(SceneBuild& s, GameState* state) {
    // The model sits in the world, above the screen's middle, while the camera looks at the origin.
    SceneObject* view = s.rt.CreateObject("ItemView", state->GetSceneObject());
    view->GetTransform().SetPosition({0.0f, 1.4f, 0.0f});
    if (s.store)
        for (VirtualItem* item : s.store->GetItems(kThemeCategory))
            if (!item->modelTemplate)
                item->modelTemplate = MakeThemeModel(*item);

    SceneObject* canvas = s.ui.Canvas("ShowroomCanvas", state->GetSceneObject());
    AddBackButton(s, canvas, kItemsState);
    s.ui.Label(s.ui.Box("Title", canvas, UiKit::kTop, {0.0f, -110.0f}, {600.0f, 130.0f}), "Showroom", 64);
    AddCoinBalance(s, canvas, {1.0f, 1.0f}, {-190.0f, -110.0f}, {320.0f, 100.0f});
    EUI::Text* name =
        s.ui.Label(s.ui.Box("ItemName", canvas, UiKit::kTop, {0.0f, -300.0f}, {900.0f, 120.0f}), "", 96);
    EUI::Text* cost =
        s.ui.Label(s.ui.Box("ItemCost", canvas, UiKit::kCentre, {0.0f, -450.0f}, {700.0f, 90.0f}), "", 66);
    cost->SetColor(kGold);

    EUI::Button* prev = s.ui.IconButton("PrevItem", canvas, UiKit::kCentre, {-410.0f, 170.0f}, 150.0f,
                                        s.content.sprites.arrowLeft, kButtonBlue);
    EUI::Button* next = s.ui.IconButton("NextItem", canvas, UiKit::kCentre, {410.0f, 170.0f}, 150.0f,
                                        s.content.sprites.arrowRight, kButtonBlue);
    EUI::Button* select = s.ui.TextButton("SelectItem", canvas, UiKit::kCentre, {0.0f, -620.0f},
                                          {560.0f, 150.0f}, "", kButtonGreen);
    for (EUI::Button* b : {prev, next, select})
        WithClickSound(b);

    AddBackdrop(s, state);
    state->GetSceneObject()->AddComponent<ModelTurnGate>();
    auto* fit = state->GetSceneObject()->AddComponent<ShowroomView>();
    fit->cameraController = s.cameraController;
    auto* controller = state->GetSceneObject()->AddComponent<StoreController>();
    controller->category = kThemeCategory;
    controller->itemViewObject = view;
    controller->shipNameText = name;
    controller->shipCostText = cost;
    controller->unlockShipText = select->GetSceneObject()->GetComponentInChildren<EUI::Text>(true);
    controller->selectButton = select;
    controller->rankImages = AddRankBadges(s, canvas);
    controller->costFormat = "{0:N0} coins";
    prev->onClick.AddPersistentListener(controller, &StoreController::ShowPrevShip);
    next->onClick.AddPersistentListener(controller, &StoreController::ShowNextShip);
    select->onClick.AddPersistentListener(controller, &StoreController::SelectShip);
    OnStart(state, true, select);

    // Selecting an owned theme plays it: it is worn, and the block puzzle opens (its saved game, or
    // the mode list).
    Handle<VirtualStoreManager> store = s.store;
    AddActionPanel(s, "ingame", [store] {
        StoreController* showroom = StoreController::Instance();
        if (store && showroom && showroom->CurrentShip())
            EquipOnly(*store.Get(), showroom->CurrentShip());
        OpenBlockPuzzle();
    });
    Handle<GameManager> game = s.game;
    AddActionPanel(s, "main", [game] {
        if (game)
            game->SetState(kMainMenuState);
    });
}

} // namespace Tolvane
