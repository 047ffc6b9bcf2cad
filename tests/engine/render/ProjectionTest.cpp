// Orthographic and perspective projections, a rotated camera, viewport rectangles, view rays.
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Compares z too, because the depth of a screen point is part of what these tests check.
void ExpectNear(const Vec3& a, const Vec3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class Projection : public ::testing::Test {
protected:
    // The expected pixels assume this size, so it is set before each test as well as put back
    // after it.
    void SetUp() override { Screen::SetSize(540, 960); }
    void TearDown() override { Screen::SetSize(540, 960); }
    // Sets both the orthographic size and the field of view whichever projection is used, so a
    // test can switch modes without changing the expected extents. At 90 degrees half the visible
    // height equals the depth, as tan 45 is 1.
    Camera* MakeCamera(bool ortho, Vec3 position, ViewportRect rect = {}) {
        SceneObject* o = rt.CreateObject("cam");
        auto* cam = o->AddComponent<Camera>();
        cam->SetOrthographic(ortho);
        cam->SetOrthographicSize(5.0f);
        cam->SetFieldOfView(90.0f);
        cam->SetRect(rect);
        o->GetTransform().SetPosition(position);
        return cam;
    }
    Runtime rt;
};

} // namespace

// Known points on screen; half the visible height is 5 (ortho) or the depth (90 degrees) and the
// aspect is 9:16, so the screen's corner at depth 10 is (5.625, 10) for the perspective camera.
TEST_F(Projection, KnownPointsLandWhereExpected) {
    // The z of a screen point is the distance from the camera along its view direction, not a
    // value from 0 to 1.
    struct Case {
        const char* name;
        bool ortho;
        Vec3 camera;
        Vec3 lookAt; // (0, 0, 0) looks straight along +z from the camera's x, y
        ViewportRect rect;
        Vec3 world;
        Vec3 screen;
    };
    // In the farther case the depth is 20, so half the view is 11.25 x 20. The point (5.625, 10)
    // lies halfway out, at 270 + 135 = 405 and 480 + 240 = 720. In the viewport cases the centre
    // is that of the rectangle: 270 + 135 = 405 across and 240 + 240 = 480 up.
    const Case cases[] = {
        {"ortho centre", true, {0, 0, -1}, {}, {}, {0, 0, 0}, {270, 480, 1}},
        {"ortho corner", true, {0, 0, -1}, {}, {}, {2.8125f, 5, 3}, {540, 960, 4}},
        {"perspective centre", false, {0, 0, -10}, {}, {}, {0, 0, 0}, {270, 480, 10}},
        {"perspective corner", false, {0, 0, -10}, {}, {}, {5.625f, 10, 0}, {540, 960, 10}},
        {"perspective farther is smaller", false, {0, 0, -10}, {}, {}, {5.625f, 10, 10}, {405, 720, 20}},
        // Looking along -x from x = 10: world +z is to the right.
        {"rotated perspective", false, {10, 0, 0}, {-1, 0, 0}, {}, {0, 0, 5.625f}, {540, 480, 10}},
        {"rotated ortho", true, {10, 0, 0}, {-1, 0, 0}, {}, {0, 5, -2.8125f}, {0, 960, 10}},
        // The right half, middle half of the height: 270 x 480 pixels from (270, 240).
        {"viewport ortho", true, {0, 0, -1}, {}, {0.5f, 0.25f, 0.5f, 0.5f}, {2.8125f, 5, 0}, {540, 720, 1}},
        {"viewport perspective",
         false,
         {0, 0, -10},
         {},
         {0.5f, 0.25f, 0.5f, 0.5f},
         {0, 0, 0},
         {405, 480, 10}},
        // Clipped to the screen: the upper half only.
        {"clipped viewport", true, {0, 0, -1}, {}, {0.0f, 0.5f, 1.0f, 1.0f}, {0, 0, 0}, {270, 720, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera* cam = MakeCamera(c.ortho, c.camera, c.rect);
        if (c.lookAt != Vec3(0.0f))
            cam->GetTransform().LookAt(c.lookAt);
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
        // The same row is run backwards, so the two conversions must be exact inverses, depth
        // included.
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
        rt.DestroyImmediate(cam->GetSceneObject());
    }
}

TEST_F(Projection, ScreenPointsRoundTripThroughTheWorld) {
    // The last point lies outside the screen and must come back unchanged, so neither conversion
    // may clamp.
    const Vec3 screens[] = {{0, 0, 0.5f}, {540, 960, 3}, {100, 700, 25}, {-50, 1200, 7}};
    for (bool ortho : {true, false}) {
        Camera* cam = MakeCamera(ortho, {3, 4, -8}, {0.1f, 0.2f, 0.7f, 0.6f});
        // Turned about all three axes, so a swapped axis or a wrong sign cannot hide behind a
        // zero.
        cam->GetTransform().SetEulerAngles({20, -35, 10});
        for (const Vec3& s : screens)
            ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(s)), s, 2e-3f);
        rt.DestroyImmediate(cam->GetSceneObject());
    }
}

