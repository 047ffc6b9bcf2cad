/*
 * Drives the demo panel with simulated keys and pointer taps and checks how its controls, fill
 * bar, label and animator respond together. The fixture replaces the scene's own canvas with the
 * panel and runs one frame before a test begins. Its own click listener counts the button's
 * presses, so a test can tell them from the toggle's.
 */
#include "tests/engine/ui/UIScene.h"

#include "app/DemoPanel.h"
#include "engine/core/Log.h"
#include "engine/render/RichText.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace Engine;
using namespace Engine::UI;
using namespace Demo;
using TestSupport::UIScene;

namespace {

class Demo : public UIScene {
protected:
    Demo() {
        rt.Destroy(canvasObject); // the panel brings its own canvas
        // Both pointed at the canvas just destroyed, so they are cleared rather than left
        // dangling.
        canvasObject = nullptr;
        canvas = nullptr;
        panel = BuildDemoPanel(rt);
        panel.button->onClick.AddListener([this] { ++clickSounds; });
        Frame();
    }
    std::string Selected() const {
        const SceneObject* o = events.CurrentSelectedGameObject();
        return o ? o->Name() : "(none)";
    }

    // Members are built before the constructor body, so the capture is already in place while the
    // panel is being built.
    LogCapture log;
    TextRenderer fonts;
    DemoPanel panel;
    int clickSounds = 0;
};

TEST_F(Demo, KeysMoveBetweenTheControlsAndPressThem) {
    ASSERT_TRUE(panel.button && panel.toggle && panel.bar && panel.label);
    EXPECT_EQ(Selected(), "FillButton");
    EXPECT_NEAR(panel.bar->FillAmount(), 0.4f, 1e-6f);

    // One press adds a tenth, 0.4 to 0.5, and the label follows.
    Key(KeyCode::Return);
    EXPECT_EQ(clickSounds, 1);
    EXPECT_NEAR(panel.bar->FillAmount(), 0.5f, 1e-6f);
    EXPECT_EQ(StripRichText(panel.label->GetText()), "Fill 50% - horizontal");
    EXPECT_EQ(panel.button->GetComponent<Animator>()->CurrentStateName(), "Pop");

    Key(KeyCode::DownArrow);
    EXPECT_EQ(Selected(), "RadialToggle");
    Key(KeyCode::Space);
    EXPECT_TRUE(panel.toggle->IsOn());
    EXPECT_EQ(panel.bar->GetFillMethod(), FillMethod::Radial360);
    EXPECT_EQ(StripRichText(panel.label->GetText()), "Fill 50% - radial");
    // Still one: Space went to the selected toggle, not to the button.
    EXPECT_EQ(clickSounds, 1);

    Key(KeyCode::UpArrow);
    EXPECT_EQ(Selected(), "FillButton");
    Frames(30); // the pop has settled
    EXPECT_EQ(panel.button->GetComponent<Animator>()->CurrentStateName(), "Idle");
    EXPECT_EQ(panel.button->GetTransform().LocalScale(), Vec3(1, 1, 1));
}

TEST_F(Demo, ThePointerWorksToo) {
    Tap(ScreenPoint(panel.button.Get()));
    EXPECT_EQ(clickSounds, 1);
    Tap(ScreenPoint(panel.toggle.Get()));
    EXPECT_TRUE(panel.toggle->IsOn());
    // Neither building the panel nor the two taps may log anything.
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_GT(ui.LastFrameGraphics(), 8);
}

} // namespace
