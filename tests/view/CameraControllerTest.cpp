/*
 * Checks how a board size is fitted to the screen and what depends on that fit. FitToSize sets the
 * camera's orthographic size and position and announces the change; the tests then read the
 * visible world area back through the controller, a centred or screen-filling plane, and the
 * pointer projection. Components act on a fit only when the runtime is stepped, so the plane tests
 * call Step before looking at positions.
 */
#include "tests/blockpuzzle/BoardFixture.h"

#include "engine/render/MeshRenderer.h"
#include "view/CenterSpritePlane.h"
#include "view/MouseUtility.h"

using namespace Engine;
using Tolvane::CameraController;

namespace {

using ViewScene = TestSupport::BoardTest;

// orthographicSize is half the visible height, while visibleWidth is the full width, both in world
// units.
struct FitCase {
    int screenWidth, screenHeight;
    float orthographicSize, visibleWidth;
    Vec3 cameraPosition;
};

class CameraFit : public TestSupport::BoardTest, public ::testing::WithParamInterface<FitCase> {
protected:
    // GetParam() is static, so it can be read here even though the parameter interface is
    // constructed after BoardTest.
    CameraFit() : BoardTest(GetParam().screenWidth, GetParam().screenHeight) {}
};

TEST_P(CameraFit, NineByNineFitsAndPutsTheOriginAtTheLowerLeft) {
    const FitCase c = GetParam();
    cameraController->FitToSize(9, 9);
    EXPECT_NEAR(camera->OrthographicSize(), c.orthographicSize, 1e-4f);
    EXPECT_NEAR(cameraController->ScreenWidthInWorldUnits(), c.visibleWidth, 1e-3f);
    EXPECT_NEAR(cameraController->ScreenHeightInWorldUnits(), 2.0f * c.orthographicSize, 1e-4f);
    const Vec3 pos = camera->GetTransform().Position();
    EXPECT_NEAR(pos.x, c.cameraPosition.x, 1e-3f);
    EXPECT_NEAR(pos.y, c.cameraPosition.y, 1e-4f);
    EXPECT_FLOAT_EQ(pos.z, -1.0f);
    // World (0, 0) is the lower-left pixel corner of the screen.
    const Vec3 origin = camera->ScreenToWorldPoint({0.0f, 0.0f, 1.0f});
    EXPECT_NEAR(origin.x, 0.0f, 1e-3f);
    EXPECT_NEAR(origin.y, 0.0f, 1e-3f);
}

// The tighter side decides. On 540 x 960, 9 units of width need 9 / 0.5625 = 16 of height, so the
// size is 8. On 960 x 540 the height binds: size 4.5, and 9 * 960 / 540 = 16 units of width. The
// camera sits at half of each extent.
INSTANTIATE_TEST_SUITE_P(Screens, CameraFit,
                         ::testing::Values(FitCase{540, 960, 8.0f, 9.0f, {4.5f, 8.0f, -1.0f}},
                                           FitCase{960, 540, 4.5f, 16.0f, {8.0f, 4.5f, -1.0f}}));

TEST_F(ViewScene, RefreshRepeatsTheLastFitAndEveryFitIsAnnounced) {
    int announced = 0;
    cameraController->cameraUpdateEvent.AddListener([&](CameraController*) { ++announced; });
    // A size no fit produced, so a Refresh that wrongly acted would show.
    camera->SetOrthographicSize(3.0f);
    cameraController->Refresh();
    EXPECT_EQ(announced, 0) << "nothing to repeat before the first fit";
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 3.0f);

    cameraController->FitToSize(4, 4);
    cameraController->FitToSize(4, 4);
    EXPECT_EQ(announced, 2) << "also when the size did not change";
    camera->SetOrthographicSize(1.0f);
    cameraController->Refresh();
    EXPECT_EQ(announced, 3);
    // Four units across at aspect 0.5625 give about 7.11 of height. Half of that is both the size
    // and the centre's y, as the view starts at y = 0.
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 4.0f / (540.0f / 960.0f) * 0.5f);
    EXPECT_FLOAT_EQ(cameraController->CenterScreen().y, 4.0f / (540.0f / 960.0f) * 0.5f);
}

