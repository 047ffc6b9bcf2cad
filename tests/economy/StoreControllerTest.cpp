// The showroom: one purchasable item at a time with its model, texts and rank badge, stepping with
// wrap-around, buying or opening the game, the camera moves, the store notice, and its empty state.

#include "economy/StoreController.h"
#include "animation/Rotator.h"
#include "audio/AudioManager.h"
#include "economy/VirtualStoreManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/render/Camera.h"
#include "framework/PanelManager.h"
#include "scores/NotificationManager.h"
#include "tests/economy/EconomyScene.h"

#include <memory>

namespace {

using namespace Tolvane;
using Engine::SceneObject;
using Engine::Vec3;

// Builds the showroom closed, so that a test can change funds, notices or the purchasable list
// before activating screen, which is what opens it. The first badge stands for rank 0 and the
// second for rank 1.
class ShowroomScene : public EconomyTest::EconomyScene {
protected:
    ShowroomScene() {
        rt.AddSubsystem(&audioSystem);
        // Catalogue order; "hidden" is never offered, "later" only from rank 2.
        const struct {
            const char* name;
            int cost;
            // Serves two purposes: SetPurchasable offers items up to a given rank, and the same
            // number picks the badge by index.
            int rank;
        } catalogue[] = {
            {"free", 0, 1}, {"hidden", 50, 9}, {"gold", 300, 1}, {"silver", 200, 1}, {"later", 10, 2}};
        // The template's builder adds nothing, so a Rotator found on a shown model was put there
        // by the controller.
        model = Engine::MakeTemplate("Model", [](SceneObject&) {});
        for (const auto& entry : catalogue) {
            auto item = std::make_unique<VirtualItem>();
            item->assetName = entry.name;
            item->displayName = std::string("The ") + entry.name;
            item->category = "theme";
            item->cost = entry.cost;
            item->rank = entry.rank;
            item->equipable = true;
            item->modelTemplate = model;
            items.push_back(std::move(item));
        }
        Engine::Runtime::BuildScope scope(rt);
        SceneObject* services = rt.CreateObject("Services");
        store = services->AddComponent<VirtualStoreManager>();
        for (auto& item : items)
            store->items.push_back(item.get());
        // Rank 1 admits free, gold and silver; later (2) and hidden (9) stay out.
        store->SetPurchasable("theme", 1);
        notices = services->AddComponent<NotificationManager>();
        panels = services->AddComponent<PanelManager>();
        ingame = rt.CreateObject("ingame");
        ingame->SetActive(false);
        // The panel that selecting an owned item opens. It starts inactive, so ActiveSelf tells
        // whether that happened.
        panels->panels = {ingame};
        audio = services->AddComponent<AudioManager>();
        audio->poolSize = 2;
        audio->audioClips = {
            {"purchase", Engine::AudioClip::Create("purchase", std::vector<float>(4800, 0.1f))}};

        SceneObject* cameraObject = rt.CreateObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<Engine::Camera>();
        // A start position different from both the opened and the closed one, so that either move
        // shows.
        cameraObject->GetTransform().SetPosition({4.5f, 8.0f, -1.0f});

        screen = rt.CreateObject("Showroom");
        screen->SetActive(false);
        view = rt.CreateObject("View", screen);
        controller = screen->AddComponent<StoreController>();
        controller->category = "theme";
        controller->itemViewObject = view;
        controller->shipNameText = rt.CreateObject("Name", screen)->AddComponent<Engine::UI::Text>();
        controller->shipCostText = rt.CreateObject("Cost", screen)->AddComponent<Engine::UI::Text>();
        controller->unlockShipText = rt.CreateObject("Caption", screen)->AddComponent<Engine::UI::Text>();
        // Two badges cover ranks 0 and 1; a rank of 2 already lies past the end.
        for (int rank = 0; rank < 2; ++rank)
            controller->rankImages.push_back(rt.CreateObject("Badge", screen));
    }
    // audioSystem belongs to this class and is destroyed before the base class's rt, so the
    // runtime has to let go of it first.
    ~ShowroomScene() override { rt.RemoveSubsystem(&audioSystem); }

