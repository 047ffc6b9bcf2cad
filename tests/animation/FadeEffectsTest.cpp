/*
 * Runs the colour and canvas fades frame by frame and compares the colour or alpha after each step
 * with exact fractions of the duration. The canvas tests build a panel through Panel, which stores
 * its canvas group in the fixture for Run and PanelShown to read. They also cover what follows a
 * fade: staying idle, hiding the object, or calling back and removing the component.
 */
#include "animation/CrossFadeColor.h"
#include "animation/FadeCanvas.h"
#include "animation/FadeInCanvas.h"
#include "animation/FadeOutCanvas.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UIScene.h"

#include <vector>

using namespace Engine;
using namespace Tolvane::UI;
using Alphas = std::vector<float>;

namespace {

class Fades : public TestSupport::UIScene {
protected:
    // A panel with a canvas group and the component T, set up by `setup` before it is enabled.
    template <typename T, typename Setup> T* Panel(Setup setup) {
        // The scope holds back enabling until setup has filled in the fields, so the component
        // starts with its final delay and alphas.
        Runtime::BuildScope scope(rt);
        SceneObject* obj = Element("Panel", {0, 0}, {600, 400});
        obj->AddComponent<UI::Image>();
        group = obj->AddComponent<UI::CanvasGroup>();
        T* c = obj->AddComponent<T>();
        setup(*c);
        return c;
    }
    // The group's alpha after each of `n` steps of `dt`.
    Alphas Run(int n, float dt) {
        Alphas out;
        for (int i = 0; i < n; ++i) {
            rt.Step(dt);
            out.push_back(group->Alpha());
        }
        return out;
    }
    bool PanelShown() const { return group->GetSceneObject()->ActiveSelf(); }

    UI::CanvasGroup* group = nullptr;
};

} // namespace

TEST_F(Fades, CrossFadeColorReachesTheMidColourHalfwayAndThenStaysIdle) {
    const Rgba red{1, 0, 0, 1}, blue{0, 0, 1, 0.5f};
    UI::Image* image = AddImage("Badge", {0, 0}, {100, 100});
    auto* fade = image->GetSceneObject()->AddComponent<CrossFadeColor>();
    fade->duration = 2.0f;
    fade->startColor = red;
    fade->targetColor = blue;
    fade->OnEnable(); // fields set after adding: restart as scene data would
    EXPECT_EQ(image->Color(), red);

    rt.Run(4, 0.25f);
    // Four frames of 0.25 s are half of the 2 s duration, so every channel is midway, alpha
    // included: (1 + 0.5) / 2 = 0.75.
    EXPECT_EQ(image->Color(), Rgba(0.5f, 0, 0.5f, 0.75f));
    rt.Run(4, 0.25f);
    EXPECT_EQ(image->Color(), blue);
    image->SetColor(Colors::White);
    rt.Run(4, 0.25f);
    EXPECT_EQ(image->Color(), Colors::White) << "complete: no longer touches the image";

    image->GetSceneObject()->SetActive(false);
    image->GetSceneObject()->SetActive(true);
    EXPECT_EQ(image->Color(), red) << "re-enabling starts again";
    rt.Step(0.5f);
    // 0.5 s of 2 s is a quarter of the way: red falls to 0.75, blue rises to 0.25, and alpha loses
    // a quarter of 0.5, giving 0.875.
    EXPECT_EQ(image->Color(), Rgba(0.75f, 0, 0.25f, 0.875f));
}

TEST_F(Fades, FadeOutCanvasWithTheDefaultsHoldsOneSecondThenFadesAndHidesItsObject) {
    Panel<FadeOutCanvas>([](FadeOutCanvas&) {});
    EXPECT_EQ(group->Alpha(), 1.0f);
    // The frame in which the delay runs out already fades by its whole step.
    EXPECT_EQ(Run(3, 0.25f), (Alphas{1, 1, 1}));
    EXPECT_EQ(Run(3, 0.25f), (Alphas{0.75f, 0.5f, 0.25f}));
    EXPECT_TRUE(PanelShown());
    // The braces make a list holding the single alpha 0, not an empty one. The same frame that
    // reaches 0 hides the panel.
    EXPECT_EQ(Run(1, 0.25f), Alphas{0});
    EXPECT_FALSE(PanelShown());
}

