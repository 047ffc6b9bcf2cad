// The follow camera and the targeting control, driven with exact steps and scripted pointer input.

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "widgets/PlayerCamera.h"
#include "widgets/TargetingController.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <vector>

using namespace Engine;
using Tolvane::PlayerCamera;
using Tolvane::TargetActivatedEvent;
using Tolvane::TargetingController;

namespace {

// Five of these steps add up to the launch delay of 0.5 s set in the fixture.
constexpr float kStep = 0.1f;
// The camera stands at z = -6, which puts the plane 10 units in front of it.
constexpr float kPlaneZ = 4.0f;

struct Targeting : ::testing::Test {
    Runtime rt;
    // Needs rt in its constructor, so it must be declared after it; it is then also destroyed
    // before it.
    InputSystem input{rt};
    Camera* camera = nullptr;
    LineRenderer* line = nullptr;
    SceneObject* reticle = nullptr;
    TargetingController* targeting = nullptr;
    TargetActivatedEvent activated;
    std::vector<Vec3> announced;

    Targeting() {
        // The screen size is global and the pointer positions in the tests depend on it: (200,
        // 150) is the centre.
        Screen::SetSize(400, 300);
        Runtime::BuildScope scope(rt);
        SceneObject* cam = rt.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
        camera->SetOrthographic(false);
        camera->SetFieldOfView(60.0f);
        cam->GetTransform().SetPosition({0.0f, 0.0f, -6.0f}); // looks along +z
        SceneObject* plane = rt.CreateObject("Plane");
        plane->GetTransform().SetPosition({0.0f, 0.0f, kPlaneZ});
        line = rt.CreateObject("Line")->AddComponent<LineRenderer>();
        // Point 1 is the end that follows the target, which is the one the tests read.
        line->SetPositionCount(2);
        line->SetEnabled(false);
        reticle = rt.CreateObject("Reticle");
        targeting = rt.CreateObject("Targeting")->AddComponent<TargetingController>();
        targeting->mainCamera = camera;
        targeting->lineRenderer = line;
        targeting->targetPlane = plane;
        targeting->targetRedical = reticle;
        targeting->launchDelay = 0.5f;
        targeting->targetActivatedEvent = &activated;
        activated.AddListener([this](Vec3 p) { announced.push_back(p); });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.Step(kStep);
    }
    // Where the pointer at `screen` meets the target plane.
    Vec3 OnPlane(Vec2 screen) const {
        return camera->ScreenToWorldPoint(
            {screen.x, screen.y, kPlaneZ - camera->GetTransform().Position().z});
    }
};

TEST_F(Targeting, BeforeArmingPressesDoNothingAndTheProgressGrowsLinearly) {
    ScriptedInput::PointerDown({200.0f, 150.0f});
    Frames(1);
    // The value is a fraction of the delay, not seconds: 0.1 / 0.5 = 0.2 after one frame and 0.4
    // after two.
    EXPECT_NEAR(targeting->LaunchTimeout(), 0.2f, 1e-5f);
    EXPECT_FALSE(targeting->LaunchReady());
    EXPECT_FALSE(line->Enabled());
    ScriptedInput::PointerUp({200.0f, 150.0f});
    Frames(1);
    EXPECT_NEAR(targeting->LaunchTimeout(), 0.4f, 1e-5f);
    EXPECT_TRUE(announced.empty());

    // A press held from before arming is not a press after it: its release announces nothing.
    ScriptedInput::PointerDown({200.0f, 150.0f});
    Frames(1);
    // Six frames have now run, so the plain fraction would be 0.6 / 0.5 = 1.2. The pointer has
    // been down since the third frame, before arming at the fifth.
    Frames(3);
    EXPECT_TRUE(targeting->LaunchReady());
    EXPECT_FLOAT_EQ(targeting->LaunchTimeout(), 1.0f) << "held at the delay";
    ScriptedInput::PointerUp({200.0f, 150.0f});
    Frames(1);
    EXPECT_TRUE(announced.empty());
    EXPECT_FALSE(line->Enabled());
}

TEST_F(Targeting, APressAndReleaseInOneFrameAfterArmingAnnounceThePointOnThePlane) {
    Frames(5);
    ASSERT_TRUE(targeting->LaunchReady());
    const Vec2 at{300.0f, 200.0f};
    // Queues the press and the release together, so both are handled in the next frame. The
    // release must still count although the line is never seen enabled between frames.
    ScriptedInput::Tap(at);
    Frames(1);
    EXPECT_FALSE(line->Enabled()) << "shown and hidden in the same frame";
    ASSERT_EQ(announced.size(), 1u);
    const Vec3 expected = OnPlane(at);
    EXPECT_NEAR(announced[0].z, kPlaneZ, 1e-4f);
    EXPECT_NEAR(glm::length(announced[0] - expected), 0.0f, 1e-4f);
    EXPECT_GT(announced[0].x, 0.0f) << "right of the centre";
    // The event, the reticle and the end of the line must agree on one point.
    EXPECT_NEAR(glm::length(reticle->GetTransform().Position() - expected), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(line->GetPosition(1) - expected), 0.0f, 1e-4f);
}

TEST_F(Targeting, WhileHeldTheLineFollowsThePointerAndEveryLaterReleaseAnnouncesAgain) {
    Frames(5);
    ScriptedInput::PointerDown({200.0f, 150.0f});
    Frames(1);
    EXPECT_TRUE(line->Enabled());
    ScriptedInput::PointerMove({100.0f, 50.0f});
    Frames(1);
    EXPECT_NEAR(glm::length(line->GetPosition(1) - OnPlane({100.0f, 50.0f})), 0.0f, 1e-4f);
    // Moving while held updates the line but does not invoke the event; that waits for the
    // release.
    EXPECT_TRUE(announced.empty());
    ScriptedInput::PointerUp({100.0f, 50.0f});
    Frames(1);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_FALSE(line->Enabled());

    // Released, the point still follows the pointer with the line hidden.
    ScriptedInput::PointerMove({250.0f, 150.0f});
    Frames(1);
    EXPECT_NEAR(glm::length(targeting->TargetPos() - OnPlane({250.0f, 150.0f})), 0.0f, 1e-4f);
    // There is no new delay after a release: this tap announces at once, without waiting another
    // 0.5 s.
    ScriptedInput::Tap({250.0f, 150.0f});
    Frames(1);
    ASSERT_EQ(announced.size(), 2u);
    EXPECT_NEAR(glm::length(announced[1] - OnPlane({250.0f, 150.0f})), 0.0f, 1e-4f);
}

TEST_F(Targeting, WithoutAnEventOrReticleAReleaseStillHidesTheLine) {
    // Both links are optional. The listener stays attached to the fixture's event, so an empty
    // list shows that the controller did not reach it.
    targeting->targetActivatedEvent = nullptr;
    targeting->targetRedical = nullptr;
    Frames(5);
    ScriptedInput::PointerDown({200.0f, 150.0f});
    Frames(1);
    ASSERT_TRUE(line->Enabled());
    ScriptedInput::PointerUp({200.0f, 150.0f});
    Frames(1);
    EXPECT_FALSE(line->Enabled());
    EXPECT_TRUE(announced.empty());
}

struct FollowCamera : ::testing::Test {
    Runtime rt;
    SceneObject* cam = nullptr;
    PlayerCamera* follow = nullptr;

