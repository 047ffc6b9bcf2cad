/*
 * Taps a quit button in a running game and follows the question it raises through the message box
 * to the game's state. The tests cover the box's content, both answers, and the listener that the
 * component keeps on its button while it is disabled and enabled. Taps are made at screen points,
 * so they pass through input handling instead of calling the handlers directly.
 */
#include "framework/QuitGameButton.h"

#include "PanelScene.h"

using namespace Engine;
using namespace Tolvane;

namespace {

// A game in the "StartGame" state with a quit button on its "ingame" panel and the message box.
class QuitButton : public TestSupport::PanelScene {
protected:
    QuitButton() : game(AddGameManager("StartGame")), m(AddMessageBox()) {
        {
            Runtime::BuildScope scope(rt);
            quit = AddButton("Quit", {0, 700}, {300, 120}, AddPanel("ingame"));
            component = quit->GetSceneObject()->AddComponent<QuitGameButton>();
        }
        Frame();
    }

    GameManager* game;
    MessageBoxParts m;
    UI::Button* quit = nullptr;
    QuitGameButton* component = nullptr;
};

} // namespace

TEST_F(QuitButton, AsksQuitGameWithOkAndCancelWithoutPausing) {
    Tap(ScreenPoint(quit));
    EXPECT_TRUE(m.panel->ActiveSelf());
    EXPECT_EQ(m.text->GetText(), "Quit Game?");
    EXPECT_TRUE(m.cancel->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(rt.TimeScale(), 1.0f);
}

TEST_F(QuitButton, OkReturnsToTheMainMenuAndCancelStays) {
    struct Case {
        bool ok;
        const char* state;
    };
    // Cancel goes first because it leaves the game in "StartGame", ready for the OK case on the
    // same fixture.
    for (const Case& c : {Case{false, "StartGame"}, Case{true, "MainMenu"}}) {
        Tap(ScreenPoint(quit));
        Frame();
        Tap(ScreenPoint(c.ok ? m.ok : m.cancel));
        EXPECT_EQ(StateName(game), c.state);
        EXPECT_FALSE(m.panel->ActiveSelf());
    }
}

TEST_F(QuitButton, ListensToItsButtonOnlyWhileEnabled) {
    component->SetEnabled(false);
    Tap(ScreenPoint(quit));
    EXPECT_FALSE(m.panel->ActiveSelf());

    // Enabled again (twice over through its screen), one click still asks once.
    component->SetEnabled(true);
    quit->GetSceneObject()->SetActive(false);
    quit->GetSceneObject()->SetActive(true);
    // The count matters as well as the tap below, since two listeners could open the same box and
    // look like one.
    EXPECT_EQ(quit->onClick.ListenerCount(), 1u);
    Tap(ScreenPoint(quit));
    EXPECT_TRUE(m.panel->ActiveSelf());
}
