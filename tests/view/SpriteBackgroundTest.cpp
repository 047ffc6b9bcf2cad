/*
 * Checks a background that shows a randomly chosen picture and can stretch it over what the main
 * camera sees. The scale on each axis is the visible size divided by the picture's size, so the
 * two axes are scaled independently. The scenes are built from a screen size, a tagged camera and
 * sprites of known world size, which lets the expected scales be worked out by hand. The last test
 * links the background to the camera controller's update event, so that it stretches again after
 * every fit.
 */
#include "view/SpriteBackground.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "view/CameraController.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

using namespace Engine;
using Tolvane::CameraController;
using Tolvane::SpriteBackground;

namespace {

// A picture of width x height world units (10 pixels per unit).
SpritePtr Picture(int width, int height) {
    // Picture(20, 10) is a texture of 200 x 100 pixels, which at 10 pixels per unit measures 20 x
    // 10 units; the pivot is in the middle.
    return Sprite::Create(std::make_shared<Texture2D>(width * 10, height * 10), {}, {0.5f, 0.5f}, 10.0f);
}

void ExpectScale(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

class BackgroundScene : public ::testing::Test {
protected:
    // The screen size is global and changed by MakeCamera, so the usual portrait size is put back
    // for later tests.
    void TearDown() override { Screen::SetSize(540, 960); }

    // The main camera, showing `height` world units on a screen of the given pixel size.
    Camera* MakeCamera(int screenWidth, int screenHeight, float height) {
        Screen::SetSize(screenWidth, screenHeight);
        SceneObject* o = rt.CreateObject("Main Camera");
        // The background is given no camera; it has to find the main one, and this tag marks it.
        o->SetTag("MainCamera");
        auto* camera = o->AddComponent<Camera>();
        // The orthographic size is half the visible height: 10 units need 5.
        camera->SetOrthographicSize(height * 0.5f);
        return camera;
    }
    // The renderer member points to the one made last. With withRenderer false it is left as it
    // was, so it then does not belong to the new background.
    SpriteBackground* MakeBackground(std::vector<SpritePtr> sprites, bool withRenderer = true) {
        SceneObject* o = rt.CreateObject("background");
        if (withRenderer)
            renderer = o->AddComponent<SpriteRenderer>();
        auto* background = o->AddComponent<SpriteBackground>();
        background->sprites = std::move(sprites);
        return background;
    }

    Runtime rt;
    SpriteRenderer* renderer = nullptr;
};

struct StretchCase {
    int screenWidth, screenHeight;
    Vec3 scale;
};

class Stretch : public BackgroundScene, public ::testing::WithParamInterface<StretchCase> {};

} // namespace

TEST_P(Stretch, CoversTheVisibleAreaIgnoringThePicturesAspect) {
    const StretchCase c = GetParam();
    Camera* camera = MakeCamera(c.screenWidth, c.screenHeight, 10.0f);
    SpriteBackground* background = MakeBackground({Picture(20, 10)});
    EXPECT_FLOAT_EQ(background->ScreenHeightInWorldUnits(), 10.0f);
    // Width follows from height and aspect: 10 units high on 1500 x 1000 is 15 wide.
    EXPECT_FLOAT_EQ(background->ScreenWidthInWorldUnits(), 10.0f * camera->Aspect());
    background->SetRandomBackground(true);
    ExpectScale(background->GetTransform().LocalScale(), c.scale);
}

INSTANTIATE_TEST_SUITE_P(Aspects, Stretch,
                         ::testing::Values(StretchCase{2000, 1000, {1.0f, 1.0f, 1.0f}},
                                           StretchCase{1500, 1000, {0.75f, 1.0f, 1.0f}},
                                           StretchCase{540, 960, {0.28125f, 1.0f, 1.0f}}));

TEST_F(BackgroundScene, PicksUniformlyWithTheSeededGeneratorAndStretchesOnlyWhenAsked) {
    MakeCamera(2000, 1000, 10.0f);
    std::vector<SpritePtr> pictures{Picture(20, 10), Picture(40, 10), Picture(10, 10)};
    SpriteBackground* background = MakeBackground(pictures);
    // The expected picks are drawn first, then the same seed is set again. The sequences agree
    // only if SetRandomBackground takes exactly one number per call from the same range.
    Random::InitState(7);
    std::vector<int> expected;
    for (int i = 0; i < 30; ++i)
        expected.push_back(Random::Range(0, 3));
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 30; ++i) {
        background->SetRandomBackground(false);
        // Compares the shared pointers, so it must be the very sprite from the list and not an
        // equal copy.
        ASSERT_EQ(renderer->GetSprite(), pictures[static_cast<std::size_t>(expected[i])]);
        seen.insert(expected[i]);
    }
    // Guards the test itself: the seed has to produce all three indices, or some picture would go
    // unchecked.
    EXPECT_EQ(seen.size(), 3u);
    // Without the stretch argument the scale stays at 1, even though pictures of different widths
    // were shown.
    ExpectScale(background->GetTransform().LocalScale(), {1.0f, 1.0f, 1.0f});
}

