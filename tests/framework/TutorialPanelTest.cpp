/*
 * Plays the tutorial from the game's state change to the panel it opens at the end. Entering
 * "StartGame" runs the first-time check, which opens the tutorial or not by the stored preference
 * "player.firsttime". Next moves the dialog text and the arrow to the following step; after the
 * last step it stores 0 and opens the complete panel. The preference ties the parts together: the
 * tutorial writes it, the check reads it and the options panel resets it.
 */
#include "framework/TutorialPanel.h"

#include "PanelScene.h"
#include "engine/core/Log.h"
#include "framework/OptionsPanel.h"

#include <string>
#include <vector>

using namespace Engine;
using namespace Tolvane;
using Names = std::vector<std::string>;

namespace {

// The block puzzle's screens: "main" (the menu), "ingame" and the "tutorial" panel, whose Next button
// advances it and which opens "ingame" at the end. The "StartGame" state is bound to the tutorial's
// first-time check as the game's scene binds it.
class Tutorial : public TestSupport::PanelScene {
protected:
    Tutorial() : game(AddGameManager("MainMenu")) {
        {
            Runtime::BuildScope scope(rt);
            AddPanel("main");
            AddPanel("ingame");
            SceneObject* obj = AddPanel("tutorial");
            tutorial = obj->AddComponent<TutorialPanel>();
            // Texts and arrow positions differ in each step, so a stale dialog or arrow can't pass
            // for the current one.
            tutorial->steps = {{"drag", "Drag a piece onto the board", {0, -400, 0}},
                               {"lines", "Fill a row or a column", {200, 100, 0}},
                               {"score", "Clear lines to score", {-300, 700, 0}}};
            tutorial->onCompletePanel = "ingame";
            tutorial->dialog = AddText("Dialog", {0, 300}, obj);
            SceneObject* arrow = Element("Arrow", {0, 0}, {80, 80}, obj);
            arrow->AddComponent<UI::Image>();
            arrow->SetActive(false);
            tutorial->arrow = &UI::RectTransform::Of(*arrow);
            next = AddButton("Next", {0, -800}, {300, 120}, obj);
            // The button calls the same Next that a test may call directly, so tapping and calling
            // are two ways to advance.
            next->onClick.AddPersistentListener(tutorial, &TutorialPanel::Next);
            StateObject(game, "StartGame")
                ->GetComponent<GameState>()
                ->OnStateStart.AddPersistentListener(tutorial, &TutorialPanel::OpenIfFirstTime);
            // Hidden behind the other panels, only for its reset operation.
            SceneObject* opts = Element("options", {0, 0}, {10, 10});
            resetter = opts->AddComponent<OptionsPanel>();
            opts->SetActive(false);
        }
        panels->Open("main");
        Frame();
    }
    Vec3 ArrowAt() const { return tutorial->arrow->GetTransform().LocalPosition(); }
    bool ArrowShown() const { return tutorial->arrow->GetSceneObject()->ActiveSelf(); }
    void StartGame() {
        game->SetState("StartGame");
        Frame();
    }

    GameManager* game;
    TutorialPanel* tutorial = nullptr;
    UI::Button* next = nullptr;
    OptionsPanel* resetter = nullptr;
};

} // namespace

TEST_F(Tutorial, WalksThroughItsStepsThenMarksItselfSeenAndOpensItsCompletePanel) {
    StartGame();
    ASSERT_EQ(OpenPanels(), Names{"tutorial"}) << "player.firsttime is absent on a first run";
    EXPECT_EQ(tutorial->dialog->GetText(), "Drag a piece onto the board");
    EXPECT_TRUE(ArrowShown());
    EXPECT_EQ(ArrowAt(), Vec3(0, -400, 0));

    Tap(ScreenPoint(next));
    EXPECT_EQ(tutorial->dialog->GetText(), "Fill a row or a column");
    EXPECT_EQ(ArrowAt(), Vec3(200, 100, 0));
    Tap(ScreenPoint(next));
    EXPECT_EQ(ArrowAt(), Vec3(-300, 700, 0));
    // The third step is showing, yet the key must still be absent: the tutorial counts as seen
    // when it completes, not when its last step appears.
    EXPECT_FALSE(Prefs::HasKey("player.firsttime"));

    Tap(ScreenPoint(next));
    EXPECT_EQ(OpenPanels(), Names{"ingame"});
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Prefs::GetInt("player.firsttime", -1), 0);
}

TEST_F(Tutorial, OpensOnAGameStartOnlyWhileTheFlagReadsTrueOrIsAbsent) {
    struct Case {
        int stored; // -1: absent
        bool opens;
    };
    // The value 2 must not open the tutorial, so the flag reads true for 1 and not for just any
    // number other than 0.
    for (const Case& c : {Case{-1, true}, Case{1, true}, Case{0, false}, Case{2, false}}) {
        if (c.stored < 0)
            Prefs::DeleteKey("player.firsttime");
        else
            Prefs::SetInt("player.firsttime", c.stored);
        // Each case enters "StartGame" anew with "main" open, whatever the case before left
        // behind.
        game->SetState("MainMenu");
        panels->Open("main");
        StartGame();
        EXPECT_EQ(OpenPanels(), c.opens ? Names{"tutorial"} : Names{"main"}) << "stored " << c.stored;
    }
}

TEST_F(Tutorial, AFinishedTutorialStaysAwayUntilTheOptionsResetIt) {
    StartGame();
    // Three steps need three calls: two reach the second and third step, and the last one
    // completes.
    for (int i = 0; i < 3; ++i)
        tutorial->Next();
    ASSERT_EQ(OpenPanels(), Names{"ingame"});

    game->SetState("MainMenu");
    StartGame();
    // "ingame" is still open from the completion, as neither state change opens a panel once the
    // flag is 0.
    EXPECT_EQ(OpenPanels(), Names{"ingame"});

    // The options object is inactive here, so the reset has to work without its panel being open.
    resetter->ResetTutorials();
    game->SetState("MainMenu");
    StartGame();
    EXPECT_EQ(OpenPanels(), Names{"tutorial"});
    EXPECT_EQ(tutorial->dialog->GetText(), "Drag a piece onto the board") << "from the first step again";
}

TEST_F(Tutorial, WithoutStepsItShowsNothingAndTheFirstNextCompletes) {
    tutorial->steps.clear();
    // A marker text: it would be overwritten if the panel tried to show a step.
    tutorial->dialog->SetText("unchanged");
    tutorial->arrow->GetSceneObject()->SetActive(false); // shown by the panel's first enabling
    LogCapture log;
    StartGame();
    EXPECT_EQ(OpenPanels(), Names{"tutorial"});
    EXPECT_EQ(tutorial->dialog->GetText(), "unchanged");
    EXPECT_FALSE(ArrowShown());
    // With no step to move to, a single Next is already past the end.
    Tap(ScreenPoint(next));
    EXPECT_EQ(OpenPanels(), Names{"ingame"});
    EXPECT_TRUE(log.Entries().empty());
}
