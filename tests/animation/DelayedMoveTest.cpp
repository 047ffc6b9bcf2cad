/*
 * Moves objects towards a fixed point or another object's world position and checks each frame's
 * result. Both components advance by speed units per frame once their delay is over, independent
 * of the frame time, and the shared step function works out the direction.
 */
#include "animation/DelayedMoveTo.h"
#include "animation/DelayedMoveToTransform.h"

#include "VecMatchers.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Tolvane;

TEST(DelayedMoveTo, StepsSpeedPerFrameAndJumpsAcrossTheGoalWithoutStopping) {
    Runtime rt;
    SceneObject* obj = rt.CreateObject("particle");
    auto* move = obj->AddComponent<DelayedMoveTo>();
    move->moveTo = {0.2f, 0, 0};
    move->speed = 0.5f;
    const float xs[] = {0.5f, 0.0f, 0.5f, 0.0f}; // 0.3 beyond, 0.2 short, ...
    for (float x : xs) {
        rt.Step(1.0f / 60.0f);
        EXPECT_TRUE(Near(obj->GetTransform().Position(), {x, 0, 0}));
    }
}

TEST(DelayedMoveTo, WaitsForItsDelayAgainEveryTimeItIsEnabled) {
    Runtime rt;
    SceneObject* obj = rt.CreateObject("particle");
    auto* move = obj->AddComponent<DelayedMoveTo>();
    move->moveTo = {10, 0, 0};
    move->speed = 1.0f;
    move->delay = 0.5f;
    // Two frames of 0.25 s use up the 0.5 s delay, and the frame that completes it already moves.
    rt.Step(0.25f);
    EXPECT_EQ(obj->GetTransform().Position(), Vec3(0, 0, 0));
    rt.Step(0.25f);
    EXPECT_EQ(obj->GetTransform().Position(), Vec3(1, 0, 0));
    // Disabling and enabling resets the elapsed delay but keeps the position, so the object waits
    // at 1 before stepping to 2.
    move->SetEnabled(false);
    move->SetEnabled(true);
    rt.Step(0.25f);
    EXPECT_EQ(obj->GetTransform().Position(), Vec3(1, 0, 0));
    rt.Step(0.25f);
    EXPECT_EQ(obj->GetTransform().Position(), Vec3(2, 0, 0));
}

TEST(DelayedMoveTo, StepTowardsTreatsATinyDistanceAsNoDirection) {
    EXPECT_EQ(DelayedMove::StepTowards({1, 1, 0}, {1, 1, 0}, 0.5f), Vec3(1, 1, 0));
    // A gap of about 5e-6 is too short to give a direction; normalising it would throw the object
    // a full 0.5 past the goal.
    EXPECT_EQ(DelayedMove::StepTowards({1, 1, 0}, {1 + 5e-6f, 1, 0}, 0.5f), Vec3(1, 1, 0));
    // The distance is 5, so a step of 1 covers a fifth of it: (0.6, 0.8).
    EXPECT_TRUE(Near(DelayedMove::StepTowards({0, 0, 0}, {3, 4, 0}, 1.0f), {0.6f, 0.8f, 0}));
}

TEST(DelayedMoveToTransform, ChasesTheTargetsWorldPositionReadEveryFrame) {
    Runtime rt;
    SceneObject* label = rt.CreateObject("score label");
    SceneObject* holder = rt.CreateObject("holder");
    holder->GetTransform().SetPosition({10, 0, 0});
    SceneObject* obj = rt.CreateObject("particle", holder); // a child: the move is in world space
    auto* move = obj->AddComponent<DelayedMoveToTransform>();
    move->target = label;
    move->speed = 1.0f;
    label->GetTransform().SetPosition({10, 5, 0});
    rt.Step(0.25f);
    EXPECT_TRUE(Near(obj->GetTransform().Position(), {10, 1, 0}));
    // The target moves between frames. From (10, 1) the way to (15, 1) is now along x, which shows
    // that the position is not remembered from the first frame.
    label->GetTransform().SetPosition({15, 1, 0});
    rt.Step(0.25f);
    EXPECT_TRUE(Near(obj->GetTransform().Position(), {11, 1, 0}));

    rt.Destroy(label); // no target: it stands still
    rt.Run(3, 0.25f);
    EXPECT_TRUE(Near(obj->GetTransform().Position(), {11, 1, 0}));
}
