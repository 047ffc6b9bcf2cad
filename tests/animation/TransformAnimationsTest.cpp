/*
 * Checks a component that plays a list of position, rotation and scale steps one after another.
 * Starting a step applies its `from` in a frame of its own, and the following frames interpolate
 * towards `to`. After the last step it either begins again or disables itself, depending on
 * `loop`. ResetTrigger goes back to step 0 at once but leaves the enabled state to the caller.
 */
#include "animation/TransformAnimations.h"

#include "VecMatchers.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Tolvane;

namespace {
TransformAnimation MakeStep(AnimationType type, Vec3 from, Vec3 to, float duration) {
    TransformAnimation step;
    step.animationType = type;
    step.from = from;
    step.to = to;
    step.duration = duration;
    return step;
}

struct AnimationsFixture : ::testing::Test {
    Runtime rt;
    // Members are initialised in the order they are declared, so `rt` must stay before `obj` and
    // `obj` before `anim`.
    SceneObject* obj = rt.CreateObject("item");
    TransformAnimations* anim = obj->AddComponent<TransformAnimations>();

    // Two position steps of 0.5 s; the second starts away from where the first ends.
    void TwoMoves(bool loop) {
        anim->loop = loop;
        anim->animations = {MakeStep(AnimationType::POSITION, {0, 0, 0}, {1, 0, 0}, 0.5f),
                            MakeStep(AnimationType::POSITION, {5, 5, 0}, {5, 7, 0}, 0.5f)};
    }
    Vec3 Pos() const { return obj->GetTransform().LocalPosition(); }
};
} // namespace

TEST(TransformAnimation, ConstructionDefaults) {
    TransformAnimation step;
    EXPECT_EQ(step.duration, 1.0f);
    EXPECT_EQ(step.animationType, AnimationType::POSITION);
    EXPECT_TRUE(TransformAnimations().loop);
}

TEST_F(AnimationsFixture, StepsRunOneAfterAnotherEachStartingTheFrameAfterThePreviousEnds) {
    TwoMoves(false);
    // A position far from both steps proves that the first frame really writes `from`.
    obj->GetTransform().SetLocalPosition({9, 9, 9});
    const Vec3 expected[] = {{0, 0, 0}, {0.5f, 0, 0}, {1, 0, 0}, // step 0: start, then two updates
                             {5, 5, 0}, {5, 6, 0},    {5, 7, 0}, // step 1: its `from` applied at once
                             {5, 7, 0}};
    for (std::size_t frame = 0; frame < std::size(expected); ++frame) {
        rt.Step(0.25f);
        // Each 0.5 s step takes three frames of 0.25 s: one to start it, one to halfway, one to
        // the end.
        EXPECT_TRUE(Near(Pos(), expected[frame])) << "frame " << frame + 1;
    }
    EXPECT_FALSE(anim->Enabled()); // disabled after the last step
}

TEST_F(AnimationsFixture, LoopRepeatsTheStepsForever) {
    TwoMoves(true);
    // A round is 1 + 4 + 1 = 6 frames, three for each step. Frame 5 is therefore halfway through
    // the second step, at (5, 6, 0).
    for (int round = 0; round < 3; ++round) {
        rt.Step(0.25f);
        EXPECT_TRUE(Near(Pos(), {0, 0, 0})) << "round " << round;
        rt.Run(4, 0.25f);
        EXPECT_TRUE(Near(Pos(), {5, 6, 0}));
        rt.Step(0.25f);
        EXPECT_TRUE(Near(Pos(), {5, 7, 0}));
        EXPECT_TRUE(anim->Enabled());
    }
}