    std::string Shown() const { return controller->shipNameText->GetText(); }
    std::string Cost() const { return controller->shipCostText->GetText(); }
    std::string Caption() const { return controller->unlockShipText->GetText(); }
    std::vector<bool> Badges() const {
        std::vector<bool> out;
        for (const auto& b : controller->rankImages)
            out.push_back(b->ActiveSelf());
        return out;
    }
    // Counts the pool's sources that are sounding. No test of this fixture steps a frame, so an
    // effect just started is still counted.
    int Playing() const {
        int n = 0;
        for (const auto& h : audio->Pool())
            n += h->IsPlaying() ? 1 : 0;
        return n;
    }
    // Returns null for a name outside the catalogue; the tests dereference the result directly and
    // so pass catalogue names.
    VirtualItem* Item(const std::string& name) {
        for (auto& item : items)
            if (item->assetName == name)
                return item.get();
        return nullptr;
    }

    Engine::AudioSystem audioSystem;
    Engine::LogCapture log;
    Engine::TemplateRef model;
    // Owns the items. The store holds plain pointers to them, which stay valid when the vector
    // grows because each item has its own allocation.
    std::vector<std::unique_ptr<VirtualItem>> items;
    VirtualStoreManager* store = nullptr;
    NotificationManager* notices = nullptr;
    PanelManager* panels = nullptr;
    AudioManager* audio = nullptr;
    Engine::Camera* camera = nullptr;
    SceneObject* ingame = nullptr;
    SceneObject* screen = nullptr;
    SceneObject* view = nullptr;
    StoreController* controller = nullptr;
};

TEST_F(ShowroomScene, OpeningShowsTheFirstItemTurningUnderTheViewAndMovesTheCamera) {
    // Set before opening, so that the check below proves opening clears it.
    notices->SetNotification("store");
    screen->SetActive(true);
    EXPECT_FALSE(notices->IsSet("store"));
    EXPECT_EQ(camera->GetTransform().Position(), Vec3(0.0f, 0.0f, -5.0f));
    EXPECT_EQ(Shown(), "The free");
    EXPECT_EQ(Cost(), "unlocked");
    EXPECT_EQ(Caption(), "Select");
    // All three offered items have rank 1, which lights the second badge, index 1.
    EXPECT_EQ(Badges(), (std::vector<bool>{false, true}));
    SceneObject* shown = controller->CurrentModel();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Parent(), view);
    auto* rotator = shown->GetComponent<Rotator>();
    ASSERT_NE(rotator, nullptr);
    EXPECT_EQ(rotator->axis, Vec3(0.0f, 10.0f, 0.0f));

    controller->ShowNextShip();
    EXPECT_TRUE(shown->IsDestroyed()) << "one model at a time";
    // The old model has left the view at once, without a frame in between; otherwise two children
    // would be counted here.
    EXPECT_EQ(view->GetTransform().ChildCount(), 1u);
    EXPECT_EQ(Shown(), "The gold");
    EXPECT_EQ(Cost(), "$300");
    EXPECT_EQ(Caption(), "Purchase");

    // Closing has to remove the model too, so the pointer is taken while the screen is still open.
    SceneObject* last = controller->CurrentModel();
    screen->SetActive(false);
    EXPECT_TRUE(last->IsDestroyed());
    EXPECT_EQ(camera->GetTransform().Position(), Vec3(0.0f, 0.0f, -25.0f));
}

TEST_F(ShowroomScene, SteppingWrapsAroundBothWaysAndTheIndexIsKeptWhileHidden) {
    screen->SetActive(true);
    struct Step {
        bool next;
        const char* shown;
    };
    // Purchasable in catalogue order: free, gold, silver.
    const Step steps[] = {{false, "The silver"}, {false, "The gold"}, {false, "The free"}, {true, "The gold"},
                          {true, "The silver"},  {true, "The free"},  {true, "The gold"}};
    // Each step continues from the one before. Starting at index 0 of three, the indices run 2, 1,
    // 0, 1, 2, 0, 1, which crosses the end in both directions.
    for (const Step& s : steps) {
        s.next ? controller->ShowNextShip() : controller->ShowPrevShip();
        EXPECT_EQ(Shown(), s.shown) << (s.next ? "next" : "previous");
    }
    // The last step left index 1, so reopening has to show gold and not the first item.
    screen->SetActive(false);
    screen->SetActive(true);
    EXPECT_EQ(Shown(), "The gold");
}

