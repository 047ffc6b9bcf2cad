/*
 * Checks the conversion between pixels and world units for an orthographic camera, and which
 * camera counts as the main one. The fixture places each camera so that the screen's bottom left
 * corner falls on world (0, 0), which lets expected points be read straight off the visible size.
 * Placement uses the aspect at the time of the call, so a test that needs another screen size sets
 * it before making the camera.
 */
#include "engine/render/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// A camera fitted the way the board fits it: size `ortho`, looking at (w/2, ortho) from z = -1.
class CameraFit : public ::testing::Test {
protected:
    // The screen size is shared by the whole program, so it is put back for the tests that follow.
    void TearDown() override { Screen::SetSize(540, 960); }
    Camera* MakeCamera(float ortho) {
        SceneObject* o = rt.CreateObject("cam");
        o->SetTag("MainCamera");
        auto* cam = o->AddComponent<Camera>();
        cam->SetOrthographicSize(ortho);
        // At 540 x 960 and size 8 this gives 2 * 8 * 0.5625 = 9 units, so the camera stands at x =
        // 4.5.
        const float width = 2.0f * ortho * cam->Aspect();
        o->GetTransform().SetPosition({width * 0.5f, ortho, -1.0f});
        return cam;
    }
    Runtime rt;
};

// Compares x and y only; the z written in the expected points has no effect.
void ExpectVec(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

} // namespace

TEST_F(CameraFit, PortraitNineByNineCoversNineBySixteen) {
    Screen::SetSize(540, 960);
    Camera* cam = MakeCamera(8.0f);
    EXPECT_FLOAT_EQ(cam->Aspect(), 9.0f / 16.0f);
    ExpectVec(cam->GetTransform().Position(), {4.5f, 8.0f, -1.0f});
    ExpectVec(cam->ScreenToWorldPoint({0, 0, 1}), {0, 0, 0});
    ExpectVec(cam->ScreenToWorldPoint({540, 960, 1}), {9, 16, 0});
    ExpectVec(cam->ScreenToWorldPoint({270, 480, 1}), {4.5f, 8, 0});
    ExpectVec(cam->WorldToScreenPoint({9, 16, 0}), {540, 960, 0});
    // 16 units of height over 960 pixels.
    EXPECT_FLOAT_EQ(cam->UnitsPerPixel(), 1.0f / 60.0f);
}

TEST_F(CameraFit, LandscapeShowsSixteenUnitsAcross) {
    Screen::SetSize(1920, 1080);
    Camera* cam = MakeCamera(4.5f);
    EXPECT_NEAR(2.0f * cam->OrthographicSize() * cam->Aspect(), 16.0f, 1e-4f);
    ExpectVec(cam->ScreenToWorldPoint({0, 0, 1}), {0, 0, 0});
    ExpectVec(cam->ScreenToWorldPoint({1920, 1080, 1}), {16, 9, 0});
    ExpectVec(cam->WorldToScreenPoint({8, 4.5f, 0}), {960, 540, 0});
}

TEST_F(CameraFit, ScreenDepthMovesAlongTheViewAxis) {
    Camera* cam = MakeCamera(8.0f);
    EXPECT_NEAR(cam->ScreenToWorldPoint({0, 0, 1}).z, 0.0f, 1e-5f);
    // The depth counts from the camera at z = -1, so a depth of 3 lands on z = 2.
    EXPECT_NEAR(cam->ScreenToWorldPoint({0, 0, 3}).z, 2.0f, 1e-5f);
}

TEST_F(CameraFit, MainIsTheFirstActiveEnabledTaggedCamera) {
    auto* untagged = rt.CreateObject("plain")->AddComponent<Camera>();
    Camera* inactive = MakeCamera(1.0f);
    inactive->GetSceneObject()->SetActive(false);
    Camera* disabled = MakeCamera(2.0f);
    disabled->SetEnabled(false);
    Camera* main = MakeCamera(3.0f);
    EXPECT_EQ(Camera::Main(), main);
    main->GetSceneObject()->SetActive(false);
    // The untagged camera is active and enabled, yet it does not serve as a fallback.
    EXPECT_EQ(Camera::Main(), nullptr);
    inactive->GetSceneObject()->SetActive(true);
    EXPECT_EQ(Camera::Main(), inactive);
    (void)untagged;
}
