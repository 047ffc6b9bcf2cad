/*
 * Drives buttons and toggles with scripted pointer and key input on a headless canvas and checks
 * the state they end in. Scripted input is followed by a stepped frame before its effect is
 * checked. The button tests compare the tint held by the image with the vertex colour the last
 * frame drew, so they cover both the state logic and the drawing. The toggle tests share a journal
 * filled by listeners, which proves the order of changes as well as their number.
 */
#include "UIScene.h"

#include "engine/ui/Toggle.h"

using namespace Engine;
using namespace Engine::UI;
using TestSupport::UIScene;

namespace {

// The five tints differ from one another, so a wrong state shows up as a wrong colour. Normal is
// white, which leaves the image's own colour unchanged when the two are multiplied.
const ColorBlock kColors{{1, 1, 1, 1},          // normal
                         {0.9f, 0.9f, 0.5f, 1}, // highlighted
                         {0.5f, 0.5f, 0.5f, 1}, // pressed
                         {0.8f, 0.8f, 1, 1},    // selected
                         {0.3f, 0.3f, 0.3f, 0.5f},
                         1.0f,
                         0.0f};

class ButtonTint : public UIScene {
protected:
    ButtonTint() {
        button = AddButton("Play", {0, 0});
        button->SetColors(kColors);
        image = button->GetSceneObject()->GetComponent<Image>();
        // A colour other than white lets the checks tell the product from the bare tint:
        // highlighted must draw {0.9, 0.45, 0.5, 1}.
        image->SetColor({1, 0.5f, 1, 1});
        // Drawn() needs at least one vertex, as at(0) throws on an empty list.
        Frame();
    }
    // The colour the button's image was drawn with in the last frame.
    Rgba Drawn() const { return drawList.Vertices().at(0).color; }

    Button* button = nullptr;
    Image* image = nullptr;
};

TEST_F(ButtonTint, FollowsNormalHighlightedPressedSelectedAndDisabled) {
    // The button is 120 canvas units high, 60 pixels at scale 0.5, so 300 pixels above its centre
    // is well clear of it.
    const Vec2 on = ScreenPoint(button), off = on + Vec2(0, 300);
    EXPECT_EQ(button->CurrentState(), SelectionState::Normal);
    EXPECT_EQ(Drawn(), image->Color());

    ScriptedInput::PointerMove(on);
    Frame();
    EXPECT_EQ(button->CurrentState(), SelectionState::Highlighted);
    EXPECT_EQ(image->TintColor(), kColors.highlightedColor);
    EXPECT_EQ(Drawn(), image->Color() * kColors.highlightedColor);

    ScriptedInput::PointerDown(on);
    Frame();
    EXPECT_EQ(button->CurrentState(), SelectionState::Pressed);
    EXPECT_EQ(Drawn(), image->Color() * kColors.pressedColor);

    ScriptedInput::PointerUp(on);
    // The release comes first, on the button. With the pointer then gone, the selection left by
    // the press shows instead of the highlight.
    ScriptedInput::PointerMove(off);
    Frame();
    EXPECT_EQ(button->CurrentState(), SelectionState::Selected); // the press selected it
    EXPECT_EQ(Drawn(), image->Color() * kColors.selectedColor);

    button->SetInteractable(false);
    Frame();
    EXPECT_EQ(button->CurrentState(), SelectionState::Disabled);
    EXPECT_EQ(Drawn(), image->Color() * kColors.disabledColor);

    button->SetInteractable(true);
    // With neither pointer nor selection on it, the enabled button returns to the white normal
    // tint.
    events.SetSelectedGameObject(nullptr);
    Frame();
    EXPECT_EQ(Drawn(), image->Color());
}

TEST_F(ButtonTint, FadesInUnscaledTimeWhileTheGameIsPaused) {
    ColorBlock c = kColors;
    c.fadeDuration = 0.2f;
    button->SetColors(c);
    rt.SetTimeScale(0.0f);
    ScriptedInput::PointerDown(ScreenPoint(button));
    rt.Step(0.1f);
    // 0.1 of the 0.2 seconds gives a weight of 0.5, so white fading to {0.5, 0.5, 0.5, 1} stands
    // at 0.75 in red, green and blue.
    const Rgba half = LerpV(kColors.normalColor, kColors.pressedColor, 0.5f);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(image->TintColor()[i], half[i], 1e-5f);
    rt.Step(0.1f);
    EXPECT_EQ(image->TintColor(), kColors.pressedColor);
}

class Toggles : public UIScene {
protected:
    Toggle* AddToggle(const char* name, Vec2 position) {
        SceneObject* obj = AddImage(name, position, {300, 100})->GetSceneObject();
        auto* t = obj->AddComponent<Toggle>();
        Image* check = AddImage("Check", {0, 0}, {60, 60}, obj);
        // The mark covers the toggle's centre, just where ScreenPoint aims. Taken out of
        // raycasting, it leaves the tap to the toggle's own image.
        check->SetRaycastTarget(false);
        t->SetGraphic(check);
        // The listener keeps the bare name pointer, so the name must outlive the toggle; the tests
        // pass string literals.
        t->onValueChanged.AddListener(
            [this, name](bool on) { changes.push_back(std::string(name) + (on ? "+" : "-")); });
        return t;
    }
    std::vector<std::string> changes;
};

TEST_F(Toggles, AClickFlipsTheStateAndAnnouncesIt) {
    Toggle* music = AddToggle("music", {0, 0});
    Frame();
    EXPECT_FALSE(music->IsOn());
    EXPECT_FALSE(music->GetGraphic()->Enabled());

    Tap(ScreenPoint(music));
    EXPECT_TRUE(music->IsOn());
    EXPECT_TRUE(music->GetGraphic()->Enabled());
    Key(KeyCode::Return); // selected by the tap: submit flips it back
    EXPECT_FALSE(music->IsOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"music+", "music-"}));

    music->SetIsOn(false); // no change, no announcement
    music->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(music->IsOn());
    EXPECT_TRUE(music->GetGraphic()->Enabled());
    EXPECT_EQ(changes.size(), 2u);

    music->SetInteractable(false);
    Tap(ScreenPoint(music));
    EXPECT_TRUE(music->IsOn());
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(Toggles, AGroupKeepsOneOn) {
    auto* group = canvasObject->AddComponent<ToggleGroup>();
    Toggle* a = AddToggle("a", {0, 200});
    Toggle* b = AddToggle("b", {0, -200});
    a->SetGroup(group);
    b->SetGroup(group);
    a->SetIsOn(true);
    Frame();
    Tap(ScreenPoint(b));
    EXPECT_FALSE(a->IsOn());
    EXPECT_TRUE(b->IsOn());
    Tap(ScreenPoint(b)); // the one that is on cannot be clicked off
    EXPECT_TRUE(b->IsOn());
    // The old toggle announces its switch-off before the new one announces itself, and the refused
    // second tap on b adds no entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"a+", "a-", "b+"}));

    group->SetAllowSwitchOff(true);
    Tap(ScreenPoint(b));
    EXPECT_FALSE(group->AnyTogglesOn());
}

} // namespace
