/*
 * Steps a scene object by fixed frame times and checks where its AnimateTransform component puts
 * it between from and to. The component advances with scaled time, disables itself on arrival, and
 * has to be enabled again after ResetTrigger before it moves.
 */
#include "animation/AnimateTransform.h"

#include "VecMatchers.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Tolvane;

namespace {
// Members initialise in declaration order: the runtime, then the object, then its component.
struct AnimateFixture : ::testing::Test {
    Runtime rt;
    SceneObject* obj = rt.CreateObject("panel");
    AnimateTransform* anim = obj->AddComponent<AnimateTransform>();

    void SetUp() override {
        anim->from = {0, 0, 0};
        anim->to = {2, 0, 0};
        anim->duration = 1.0f;
    }
    Vec3 Pos() const { return obj->GetTransform().LocalPosition(); }
};
} // namespace

TEST_F(AnimateFixture, MovesLinearlyThenLandsExactlyOnToAndDisablesItself) {
    // A quarter of the 1 s duration covers a quarter of the 2 units, so x grows by 0.5 a frame.
    const float xs[] = {0.5f, 1.0f, 1.5f};
    for (float x : xs) {
        rt.Step(0.25f);
        EXPECT_TRUE(Near(Pos(), {x, 0, 0}));
        EXPECT_TRUE(anim->Enabled());
    }
    rt.Step(0.3f); // overshooting time clamps
    EXPECT_EQ(Pos(), Vec3(2, 0, 0));
    EXPECT_FALSE(anim->Enabled());
}

TEST_F(AnimateFixture, ResetTriggerRestartsFromFromWithTheComponentLeftDisabled) {
    rt.Run(4, 0.25f);
    ASSERT_FALSE(anim->Enabled());
    obj->SetActive(false);
    anim->ResetTrigger();
    EXPECT_TRUE(obj->ActiveSelf());
    EXPECT_EQ(Pos(), Vec3(0, 0, 0));
    EXPECT_FALSE(anim->Enabled());
    anim->SetEnabled(true);
    rt.Step(0.25f);
    EXPECT_TRUE(Near(Pos(), {0.5f, 0, 0}));
}

TEST_F(AnimateFixture, ZeroDurationJumpsToTheEndOnTheFirstFrame) {
    anim->duration = 0.0f;
    // With no time passing and no duration, progress cannot come from dividing one by the other;
    // the end must still be reached.
    rt.SetTimeScale(0.0f);
    rt.Step(0.25f);
    EXPECT_EQ(Pos(), Vec3(2, 0, 0));
    EXPECT_FALSE(anim->Enabled());
}

TEST_F(AnimateFixture, SetFromToCurrentHoldsTheCurrentPosition) {
    obj->GetTransform().SetLocalPosition({4, 5, 6});
    anim->SetFromToCurrent();
    EXPECT_EQ(anim->from, Vec3(4, 5, 6));
    EXPECT_EQ(anim->to, Vec3(4, 5, 6));
}