TEST_F(Fades, FadeCanvasHidesItsObjectAtTheEndWhateverTheAlphasAndRestartsOnEnabling) {
    auto* fade = Panel<FadeCanvas>([](FadeCanvas& f) {
        f.delay = 0.5f;
        f.duration = 1.0f;
        f.startAlpha = 0.2f;
        f.endAlpha = 0.8f;
    });
    EXPECT_FLOAT_EQ(group->Alpha(), 0.2f);
    const Alphas alphas = Run(5, 0.25f);
    EXPECT_FLOAT_EQ(alphas[0], 0.2f);
    // The second frame completes the 0.5 s delay and fades by a quarter of the 0.6 range: 0.2 +
    // 0.15 = 0.35. Three more frames reach 0.8.
    EXPECT_FLOAT_EQ(alphas[1], 0.35f);
    EXPECT_FLOAT_EQ(alphas[4], 0.8f);
    EXPECT_FALSE(PanelShown()) << "hidden at the end although 0.8 is visible";

    group->GetSceneObject()->SetActive(true);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.2f);
    rt.Run(3, 0.25f);
    // The fade is already under way here, so both the alpha and the delay must start over: the
    // first frame waits again and the second gives 0.35.
    fade->OnEnable(); // scene data restarting it by hand
    EXPECT_FLOAT_EQ(group->Alpha(), 0.2f);
    EXPECT_FLOAT_EQ(Run(2, 0.25f)[1], 0.35f);
}

TEST_F(Fades, FadeInCanvasCallsBackOnceAndRemovesItself) {
    int calls = 0;
    auto* fade = Panel<FadeInCanvas>([](FadeInCanvas&) {});
    fade->Init(0.5f, [&] { ++calls; });
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_EQ(Run(2, 0.25f), (Alphas{0.5f, 1.0f}));
    EXPECT_EQ(calls, 0) << "done only once the time is strictly over";
    // Elapsed time now exceeds 0.5 s, so this third frame makes the call and removes the
    // component. The frames after it show that neither happens again.
    rt.Step(0.25f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(group->GetSceneObject()->GetComponent<FadeInCanvas>(), nullptr);
    rt.Run(4, 0.25f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(group->Alpha(), 1.0f);
}

TEST_F(Fades, FadeInCanvasWithoutInitFadesOverOneSecondFromItsFirstFrameAndWaitsWhilePaused) {
    Panel<FadeInCanvas>([](FadeInCanvas&) {});
    group->SetAlpha(0.9f);
    EXPECT_EQ(Run(1, 0.25f), Alphas{0.25f}) << "the first frame sets the alpha whatever it was";
    rt.SetTimeScale(0.0f);
    EXPECT_EQ(Run(3, 0.25f), (Alphas{0.25f, 0.25f, 0.25f}));
    rt.SetTimeScale(1.0f);
    // The fade resumes from the 0.25 s it had before the pause. The third frame reaches 1 s
    // exactly, and the fourth passes it, which is when the component goes.
    EXPECT_EQ(Run(4, 0.25f), (Alphas{0.5f, 0.75f, 1.0f, 1.0f}));
    EXPECT_EQ(group->GetSceneObject()->GetComponent<FadeInCanvas>(), nullptr);
}

TEST_F(Fades, AFadeInCallbackMayDestroyTheFadingObject) {
    auto* fade = Panel<FadeInCanvas>([](FadeInCanvas&) {});
    // A handle turns empty once its object is destroyed, whereas the raw group pointer would
    // dangle.
    Handle<SceneObject> panel = group->GetSceneObject();
    // The callback destroys the very object whose component is making the call, so the component
    // must not depend on that object afterwards.
    fade->Init(0.25f, [&] { rt.Destroy(panel.Get()); });
    rt.Run(2, 0.25f);
    EXPECT_FALSE(panel);
    // One more frame checks that the runtime carries on after the removal.
    rt.Step(0.25f);
}
