/*
 * Checks that an object with FollowImageFill is moved each frame to the x position where the bar's
 * fill ends, while its y and z stay as they were.
 */
#include "view/FollowImageFill.h"

#include "tests/engine/ui/UIScene.h"

using namespace Engine;

namespace {

using FollowFill = TestSupport::UIScene;

TEST_F(FollowFill, TheObjectRidesAtTheFilledEndOfTheBar) {
    UI::Image* bar = AddImage("bar", {0.0f, 0.0f}, {400.0f, 40.0f});
    SceneObject* knob = Element("knob", {0.0f, 5.0f}, {20.0f, 20.0f}, bar->GetSceneObject());
    rt.Step(kDt);
    // Read after a first step and before the component is added, so it is the untouched position
    // that y and z are compared with.
    const Vec3 start = knob->GetTransform().LocalPosition();
    auto* follow = knob->AddComponent<Tolvane::FollowImageFill>();
    follow->image = bar;
    follow->rect = &UI::RectTransform::Of(*bar->GetSceneObject());

    // On a bar 400 wide, a fill of 0.25 puts the knob at x = 100; the ends 0 and 1 give 0 and 400.
    for (float fill : {0.0f, 0.25f, 1.0f}) {
        bar->SetFillAmount(fill);
        rt.Step(kDt);
        const Vec3 p = knob->GetTransform().LocalPosition();
        EXPECT_FLOAT_EQ(p.x, 400.0f * fill);
        EXPECT_FLOAT_EQ(p.y, start.y) << "y and z are kept";
        EXPECT_FLOAT_EQ(p.z, start.z);
    }
}

} // namespace