    FollowCamera() {
        Runtime::BuildScope scope(rt);
        cam = rt.CreateObject("Camera");
        cam->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
        follow = cam->AddComponent<PlayerCamera>();
        // The goal offset from the target is this vector times the distance, raised by the height:
        // (0, 0, -1) x 8 with y + 3 gives (0, 3, -8).
        follow->position = {0.0f, 0.0f, -1.0f};
        follow->distance = 8.0f;
        follow->height = 3.0f;
    }
};

TEST_F(FollowCamera, WithoutATargetTheCameraStaysWhereItIs) {
    const Quat turned = cam->GetTransform().Rotation();
    for (int i = 0; i < 10; ++i)
        rt.Step(kStep);
    EXPECT_EQ(cam->GetTransform().Position(), Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(cam->GetTransform().Rotation(), turned);
    // The eased offset must not build up either while there is no target; otherwise the camera
    // would start from a shifted offset once it gets one.
    EXPECT_EQ(follow->current, Vec3(0.0f));
}

TEST_F(FollowCamera, TheOffsetEasesTowardsItsGoalAndTheCameraLooksAtTheTarget) {
    SceneObject* body = nullptr;
    {
        Runtime::BuildScope scope(rt);
        body = rt.CreateObject("Body");
        body->GetTransform().SetPosition({5.0f, 0.0f, 5.0f});
    }
    follow->target = body;
    rt.Step(kStep);
    // One step closes 2 x 0.1 of the gap to (0, 3, -8).
    EXPECT_NEAR(glm::length(follow->current - Vec3(0.0f, 0.6f, -1.6f)), 0.0f, 1e-4f);
    // The camera position is the target plus the current offset: (5, 0, 5) + (0, 0.6, -1.6) = (5,
    // 0.6, 3.4).
    EXPECT_NEAR(glm::length(cam->GetTransform().Position() - Vec3(5.0f, 0.6f, 3.4f)), 0.0f, 1e-4f);
    // Each step leaves 0.8 of the gap, so after 100 more the rest is far below the tolerance.
    for (int i = 0; i < 100; ++i)
        rt.Step(kStep);
    EXPECT_NEAR(glm::length(follow->current - Vec3(0.0f, 3.0f, -8.0f)), 0.0f, 1e-3f);
    const Vec3 toTarget = glm::normalize(body->GetTransform().Position() - cam->GetTransform().Position());
    // Both vectors have length 1, so a dot product of 1 means that they point the same way.
    EXPECT_NEAR(glm::dot(cam->GetTransform().Forward(), toTarget), 1.0f, 1e-4f);

    // A long frame does not overshoot: the step is held at the whole gap.
    body->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    follow->height = 10.0f;
    // The factor would be 2 x 0.9 = 1.8, taking the height from 3 to 3 + 7 x 1.8 = 15.6. Held at
    // 1, it lands on 10.
    rt.Step(0.9f);
    EXPECT_NEAR(follow->current.y, 10.0f, 1e-4f);
}

} // namespace