TEST_F(AnimationsFixture, RotationInterpolatesEachEulerAngleSoItTurnsForwardsTo350) {
    anim->animations = {MakeStep(AnimationType::ROTATION, {0, 0, 0}, {0, 0, 350}, 1.0f)};
    anim->loop = false;
    rt.Step(0.25f); // start
    rt.Step(0.25f);
    // A quarter of 350 is 87.5. Interpolating the rotation along the shortest way would turn
    // backwards by 10 degrees in all and never pass through this angle.
    EXPECT_NEAR(obj->GetTransform().LocalEulerAngles().z, 87.5f, 1e-3f);
    rt.Step(0.25f);
    EXPECT_NEAR(obj->GetTransform().LocalEulerAngles().z, 175.0f, 1e-3f);
    rt.Run(2, 0.25f);
    EXPECT_NEAR(obj->GetTransform().LocalEulerAngles().z, 350.0f, 1e-3f);
    EXPECT_FALSE(anim->Enabled());
}

TEST_F(AnimationsFixture, ScaleStepDrivesTheLocalScale) {
    anim->animations = {MakeStep(AnimationType::SCALE, {1, 1, 1}, {3, 2, 1}, 0.5f)};
    rt.Run(2, 0.25f);
    // The first frame only starts the step, so after two frames it is halfway: 1 to 3 gives 2, and
    // 1 to 2 gives 1.5.
    EXPECT_TRUE(Near(obj->GetTransform().LocalScale(), {2, 1.5f, 1}));
}

TEST_F(AnimationsFixture, ResetTriggerActivatesAndStartsStepZeroButLeavesTheComponentDisabled) {
    TwoMoves(false);
    rt.Run(6, 0.25f);
    ASSERT_FALSE(anim->Enabled());
    obj->SetActive(false);

    anim->ResetTrigger();
    EXPECT_TRUE(obj->ActiveSelf());
    // The `from` of step 0 is in place before any frame has been played.
    EXPECT_TRUE(Near(Pos(), {0, 0, 0}));
    EXPECT_FALSE(anim->Enabled());
    rt.Step(0.25f);
    // A disabled component gets no updates, so the started step waits at its beginning.
    EXPECT_TRUE(Near(Pos(), {0, 0, 0}));

    anim->SetEnabled(true);
    rt.Step(0.25f); // step 0 is already running: this frame advances it
    EXPECT_TRUE(Near(Pos(), {0.5f, 0, 0}));
}

TEST_F(AnimationsFixture, EnablingAFinishedAnimationAgainWithoutResetLeavesItFinished) {
    TwoMoves(false);
    rt.Run(6, 0.25f);
    obj->GetTransform().SetLocalPosition({3, 3, 3});
    anim->SetEnabled(true);
    rt.Step(0.25f);
    // A finished run stays finished: the frame writes no position and the component disables
    // itself again.
    EXPECT_TRUE(Near(Pos(), {3, 3, 3}));
    EXPECT_FALSE(anim->Enabled());
}

TEST_F(AnimationsFixture, SetFromToCurrentCopiesEachStepsProperty) {
    anim->animations = {MakeStep(AnimationType::POSITION, {}, {1, 1, 1}, 1),
                        MakeStep(AnimationType::ROTATION, {}, {1, 1, 1}, 1),
                        MakeStep(AnimationType::SCALE, {}, {1, 1, 1}, 1)};
    Transform& t = obj->GetTransform();
    t.SetLocalPosition({2, 3, 4});
    t.SetLocalEulerAngles({0, 0, -90}); // read back as 270
    t.SetLocalScale({2, 2, 2});
    anim->SetFromToCurrent();
    const Vec3 expected[] = {{2, 3, 4}, {0, 0, 270}, {2, 2, 2}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(Near(anim->animations[i].from, expected[i], 1e-3f)) << i;
        // `to` is overwritten as well, so the step holds still until one end is edited.
        EXPECT_TRUE(Near(anim->animations[i].to, expected[i], 1e-3f)) << i;
    }
}

TEST_F(AnimationsFixture, NoStepsDoesNothing) {
    obj->GetTransform().SetLocalPosition({1, 2, 3});
    rt.Run(3, 0.25f);
    // With an empty list there is no step 0 to start, and the reset must cope with that.
    anim->ResetTrigger();
    rt.Run(3, 0.25f);
    EXPECT_TRUE(Near(Pos(), {1, 2, 3}));
}
