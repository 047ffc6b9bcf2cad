/*
 * Checks how the open panel, the selected control and keyboard or pointer input work together.
 * Opening a panel hands the selection to its default, arrow keys move on from there, and closing
 * takes the selection away. The fixture builds three panels and closes them, so a test begins with
 * no panel open. Selection messages and clicks go to two separate lists, which lets a test tell a
 * selection that was lost and restored from one that never changed.
 */
#include "framework/Panel.h"

#include "PanelScene.h"
#include "engine/core/Log.h"

#include <string>
#include <vector>

using namespace Engine;
using namespace Tolvane;
using Lines = std::vector<std::string>;

namespace {

// "menu": Play above Options, Options selected by default; "pause": Resume; "info": a default that is
// a plain label. All closed at the start.
class PanelSelection : public TestSupport::PanelScene {
protected:
    PanelSelection() {
        SceneObject* menu = AddPanel("menu");
        play = Button("Play", {0, 300}, menu);
        options = Button("Options", {0, -300}, menu);
        menu->AddComponent<Panel>()->defaultSelection = options->GetSceneObject();

        SceneObject* pause = AddPanel("pause");
        resume = Button("Resume", {0, 0}, pause);
        pause->AddComponent<Panel>()->defaultSelection = resume->GetSceneObject();

        SceneObject* info = AddPanel("info");
        info->AddComponent<Panel>()->defaultSelection = AddText("Title", {0, 600}, info)->GetSceneObject();

        // The notes are cleared after closing, so messages caused by building and closing don't
        // count. The frame that follows must add none, because the first test compares the whole
        // list.
        panels->CloseAll();
        notes.clear();
        Frame();
    }
    UI::Button* Button(const char* name, Vec2 position, SceneObject* parent) {
        UI::Button* b = AddButton(name, position, {300, 120}, parent);
        b->GetSceneObject()->AddComponent<TestSupport::NotificationLog>()->log = &notes;
        // The closure keeps its own copy of the name, so a later click doesn't depend on the
        // caller's pointer.
        b->onClick.AddListener([this, n = std::string(name)] { clicked.push_back(n); });
        return b;
    }

    UI::Button* play = nullptr;
    UI::Button* options = nullptr;
    UI::Button* resume = nullptr;
    Lines notes;
    Lines clicked;
};

} // namespace

TEST_F(PanelSelection, OpeningAPanelSelectsItsDefaultOnceAndTheKeyboardActsFromThere) {
    panels->Open("menu");
    EXPECT_EQ(Selected(), "Options");
    EXPECT_EQ(options->CurrentState(), UI::SelectionState::Selected);
    // The whole list is compared, so selecting the default a second time would fail here.
    EXPECT_EQ(notes, Lines{"Options:OnSelect"});

    Key(KeyCode::UpArrow);
    EXPECT_EQ(Selected(), "Play");
    Key(KeyCode::Return);
    EXPECT_EQ(clicked, Lines{"Play"});
}

TEST_F(PanelSelection, ASelectionLostToAPressOnNothingIsRefilledInTheSameFrame) {
    panels->Open("menu");
    notes.clear();
    Tap({5, 5}); // a corner where no control is
    EXPECT_EQ(Selected(), "Options");
    // The selected name alone would read the same had nothing happened; this pair proves that the
    // selection was dropped and then restored.
    EXPECT_EQ(notes, (Lines{"Options:OnDeselect", "Options:OnSelect"}));
    EXPECT_TRUE(clicked.empty());
}

TEST_F(PanelSelection, ClosingAPanelClearsTheSelectionAndTheNextPanelSelectsItsOwn) {
    panels->Open("menu");
    // Moves off the default, so the next panel has to replace a selection that the player made.
    Key(KeyCode::UpArrow);
    panels->Open("pause");
    EXPECT_EQ(Selected(), "Resume");
    Frame();
    EXPECT_EQ(Selected(), "Resume");
    panels->CloseAll();
    EXPECT_EQ(Selected(), "(none)");
    Frame();
    EXPECT_EQ(Selected(), "(none)") << "no open panel selects anything";
}

TEST_F(PanelSelection, ADefaultWithoutASelectableControlIsIgnored) {
    LogCapture log;
    panels->Open("info");
    // Two frames give a refill the chance to try again or to log something.
    Frames(2);
    EXPECT_EQ(Selected(), "(none)");
    EXPECT_TRUE(log.Entries().empty());
}
