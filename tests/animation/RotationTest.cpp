/*
 * Checks two components that turn with scaled time. RotateAround moves an object along a circle
 * around the world origin, from an angle in radians that grows by speed times step time. Rotator
 * turns the object itself by `axis` degrees per second, in world space. Both are also tried under
 * a parent, to show that its placement does not affect the result.
 */
#include "animation/RotateAround.h"
#include "animation/Rotator.h"

#include "VecMatchers.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace Engine;
using namespace Tolvane;

constexpr float kPi = std::numbers::pi_v<float>;

TEST(RotateAround, PointOnCircle) {
    // The angle counts from the x axis towards the y axis, so a quarter turn with radius 2 gives
    // (0, 2, 0).
    EXPECT_TRUE(Near(RotateAround::PointOnCircle(0.0f, 2.0f), {2, 0, 0}));
    EXPECT_TRUE(Near(RotateAround::PointOnCircle(kPi / 2, 2.0f), {0, 2, 0}));
    EXPECT_TRUE(Near(RotateAround::PointOnCircle(kPi, 3.0f), {-3, 0, 0}));
}

TEST(RotateAround, PlacesItselfOnTheCircleOnItsFirstFrameAndCirclesEveryTwoSecondsAtSpeedPi) {
    Runtime rt;
    SceneObject* holder = rt.CreateObject("holder");
    holder->GetTransform().SetPosition({4, 4, 0});
    SceneObject* obj = rt.CreateObject("moon", holder);
    auto* orbit = obj->AddComponent<RotateAround>();
    orbit->distance = 2.0f;
    orbit->speed = kPi;
    orbit->currentAngle = kPi / 2;

    rt.SetTimeScale(0.0f);
    rt.Step(0.25f); // the first frame puts it on the circle around the world origin
    // The holder stands at (4, 4, 0), but the result is a world position and does not include it.
    EXPECT_TRUE(Near(obj->GetTransform().Position(), {0, 2, 0}));
    rt.SetTimeScale(1.0f);
    rt.Step(0.25f);
    EXPECT_TRUE(Near(obj->GetTransform().Position(), RotateAround::PointOnCircle(kPi * 0.75f, 2.0f)));
    rt.Run(3, 0.25f);
    // Four steps in all add pi to the starting pi / 2, which is the opposite side of the circle.
    EXPECT_TRUE(Near(obj->GetTransform().Position(), {0, -2, 0}));
    rt.Run(4, 0.25f);
    EXPECT_TRUE(Near(obj->GetTransform().Position(), {0, 2, 0}));
    // The angle keeps growing and is not brought back below a full turn.
    EXPECT_NEAR(orbit->currentAngle, kPi / 2 + 2 * kPi, 1e-4f);
}

TEST(Rotator, TurnsAxisDegreesPerSecondAboutTheVerticalAxis) {
    Runtime rt;
    SceneObject* obj = rt.CreateObject("preview");
    obj->AddComponent<Rotator>()->axis = {0, 10, 0};
    rt.Run(4, 0.25f);
    EXPECT_TRUE(Near(obj->GetTransform().EulerAngles(), {0, 10, 0}, 1e-3f));
    rt.Run(36, 0.25f);
    EXPECT_TRUE(Near(obj->GetTransform().EulerAngles(), {0, 100, 0}, 1e-3f));
}

TEST(Rotator, TurnsInWorldSpaceUnderARotatedParent) {
    Runtime rt;
    SceneObject* holder = rt.CreateObject("holder");
    holder->GetTransform().SetEulerAngles({0, 0, 30});
    SceneObject* obj = rt.CreateObject("preview", holder);
    obj->AddComponent<Rotator>()->axis = {0, 0, 20};
    rt.Run(2, 0.25f);
    // Half a second adds 10 degrees to the parent's 30. Both turn about z, so the angles simply
    // add up.
    EXPECT_NEAR(obj->GetTransform().EulerAngles().z, 40.0f, 1e-3f);
    EXPECT_NEAR(obj->GetTransform().LocalEulerAngles().z, 10.0f, 1e-3f);
}
