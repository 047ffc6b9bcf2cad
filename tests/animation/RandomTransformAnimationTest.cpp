/*
 * Checks an animation that moves an object from a fixed point to an end point drawn at random from
 * a list. ResetTrigger draws the end point and places the object at `from`; the frames after that
 * use up the delay, then move the object. When the move is complete the component disables itself,
 * so playing it again takes both a reset and enabling.
 */
#include "animation/RandomTransformAnimation.h"

#include "VecMatchers.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

using namespace Engine;
using namespace Tolvane;

namespace {
struct RandomFixture : ::testing::Test {
    Runtime rt;
    SceneObject* obj = rt.CreateObject("coin");
    RandomTransformAnimation* anim = obj->AddComponent<RandomTransformAnimation>();

    void SetUp() override {
        // A fixed seed makes the draws the same on every run.
        Random::InitState(7);
        anim->from = {0, 0, 0};
        anim->to = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        anim->duration = 1.0f;
    }
    Vec3 Pos() const { return obj->GetTransform().LocalPosition(); }
};
} // namespace

TEST_F(RandomFixture, StartsMovingTheFrameAfterTheDelayHasBeenUsedUp) {
    anim->delay = 1.0f;
    obj->GetTransform().SetLocalPosition({5, 5, 5});
    anim->ResetTrigger();
    EXPECT_EQ(Pos(), Vec3(0, 0, 0));
    for (int i = 0; i < 4; ++i) { // four frames of 0.25 s use up the delay
        rt.Step(0.25f);
        EXPECT_EQ(Pos(), Vec3(0, 0, 0)) << "frame " << i + 1;
    }
    rt.Step(0.25f);
    // The drawn end point is not known here. Since `from` is the origin, four times the position
    // after a quarter of the move gives it.
    const Vec3 end = Pos() * 4.0f; // a quarter of the way
    EXPECT_TRUE(Near(end, {1, 0, 0}) || Near(end, {0, 1, 0}) || Near(end, {0, 0, 1}));
    rt.Run(3, 0.25f);
    EXPECT_TRUE(Near(Pos(), end));
    EXPECT_FALSE(anim->Enabled());
}

TEST_F(RandomFixture, EachResetDrawsOneOfTheEndPointsUniformly) {
    anim->duration = 0.25f;
    std::set<std::tuple<float, float, float>> seen;
    for (int i = 0; i < 60; ++i) {
        anim->ResetTrigger();
        // The previous round ended by disabling the component, and the reset alone does not enable
        // it.
        anim->SetEnabled(true);
        rt.Step(0.25f);
        const Vec3 p = Pos();
        seen.insert({p.x, p.y, p.z});
    }
    // One step covers the whole 0.25 s, so each position is exactly an end point and the floats
    // can be compared as they are.
    EXPECT_EQ(seen, (std::set<std::tuple<float, float, float>>{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}));
}

TEST_F(RandomFixture, SetFromToCurrentMakesThreeCopiesOfThePosition) {
    obj->GetTransform().SetLocalPosition({2, 3, 4});
    anim->to = {{9, 9, 9}};
    anim->SetFromToCurrent();
    EXPECT_EQ(anim->from, Vec3(2, 3, 4));
    // The list is replaced, not filled in: one old entry becomes three.
    EXPECT_EQ(anim->to, (std::vector<Vec3>(3, Vec3(2, 3, 4))));
}

TEST_F(RandomFixture, NoEndPointsStaysAtFrom) {
    anim->to.clear();
    anim->from = {1, 1, 0};
    anim->ResetTrigger();
    rt.Run(5, 0.25f);
    EXPECT_EQ(Pos(), Vec3(1, 1, 0));
}
