#include "UIScene.h"

using namespace Engine;
using namespace Engine::UI;
using TestSupport::UIScene;

namespace {

// Records the selection notifications its object receives.
struct SelectionLog : Component {
    std::vector<std::string>* log = nullptr;
    void OnNotification(std::string_view name, const std::any& value) override {
        if (log && !value.has_value())
            log->push_back(GetSceneObject()->Name() + ":" + std::string(name));
    }
};

// A column of three buttons with two more to the right of the middle one and one up and to the right:
//
//   top            upper-right
//   middle   side      far
//   bottom
class Navigation : public UIScene {
protected:
    Navigation() {
        for (auto [name, pos] : {std::pair{"top", Vec2(0, 300)}, std::pair{"middle", Vec2(0, 0)},
                                 std::pair{"bottom", Vec2(0, -300)}, std::pair{"side", Vec2(350, 0)},
                                 std::pair{"far", Vec2(700, 0)}, std::pair{"upper-right", Vec2(350, 300)}}) {
            Button* b = AddButton(name, pos, {300, 120});
            b->onClick.AddListener([this, n = std::string(name)] { clicked.push_back(n); });
            b->GetSceneObject()->AddComponent<SelectionLog>()->log = &notes;
            buttons[name] = b;
        }
        Frame();
    }
    std::string Selected() const {
        const SceneObject* o = events.CurrentSelectedGameObject();
        return o ? o->Name() : "(none)";
    }

    std::map<std::string, Button*> buttons;
    std::vector<std::string> clicked;
    std::vector<std::string> notes;
};

TEST_F(Navigation, ArrowsMoveToTheNearestSelectableInTheirDirection) {
    ASSERT_EQ(Selected(), "(none)");
    Key(KeyCode::DownArrow); // nothing selected: the topmost, leftmost of a row
    EXPECT_EQ(Selected(), "top");
    Key(KeyCode::DownArrow);
    EXPECT_EQ(Selected(), "middle");
    Key(KeyCode::RightArrow); // the nearer of the two on the right
    EXPECT_EQ(Selected(), "side");
    Key(KeyCode::RightArrow);
    EXPECT_EQ(Selected(), "far");
    Key(KeyCode::RightArrow); // nothing further: stays
    EXPECT_EQ(Selected(), "far");
    Key(KeyCode::LeftArrow);
    Key(KeyCode::LeftArrow);
    EXPECT_EQ(Selected(), "middle");
    Key(KeyCode::UpArrow); // straight up wins over the diagonal
    EXPECT_EQ(Selected(), "top");
    Key(KeyCode::RightArrow);
    EXPECT_EQ(Selected(), "upper-right");
    EXPECT_TRUE(clicked.empty());
}

TEST_F(Navigation, SelectionChangesAreNotifiedToBothObjects) {
    buttons["middle"]->Select();
    Key(KeyCode::DownArrow);
    EXPECT_EQ(notes, (std::vector<std::string>{"middle:OnSelect", "middle:OnDeselect", "bottom:OnSelect"}));
    EXPECT_TRUE(buttons["bottom"]->IsSelected());
    EXPECT_EQ(buttons["bottom"]->CurrentState(), SelectionState::Selected);
}

TEST_F(Navigation, NonInteractableSelectablesAreSkipped) {
    buttons["middle"]->SetInteractable(false);
    buttons["top"]->Select();
    Key(KeyCode::DownArrow);
    EXPECT_EQ(Selected(), "bottom");
}

TEST_F(Navigation, SubmitKeysAndGamepadAClickTheSelection) {
    buttons["side"]->Select();
    Key(KeyCode::Return);
    Key(KeyCode::Space);
    Key(KeyCode::KeypadEnter);
    const SDL_JoystickID pad = ScriptedInput::ConnectController("Test Controller");
    Frame();
    ScriptedInput::ControllerButtonDown(pad, SDL_CONTROLLER_BUTTON_A);
    Frame();
    Frames(3); // held: one click only
    ScriptedInput::ControllerButtonUp(pad, SDL_CONTROLLER_BUTTON_A);
    Frame();
    EXPECT_EQ(clicked, (std::vector<std::string>{"side", "side", "side", "side"}));

    // With nothing selected, submit does nothing.
    events.SetSelectedGameObject(nullptr);
    Key(KeyCode::Return);
    EXPECT_EQ(clicked.size(), 4u);
}

TEST_F(Navigation, AHeldDirectionRepeatsAfterTheDelay) {
    // A longer column so the repeats have room.
    for (int i = 0; i < 6; ++i)
        AddButton(("row" + std::to_string(i)).c_str(), {-400, 800.0f - 300.0f * static_cast<float>(i)});
    Frame();
    events.SetSelectedGameObject(rt.Find("row0"));
    events.SetRepeatDelay(0.5f);
    events.SetRepeatRate(0.2f);
    const SDL_JoystickID pad = ScriptedInput::ConnectController("Test Controller");
    rt.Step(0.1f);

    ScriptedInput::ControllerButtonDown(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    std::vector<std::string> seen;
    for (int i = 0; i < 10; ++i) { // 0.1 s steps: moves at 0, 0.5, 0.7 and 0.9 s
        rt.Step(0.1f);
        seen.push_back(Selected());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"row1", "row1", "row1", "row1", "row1", "row2", "row2", "row3",
                                              "row3", "row4"}));
    ScriptedInput::ControllerButtonUp(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    rt.Step(0.1f);
    rt.Step(0.5f);
    EXPECT_EQ(Selected(), "row4");

    // The stick works the same way; pushing it up (negative in SDL) moves up.
    ScriptedInput::SetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -0.9f);
    rt.Step(0.1f);
    EXPECT_EQ(Selected(), "row3");
}

TEST_F(Navigation, ADestroyedOrHiddenSelectionReadsAsNone) {
    buttons["middle"]->Select();
    buttons["middle"]->GetSceneObject()->SetActive(false);
    EXPECT_EQ(Selected(), "(none)");
    buttons["middle"]->GetSceneObject()->SetActive(true);
    Frame();
    EXPECT_EQ(Selected(), "(none)") << "a selection that went away stays away";

    buttons["top"]->Select();
    rt.Destroy(buttons["top"]->GetSceneObject());
    EXPECT_EQ(Selected(), "(none)");
    Key(KeyCode::DownArrow); // navigation starts again, from the topmost control
    EXPECT_EQ(Selected(), "upper-right");
}

} // namespace