TEST_F(ViewScene, CenterSpritePlaneCentresOnceOnItsFirstFrame) {
    cameraController->FitToSize(9, 9); // 9 x 16 visible
    Tolvane::CenterSpritePlane* plane = nullptr;
    {
        // The scope holds the object back until its fields are set, so its first frame sees them
        // all.
        Runtime::BuildScope scope(rt);
        plane = rt.CreateObject("plane")->AddComponent<Tolvane::CenterSpritePlane>();
        plane->width = 5.0f;
        plane->height = 4.0f;
        plane->offset = {0.0f, 1.0f, 2.0f};
        plane->cameraZoom = cameraController;
    }
    rt.Step(0.02f);
    // Half the spare room plus the offset: (9 - 5) / 2 + 0 = 2 and (16 - 4) / 2 + 1 = 7; z comes
    // from the offset alone.
    EXPECT_EQ(plane->GetTransform().Position(), Vec3(2.0f, 7.0f, 2.0f));
    cameraController->FitToSize(20, 20);
    rt.Step(0.02f);
    EXPECT_EQ(plane->GetTransform().Position(), Vec3(2.0f, 7.0f, 2.0f)) << "later fits are not followed";
}

// Filling the screen, the plane takes the screen's size (its quad too) and follows every later fit,
// as a resized window makes.
TEST_F(ViewScene, CenterSpritePlaneFillingTheScreenFollowsEveryFit) {
    cameraController->FitToSize(9, 9); // 9 x 16 visible
    Tolvane::CenterSpritePlane* plane = nullptr;
    MeshRenderer* quad = nullptr;
    {
        Runtime::BuildScope scope(rt);
        SceneObject* o = rt.CreateObject("backdrop");
        quad = o->AddComponent<MeshRenderer>();
        plane = o->AddComponent<Tolvane::CenterSpritePlane>();
        plane->width = 5.0f;
        plane->height = 4.0f;
        plane->offset = {4.5f, 8.0f, 3.0f}; // the plane's middle on the screen's middle
        plane->cameraZoom = cameraController;
        plane->fillScreen = true;
    }
    rt.Step(0.02f);
    EXPECT_EQ(quad->Size(), Vec2(9.0f, 16.0f));
    // The plane is now as large as the screen, so no spare room is left and the position equals
    // the offset.
    EXPECT_EQ(plane->GetTransform().Position(), Vec3(4.5f, 8.0f, 3.0f));
    EXPECT_EQ(plane->width, 9.0f);
    EXPECT_EQ(plane->height, 16.0f);

    // Here the height binds: 20 units of width would need only about 35.6 of height, so 40 stays
    // and the width becomes 40 * 0.5625 = 22.5.
    cameraController->FitToSize(20, 40); // 22.5 x 40 visible
    rt.Step(0.02f);
    EXPECT_EQ(quad->Size(), Vec2(22.5f, 40.0f));
    EXPECT_EQ(plane->width, 22.5f);
    EXPECT_EQ(plane->height, 40.0f);
    EXPECT_EQ(plane->GetTransform().Position(), Vec3(4.5f, 8.0f, 3.0f));
    // Moved by someone else between fits, it stays put until the screen changes again.
    plane->GetTransform().SetPosition({1.0f, 1.0f, 1.0f});
    rt.Step(0.02f);
    EXPECT_EQ(plane->GetTransform().Position(), Vec3(1.0f, 1.0f, 1.0f));
}

TEST_F(ViewScene, MouseUtilityProjectsThePointerOntoTheObjectsPlane) {
    cameraController->FitToSize(9, 9); // 60 pixels a unit on 540 x 960
    auto* plane = rt.CreateObject("plane");
    plane->GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
    ScriptedInput::PointerMove({120.0f, 300.0f});
    rt.Step(0.02f);
    const Vec2 p = Tolvane::MouseUtility::MousePositionOnPlaneVec2(plane->GetTransform(), *camera);
    // 120 / 60 = 2 and 300 / 60 = 5. The view is orthographic, so the plane's depth of 5 does not
    // shift x or y.
    EXPECT_NEAR(p.x, 2.0f, 1e-3f);
    EXPECT_NEAR(p.y, 5.0f, 1e-3f);
    const Vec2 q = Tolvane::MouseUtility::MousePositionOnPlaneVec3(plane->GetTransform(), *camera);
    EXPECT_EQ(p, q);
}

} // namespace
