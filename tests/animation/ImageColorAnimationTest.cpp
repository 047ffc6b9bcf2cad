/*
 * Checks a component that fades an image's colour back and forth between two colours and then
 * removes itself. The fixture steps the scene and records the image's colour after each step, so a
 * test can compare a whole run. Init supplies duration, colours and loop count, and also settles
 * the colour left behind at the end.
 */
#include "animation/ImageColorAnimation.h"

#include "tests/engine/ui/UIScene.h"

#include <vector>

using namespace Engine;
using Tolvane::UI::ImageColorAnimation;
using Colours = std::vector<Rgba>;

namespace {

class Blink : public TestSupport::UIScene {
protected:
    Blink() { image = AddImage("Bar", {0, 0}, {400, 40}); }
    ImageColorAnimation* Add() { return image->GetSceneObject()->AddComponent<ImageColorAnimation>(); }
    // Looks the component up afresh, so a test can see that it has removed itself without going
    // through an old pointer.
    ImageColorAnimation* Running() const {
        return image->GetSceneObject()->GetComponent<ImageColorAnimation>();
    }
    Colours Run(int n, float dt) {
        Colours out;
        for (int i = 0; i < n; ++i) {
            rt.Step(dt);
            out.push_back(image->Color());
        }
        return out;
    }

    const Rgba red{1, 0, 0, 1};
    const Rgba white{1, 1, 1, 1};
    // Halfway from red to white. The values are exact in binary, so colours can be compared with
    // EXPECT_EQ.
    const Rgba pink{1, 0.5f, 0.5f, 1};
    UI::Image* image = nullptr;
};

} // namespace

TEST_F(Blink, TwoLoopsRunThereBackAndThereAgainThenRemoveThemselvesAtTo) {
    ImageColorAnimation* ani = Add();
    EXPECT_EQ(ani->Init(1.0f, red, white, 2), ani) << "Init hands back the component";
    // Each leg: halfway, at the end (not yet over), then just past the end, where the next starts.
    const Colours colours = Run(9, 0.5f);
    // A loop count of 2 gives three legs. Each takes three 0.5 s steps for its 1 s duration,
    // because a leg is over only once the time has gone past the end.
    EXPECT_EQ(colours, (Colours{pink, white, white, pink, red, red, pink, white, white}));
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(image->Color(), white);
}

TEST_F(Blink, DestroyedByItsOwnerMidLegItLeavesTheImageAtTheToOfInit) {
    ImageColorAnimation* ani = Add()->Init(0.5f, red, white, 9999);
    rt.Run(3, 0.25f); // on its way back, white -> red
    EXPECT_EQ(ani->current_loop, 1);
    rt.Step(0.25f);
    EXPECT_EQ(image->Color(), pink);
    rt.Destroy(ani);
    // The leg under way was heading for red, yet the image gets Init's `to`, and without another
    // step.
    EXPECT_EQ(image->Color(), white);
}

TEST_F(Blink, WithoutInitItEndsAtTransparentBlack) {
    ImageColorAnimation* ani = Add();
    ani->from = red;
    ani->to = white;
    rt.Run(3, 0.5f);
    EXPECT_EQ(Running(), nullptr);
    // Writing the public `to` does not set the final colour. That one comes only through Init.
    EXPECT_EQ(image->Color(), Colors::Clear);
}