TEST_F(Projection, ClippedViewportSetsPixelsAndAspect) {
    // The rectangle spans -0.5 to 0.5 across and 0.5 to 1.5 up. Cut to the range 0 to 1, that
    // leaves 0 to 0.5 and 0.5 to 1.
    Camera* cam = MakeCamera(true, {0, 0, -1}, {-0.5f, 0.5f, 1.0f, 1.0f});
    const ViewportRect r = cam->ClippedRect();
    EXPECT_FLOAT_EQ(r.x, 0.0f);
    EXPECT_FLOAT_EQ(r.width, 0.5f);
    EXPECT_FLOAT_EQ(r.y, 0.5f);
    EXPECT_FLOAT_EQ(r.height, 0.5f);
    EXPECT_EQ(cam->PixelWidth(), 270);
    EXPECT_EQ(cam->PixelHeight(), 480);
    // The aspect comes from the cut rectangle's pixels and not from the numbers passed in, which
    // would give 540 / 960 of a full-size view that is partly off screen.
    EXPECT_FLOAT_EQ(cam->Aspect(), 270.0f / 480.0f);
}

TEST_F(Projection, CentreRayMeetsTheGroundUnderTheTarget) {
    for (bool ortho : {true, false}) {
        SCOPED_TRACE(ortho ? "ortho" : "perspective");
        Camera* cam = MakeCamera(ortho, {0, 10, -10});
        cam->GetTransform().LookAt({2, 0, 3});
        // The ray through the middle of the screen runs along the view direction, so it must meet
        // the ground at the point the camera looks at.
        const Ray ray = cam->ScreenPointToRay({270, 480, 0});
        float enter = 0.0f;
        ASSERT_TRUE(Plane({0, 1, 0}, {0, 0, 0}).Raycast(ray, enter));
        ExpectNear(ray.GetPoint(enter), {2, 0, 3});
        // The ray starts on the near plane.
        EXPECT_NEAR(glm::dot(ray.origin - cam->GetTransform().Position(), cam->GetTransform().Forward()),
                    cam->NearClipPlane(), 1e-4f);
        rt.DestroyImmediate(cam->GetSceneObject());
    }
}

TEST_F(Projection, OffCentreRaysFanOutOnlyInPerspective) {
    Camera* persp = MakeCamera(false, {0, 0, -10});
    Camera* ortho = MakeCamera(true, {0, 0, -10});
    float enter = 0.0f;
    const Plane ground({0, 0, -1}, {0, 0, 0}); // facing the camera
    const Ray p = persp->ScreenPointToRay({540, 960, 0});
    ASSERT_TRUE(ground.Raycast(p, enter));
    // At depth 10 the corner is 10 up and 10 * 9 / 16 = 5.625 across.
    ExpectNear(p.GetPoint(enter), {5.625f, 10, 0});
    const Ray o = ortho->ScreenPointToRay({540, 960, 0});
    // Orthographic rays all run along the view direction and differ only in where they start, so
    // the corner stays at half the size, 5 up and 2.8125 across, at any depth.
    ExpectNear(o.direction, {0, 0, 1});
    ASSERT_TRUE(ground.Raycast(o, enter));
    ExpectNear(o.GetPoint(enter), {2.8125f, 5, 0});
}

TEST_F(Projection, RayParallelToOrAwayFromThePlaneMisses) {
    Camera* cam = MakeCamera(false, {0, 5, 0}); // looks along +z, level with nothing
    const Ray ray = cam->ScreenPointToRay({270, 480, 0});
    // Starts at 1 so the check below shows that a parallel ray really writes 0.
    float enter = 1.0f;
    EXPECT_FALSE(Plane({0, 1, 0}, {0, 0, 0}).Raycast(ray, enter));
    EXPECT_EQ(enter, 0.0f);
    // A plane behind the camera.
    EXPECT_FALSE(Plane({0, 0, 1}, {0, 0, -3}).Raycast(ray, enter));
    // A plane behind the ray leaves a negative distance in enter although the result is false, so
    // the return value has to be tested before the distance is used.
    EXPECT_LT(enter, 0.0f);
}

TEST_F(Projection, LookAtTurnsForwardToTheTargetWithUpKeptUp) {
    SceneObject* o = rt.CreateObject("eye");
    o->GetTransform().SetPosition({1, 2, 3});
    o->GetTransform().LookAt({4, 2, 7});
    // The target is (3, 0, 4) away, a distance of 5, hence (0.6, 0, 0.8). Right is up cross
    // forward, which gives (0.8, 0, -0.6).
    ExpectNear(o->GetTransform().Forward(), {0.6f, 0, 0.8f});
    ExpectNear(o->GetTransform().Up(), {0, 1, 0});
    // Right stays horizontal: x right, y up, z forward (left-handed).
    ExpectNear(o->GetTransform().Right(), {0.8f, 0, -0.6f});
}
