#include "UIScene.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"

using namespace Engine;
using namespace Engine::UI;
using TestSupport::UIScene;

namespace {

class PointerClicks : public UIScene {
protected:
    Button* Counted(const char* name, Vec2 position, Vec2 size = {300, 120}, SceneObject* parent = nullptr) {
        Button* b = AddButton(name, position, size, parent);
        b->onClick.AddListener([this, name] { clicked.push_back(name); });
        return b;
    }
    std::vector<std::string> clicked;
};

TEST_F(PointerClicks, TapOnAButtonClicksAndSelectsIt) {
    Button* ok = Counted("OK", {0, 200});
    Counted("Cancel", {0, -200});
    Frame();
    Tap(ScreenPoint(ok));
    EXPECT_EQ(clicked, std::vector<std::string>{"OK"});
    EXPECT_EQ(events.CurrentSelectedGameObject(), ok->GetSceneObject());

    // Between the two buttons: nothing is clicked and the selection is cleared.
    Tap(ScreenPoint(canvasObject));
    EXPECT_EQ(clicked, std::vector<std::string>{"OK"});
    EXPECT_EQ(events.CurrentSelectedGameObject(), nullptr);
}

TEST_F(PointerClicks, PressAndReleaseMustBothBeOverTheButton) {
    Button* ok = Counted("OK", {0, 0});
    Frame();
    const Vec2 on = ScreenPoint(ok), off = on + Vec2(0, 200);

    ScriptedInput::PointerDown(on);
    Frame();
    EXPECT_TRUE(ok->IsPressed());
    ScriptedInput::PointerMove(off);
    Frame();
    ScriptedInput::PointerUp(off);
    Frame();
    EXPECT_TRUE(clicked.empty()) << "released away from the button";

    ScriptedInput::PointerDown(off);
    Frame();
    ScriptedInput::PointerUp(on);
    Frame();
    EXPECT_TRUE(clicked.empty()) << "pressed away from the button";

    // Held over several frames, released over it: one click, on the release.
    ScriptedInput::PointerDown(on);
    Frames(3);
    EXPECT_TRUE(clicked.empty());
    ScriptedInput::PointerUp(on);
    Frame();
    EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(PointerClicks, TheTopmostElementTakesThePress) {
    Button* under = Counted("under", {0, 0});
    Button* over = Counted("over", {100, 0}); // drawn later, overlapping the right part of `under`
    Frame();
    const Vec2 overlap = ScreenPoint(canvasObject) + Vec2(60, 0) * canvas->ScaleFactor();
    Tap(overlap);
    EXPECT_EQ(clicked, std::vector<std::string>{"over"});

    // An image on top that is no raycast target lets the pointer through.
    Image* glass = AddImage("glass", {0, 0}, {1000, 1000});
    glass->SetRaycastTarget(false);
    Frame();
    Tap(overlap);
    EXPECT_EQ(clicked, (std::vector<std::string>{"over", "over"}));

    // A group that does not block raycasts hides its whole branch from the pointer.
    over->GetSceneObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    Frame();
    Tap(overlap);
    EXPECT_EQ(clicked, (std::vector<std::string>{"over", "over", "under"}));
    (void)under;
}

TEST_F(PointerClicks, ALabelInsideAButtonClicksTheButton) {
    Button* b = Counted("Play", {0, 0}, {400, 200});
    AddImage("icon", {0, 0}, {100, 100}, b->GetSceneObject()); // a raycast target of its own
    Frame();
    Tap(ScreenPoint(b));
    EXPECT_EQ(clicked, std::vector<std::string>{"Play"});
}

TEST_F(PointerClicks, RotatedButtonsAreHitOnlyInsideTheirShape) {
    Button* diamond = Counted("diamond", {0, 0}, {200, 200});
    diamond->GetTransform().SetLocalEulerAngles({0, 0, 45});
    Frame();
    const Vec2 centre = ScreenPoint(canvasObject);
    const float s = canvas->ScaleFactor();
    Tap(centre + Vec2(90, 90) * s); // inside the bounding box, outside the turned square
    EXPECT_TRUE(clicked.empty());
    Tap(centre + Vec2(130, 0) * s); // a corner of the diamond now points right
    EXPECT_EQ(clicked, std::vector<std::string>{"diamond"});
}

// Each way of making a button non-interactable; none of them may let a click through.
enum class Disable { OwnFlag, CanvasGroupAbove, ComponentDisabled };

class NonInteractable : public PointerClicks, public ::testing::WithParamInterface<Disable> {};

TEST_P(NonInteractable, ButtonIgnoresClicksAndSubmit) {
    SceneObject* panel = Element("panel", {0, 0}, {800, 800});
    Button* b = Counted("Buy", {0, 0}, {300, 120}, panel);
    switch (GetParam()) {
    case Disable::OwnFlag:
        b->SetInteractable(false);
        break;
    case Disable::CanvasGroupAbove:
        panel->AddComponent<CanvasGroup>()->SetInteractable(false);
        break;
    case Disable::ComponentDisabled:
        b->SetEnabled(false);
        break;
    }
    Frame();
    EXPECT_FALSE(b->IsInteractable());
    Tap(ScreenPoint(b));
    EXPECT_TRUE(input.PointerCapturedByUI())
        << "a control that ignores the press still keeps it from the world";
    b->Press();
    events.SetSelectedGameObject(b->GetSceneObject());
    events.Submit();
    EXPECT_TRUE(clicked.empty());

    b->SetInteractable(true);
    b->SetEnabled(true);
    if (auto* g = panel->GetComponent<CanvasGroup>())
        g->SetInteractable(true);
    Frame();
    Tap(ScreenPoint(b));
    EXPECT_EQ(clicked, std::vector<std::string>{"Buy"});
}

INSTANTIATE_TEST_SUITE_P(Ways, NonInteractable,
                         ::testing::Values(Disable::OwnFlag, Disable::CanvasGroupAbove,
                                           Disable::ComponentDisabled));

// Counts pointer presses on its object's collider.
struct PressCounter : Component {
    int presses = 0;
    void OnPointerDown() override { ++presses; }
};

// The UI takes the pointer before world colliders: a press on a UI element never reaches a collider
// under it, a press beside the UI does.
TEST_F(PointerClicks, UiTakesThePointerBeforeWorldColliders) {
    PhysicsWorld2D world{rt};
    SceneObject* cam = rt.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->SetOrthographicSize(8.0f);
    cam->GetTransform().SetPosition({0, 0, -10});
    SceneObject* board = rt.CreateObject("Board");
    board->AddComponent<BoxCollider2D>()->SetSize({8, 14}); // covers nearly the whole screen
    auto* counter = board->AddComponent<PressCounter>();

    Button* b = Counted("Menu", {0, 0});
    Image* backdrop = AddImage("backdrop", {0, -600}, {600, 200}); // not a button, still UI
    Frame();

    Tap(ScreenPoint(b));
    EXPECT_EQ(clicked.size(), 1u);
    EXPECT_EQ(counter->presses, 0);
    Tap(ScreenPoint(backdrop));
    EXPECT_EQ(counter->presses, 0);
    EXPECT_TRUE(events.IsPointerOverUI());

    Tap(ScreenPoint(b) + Vec2(0, 150)); // beside every UI element
    EXPECT_EQ(counter->presses, 1);
    EXPECT_FALSE(events.IsPointerOverUI());
    EXPECT_EQ(clicked.size(), 1u);
}

} // namespace