TEST_F(BackgroundScene, WithoutRendererOrPicturesNothingChanges) {
    MakeCamera(2000, 1000, 10.0f);
    // A missing renderer makes the call do nothing, so not even the scale is touched.
    SpriteBackground* bare = MakeBackground({Picture(5, 5)}, false);
    bare->SetRandomBackground(true);
    ExpectScale(bare->GetTransform().LocalScale(), {1.0f, 1.0f, 1.0f});

    SpriteBackground* empty = MakeBackground({});
    const SpritePtr shown = Picture(5, 5);
    renderer->SetSprite(shown);
    // With no pictures to pick from, the sprite set by hand must survive, and so must the scale.
    empty->SetRandomBackground(true);
    EXPECT_EQ(renderer->GetSprite(), shown);
    ExpectScale(empty->GetTransform().LocalScale(), {1.0f, 1.0f, 1.0f});
}

TEST_F(BackgroundScene, WithoutAMainCameraThePictureKeepsItsScale) {
    SpriteBackground* background = MakeBackground({Picture(20, 10)});
    background->GetTransform().SetLocalScale({2.0f, 3.0f, 1.0f});
    // No camera exists in this scene, so both extents read zero. Stretching by them would shrink
    // the picture to nothing, hence the scale set above must remain.
    EXPECT_EQ(background->ScreenHeightInWorldUnits(), 0.0f);
    EXPECT_EQ(background->ScreenWidthInWorldUnits(), 0.0f);
    background->SetRandomBackground(true);
    // The picture is still chosen; only the stretching is skipped.
    EXPECT_NE(renderer->GetSprite(), nullptr);
    ExpectScale(background->GetTransform().LocalScale(), {2.0f, 3.0f, 1.0f});
}

TEST_F(BackgroundScene, BoundToTheCameraUpdateItFollowsEveryFit) {
    Camera* camera = MakeCamera(2000, 1000, 4.0f);
    auto* controller = camera->GetSceneObject()->AddComponent<CameraController>();
    SpriteBackground* background = MakeBackground({Picture(20, 10)});
    controller->cameraUpdateEvent.AddPersistentListener(background, &SpriteBackground::OnCameraUpdated);
    // Gives the renderer a sprite first, since the stretch needs a picture size to divide by;
    // false leaves the scaling to the events.
    background->SetRandomBackground(false);

    controller->FitToSize(10, 10); // 10 units high, 20 wide
    // Aspect 2 shows 20 x 10 units, exactly the size of the picture.
    ExpectScale(background->GetTransform().LocalScale(), {1.0f, 1.0f, 1.0f});
    Screen::SetSize(1500, 1000);
    // Repeats the 10 x 10 fit at aspect 1.5. The height still decides, so the width drops to 15
    // and x becomes 15 / 20 = 0.75.
    controller->Refresh(); // 10 high, 15 wide
    ExpectScale(background->GetTransform().LocalScale(), {0.75f, 1.0f, 1.0f});
    controller->FitToSize(40, 10); // 40 / 1.5 = 26.67 high, 40 wide
    // Now the width decides: 40 / 20 = 2 for x and 26.67 / 10 = 2.67 for y.
    ExpectScale(background->GetTransform().LocalScale(), {2.0f, 80.0f / 30.0f, 1.0f});
}
