/*
 * Builds a small mode-list screen in memory and checks how a GameModePanel fills it from the
 * GameManager's game modes. The fixture makes two modes, an item template, a game with two states
 * and a scroll view, then hands the template and the content object to the panel. Enabling the
 * panel creates the items, so each test starts with a built list. From there the tests read the
 * children of the content object, tap items through the pointer, or refresh and re-enable the
 * panel.
 */
#include "framework/GameModePanel.h"

#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/GameManager.h"
#include "tests/engine/ui/UIScene.h"

#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::UI;
using namespace Tolvane;
using Lines = std::vector<std::string>;

namespace {

// The mode list screen: a scroll view whose content stacks the items, the item template as its
// first child, and a game manager with the "MainMenu" and "StartGame" states.
class ModeList : public TestSupport::UIScene {
protected:
    ModeList() {
        classic.name = "ClassicMode";
        classic.displayName = "Classic";
        blitz.name = "BlitzMode";
        blitz.displayName = "Blitz";

        // An item: a button with the mode's name in the text "name"; "other" and a hidden "name"
        // must be left alone.
        itemRecipe = MakeTemplate("ModeItem", [](SceneObject& root) {
            // The size gives each item an area that a tap can hit.
            RectTransform::Of(root).SetSizeDelta({400, 100});
            root.AddComponent<Image>();
            root.AddComponent<Button>();
            Runtime& rt = root.GetRuntime();
            CreateUIObject(rt, "name", &root)->AddComponent<Text>()->SetText("template");
            CreateUIObject(rt, "other", &root)->AddComponent<Text>()->SetText("other");
            SceneObject* hidden = CreateUIObject(rt, "badge", &root);
            CreateUIObject(rt, "name", hidden)->AddComponent<Text>()->SetText("hidden");
            hidden->SetActive(false);
        });

        // The components below get their fields after AddComponent, so everything is built inside
        // this one scope. The list must come out of the finished set-up: the panel needs its
        // template, its content and the manager's modes before it builds.
        Runtime::BuildScope scope(rt);
        SceneObject* game = rt.CreateObject("Game");
        manager = game->AddComponent<GameManager>();
        manager->gameModes = {&classic, &blitz};
        manager->initialState = "MainMenu";
        rt.CreateObject("Menu", game)->AddComponent<GameState>()->stateName = "MainMenu";
        SceneObject* startObj = rt.CreateObject("Start", game);
        auto* start = startObj->AddComponent<GameState>();
        start->stateName = "StartGame";
        // Counts how often the state starts, which lets a test tell one start from a repeated one;
        // IsState alone could not.
        start->OnStateStart.AddListener([this] { ++gamesStarted; });
        startObj->SetActive(false);

        SceneObject* view = AddImage("View", {0, 0}, {600, 800})->GetSceneObject();
        auto* scroll = view->AddComponent<ScrollRect>();
        content = Element("Content", {0, 0}, {0, 0}, view);
        auto& contentRect = RectTransform::Of(*content);
        contentRect.SetAnchors({0, 1}, {1, 1});
        contentRect.SetPivot({0.5f, 1});
        auto* layout = content->AddComponent<VerticalLayoutGroup>();
        layout->SetSpacing(10);
        layout->SetFitContentHeight(true);
        scroll->SetContent(&contentRect);
        itemTemplate = rt.Instantiate(*itemRecipe, content);
        // The expected names in the tests leave this row out, so a build has to clear every child
        // of the content except the template, not just the items it made itself.
        Element("stale row", {0, 0}, {400, 100}, content); // left over from an earlier build

        SceneObject* panelObj = rt.CreateObject("ModeList");
        panel = panelObj->AddComponent<GameModePanel>();
        panel->itemTemplate = itemTemplate;
        panel->scrollViewContent = content;
    }

    Lines ContentNames() const {
        Lines names;
        // Children come in hierarchy order and inactive ones are included, which is why the hidden
        // template still shows up as the first name.
        for (Transform* child : content->GetTransform().Children())
            names.push_back(child->GetSceneObject().Name());
        return names;
    }
    // Index 0 is the template, so the item of mode n, counted from 0, is at index n + 1: Blitz is
    // mode 1 and Item(2).
    SceneObject* Item(int index) const { return &content->GetTransform().GetChild(index)->GetSceneObject(); }
    static std::string TextOf(SceneObject* item, const char* path) {
        return item->GetTransform().Find(path)->GetSceneObject().GetComponent<Text>()->GetText();
    }

    GameMode classic;
    GameMode blitz;
    TemplateRef itemRecipe;
    GameManager* manager = nullptr;
    SceneObject* content = nullptr;
    SceneObject* itemTemplate = nullptr;
    GameModePanel* panel = nullptr;
    int gamesStarted = 0;
};

} // namespace

TEST_F(ModeList, EnablingBuildsOneItemPerModeInOrderAndHidesTheTemplate) {
    EXPECT_EQ(ContentNames(), (Lines{"ModeItem", "ClassicMode", "BlitzMode"}));
    EXPECT_FALSE(itemTemplate->ActiveSelf());
    for (int i : {1, 2}) {
        SceneObject* item = Item(i);
        EXPECT_TRUE(item->ActiveSelf());
        EXPECT_EQ(TextOf(item, "name"), i == 1 ? "Classic" : "Blitz");
        EXPECT_EQ(TextOf(item, "other"), "other");
        EXPECT_EQ(TextOf(item, "badge/name"), "hidden") << "texts on inactive objects are not named";
        EXPECT_EQ(item->GetTransform().LocalScale(), Vec3(1.0f));
    }
}

TEST_F(ModeList, TappingAnItemChoosesItsModeAndStartsTheGame) {
    Frame(); // lays the list out
    // Classic is the mode before any tap. The test therefore taps the Blitz item, since tapping
    // Classic would leave the mode unchanged and prove nothing about the choice.
    ASSERT_EQ(manager->Mode(), &classic);
    Tap(ScreenPoint(Item(2)));
    EXPECT_EQ(manager->Mode(), &blitz);
    EXPECT_TRUE(manager->IsState("StartGame"));
    EXPECT_EQ(gamesStarted, 1);
}

TEST_F(ModeList, RefreshingAgainReplacesTheItemsAndDisablingKeepsThem) {
    // A handle turns false once its object is destroyed. The names alone could not show a
    // replacement, because the new items have the same names as the old ones.
    Handle<SceneObject> first = Item(1);
    panel->Refresh();
    EXPECT_EQ(ContentNames(), (Lines{"ModeItem", "ClassicMode", "BlitzMode"}));
    EXPECT_FALSE(first) << "the earlier item is destroyed at once";

    Handle<SceneObject> kept = Item(1);
    panel->GetSceneObject()->SetActive(false);
    Frame();
    EXPECT_TRUE(kept);
    EXPECT_EQ(ContentNames(), (Lines{"ModeItem", "ClassicMode", "BlitzMode"}));

    panel->GetSceneObject()->SetActive(true);
    // Enabling the panel builds the list anew, so the item that outlived the disabling is gone
    // now.
    EXPECT_FALSE(kept);
    EXPECT_EQ(ContentNames(), (Lines{"ModeItem", "ClassicMode", "BlitzMode"}));
    // The rebuilt items need a frame of layout before their screen points can be tapped.
    Frame();
    Tap(ScreenPoint(Item(1)));
    EXPECT_EQ(manager->Mode(), &classic);
    // The mode was Classic already, so it is the state that shows the tap reached the rebuilt
    // item.
    EXPECT_TRUE(manager->IsState("StartGame"));
}