TEST_F(ShowroomScene, ItemsUnlockedWhileHiddenAppearAndAShorterListStartsOver) {
    screen->SetActive(true);
    controller->ShowPrevShip(); // silver, the last of three
    screen->SetActive(false);
    // Raising the rank to 2 appends later, giving free, gold, silver, later. The kept index 2
    // therefore still means silver, and one step on reaches index 3.
    store->SetPurchasable("theme", 2);
    screen->SetActive(true);
    EXPECT_EQ(controller->Items().size(), 4u);
    EXPECT_EQ(Shown(), "The silver");
    controller->ShowNextShip();
    EXPECT_EQ(Shown(), "The later");
    EXPECT_EQ(Badges(), (std::vector<bool>{false, false})) << "rank 2 has no badge";
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "StoreController: no badge for rank 2"));

    screen->SetActive(false);
    // Leaves free as the one purchasable item. The kept index 3 does not fit a list of one, so the
    // controller falls back to index 0.
    store->ResetPurchasable("theme");
    Item("free")->SetPurchasable(true);
    screen->SetActive(true);
    EXPECT_EQ(Shown(), "The free");
}

TEST_F(ShowroomScene, ARefusedPurchaseStillPlaysTheEffectAndRedrawsTheItem) {
    screen->SetActive(true);
    controller->ShowNextShip(); // gold, 300
    // 100 is less than gold's cost of 300, so the purchase is refused.
    BankManager::SetBank(100);
    // Blanked by hand, so that the name can come back only if SelectShip redraws the item.
    controller->shipNameText->SetText("");
    controller->SelectShip();
    EXPECT_TRUE(BoxOpen());
    EXPECT_EQ(BoxText(), VirtualStoreManager::InsufficientFundsText(*Item("gold")));
    // The effect belongs to the attempt and not to its success, so a refusal plays it as well.
    EXPECT_EQ(Playing(), 1);
    EXPECT_EQ(Shown(), "The gold");
    EXPECT_EQ(BankManager::Bank(), 100);
}

TEST_F(ShowroomScene, ABoughtItemIsShownUnlockedAndSelectingAnOwnedOneOpensTheGame) {
    screen->SetActive(true);
    controller->ShowNextShip(); // gold
    BankManager::SetBank(500);
    controller->SelectShip();
    ASSERT_TRUE(BoxOpen());
    // SelectShip merely asks; the money moves when the box is confirmed, 500 - 300 = 200.
    box->OnOk();
    EXPECT_EQ(BankManager::Bank(), 200);
    EXPECT_EQ(Cost(), "unlocked");
    EXPECT_EQ(Caption(), "Select");
    EXPECT_EQ(Playing(), 1);
    // Buying does not open the game. That takes a second SelectShip, which now finds the item
    // owned.
    EXPECT_FALSE(ingame->ActiveSelf());
    controller->SelectShip();
    EXPECT_TRUE(ingame->ActiveSelf());
    EXPECT_EQ(controller->CurrentShip(), Item("gold"));
}

TEST_F(ShowroomScene, NothingPurchasableShowsTheEmptyStateAndLogsOnce) {
    // Done before opening, so that the controller meets an empty list from its first draw.
    store->ResetPurchasable("theme");
    screen->SetActive(true);
    controller->ShowNextShip();
    controller->ShowPrevShip();
    controller->SelectShip();
    // With no items, an explicit index has to be ignored just as stepping and selecting are.
    controller->ShowShipIndex(3);
    EXPECT_EQ(Shown(), controller->emptyText);
    EXPECT_EQ(Cost(), "");
    EXPECT_EQ(controller->CurrentShip(), nullptr);
    EXPECT_EQ(controller->CurrentModel(), nullptr);
    EXPECT_EQ(view->GetTransform().ChildCount(), 0u);
    EXPECT_EQ(Badges(), (std::vector<bool>{false, false}));
    EXPECT_FALSE(BoxOpen());
    EXPECT_FALSE(ingame->ActiveSelf());
    // Opening and four further calls all meet the empty list, yet the whole warning list holds one
    // line.
    EXPECT_EQ(log.Texts(Engine::LogLevel::Warning),
              (std::vector<std::string>{"StoreController: nothing purchasable in category 'theme'"}));
}

TEST_F(ShowroomScene, ARankBeyondTheBadgesShowsNoneAndSaysSo) {
    screen->SetActive(true);
    const struct {
        // A fraction is dropped, so 1.9 lights badge 1. Both 2.0 and -1.0 fall outside the two
        // badges and switch all of them off.
        float rank;
        std::vector<bool> shown;
        bool logged;
    } cases[] = {{0.0f, {true, false}, false},
                 {1.9f, {false, true}, false},
                 {2.0f, {false, false}, true},
                 {-1.0f, {false, false}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rank);
        // Emptied per case, so that a warning from an earlier rank does not count for this one.
        log.Clear();
        controller->SetRankImage(c.rank);
        EXPECT_EQ(Badges(), c.shown);
        EXPECT_EQ(!log.Texts(Engine::LogLevel::Warning).empty(), c.logged);
    }
}

} // namespace
