/*
 * Checks two components that change how a material's texture lies on a plane, one scrolling its
 * offset and one setting or breathing its tiling. The scroller writes straight to the material it
 * is given, so everything sharing it moves, and it has to put the offset back when it stops. The
 * tiling component works on the renderer's own material, which it has from the first frame on.
 * Tests step a Runtime by fixed times, so each expected value can be worked out by hand, and one
 * test also looks at drawn pixels. The last one runs both components on a single material, where
 * each must respect the other's offset.
 */
#include "animation/MaterialOffsetAnimator.h"
#include "animation/MaterialTextureScale.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/render/RenderScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Engine;
using Tolvane::MaterialOffsetAnimator;
using Tolvane::MaterialTextureScale;

namespace {

// The fixture holds the material itself, so the offset can still be read after the animator or its
// object is destroyed.
struct OffsetFixture : ::testing::Test {
    Runtime rt;
    MaterialPtr material = std::make_shared<Material>();
    MaterialOffsetAnimator* animator = nullptr;

    // May be called again within a test: the material is reused and the pointer moves to the new
    // animator. The earlier animator must have been stopped by then, or both would scroll the same
    // material. The start offset is set first because the animator remembers the one it finds when
    // enabled.
    void Build(Vec2 start, Vec2 speed) {
        material->SetMainTextureOffset(start);
        Runtime::BuildScope scope(rt);
        animator = rt.CreateObject("clouds")->AddComponent<MaterialOffsetAnimator>();
        animator->material = material;
        animator->offset = speed;
    }
};

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

} // namespace

TEST_F(OffsetFixture, ScrollsBySpeedTimesStepAndPassesOneUnwrapped) {
    // One step gives 0.1 + 0.5 * 0.25 = 0.225 and 0.2 - 0.25 * 0.25 = 0.1375. After ten steps, 2.5
    // s, x is 1.35 and y is -0.425: neither is wrapped into the range 0 to 1. At time scale 0 the
    // offset holds.
    Build({0.1f, 0.2f}, {0.5f, -0.25f});
    rt.Step(0.25f);
    ExpectNear(material->MainTextureOffset(), {0.225f, 0.1375f});
    rt.Run(9, 0.25f);
    ExpectNear(material->MainTextureOffset(), {1.35f, -0.425f});
    rt.SetTimeScale(0.0f);
    rt.Step(0.25f);
    ExpectNear(material->MainTextureOffset(), {1.35f, -0.425f});
}

// Each way of stopping the animator puts the offset back exactly where it was when it was enabled.
TEST_F(OffsetFixture, StoppingPutsTheOffsetBackExactly) {
    const std::function<void(Runtime&, MaterialOffsetAnimator&)> stops[] = {
        [](Runtime&, MaterialOffsetAnimator& a) { a.SetEnabled(false); },
        [](Runtime&, MaterialOffsetAnimator& a) { a.GetSceneObject()->SetActive(false); },
        [](Runtime& rt, MaterialOffsetAnimator& a) { rt.Destroy(&a); },
        [](Runtime& rt, MaterialOffsetAnimator& a) { rt.Destroy(a.GetSceneObject()); },
    };
    const Vec2 start{0.1f, 0.3f};
    for (const auto& stop : stops) {
        Build(start, {0.7f, 0.3f});
        rt.Run(7, 0.1f);
        ASSERT_NE(material->MainTextureOffset(), start);
        stop(rt, *animator);
        // Compared exactly and before another frame runs: the stopping call itself must write back
        // the remembered value, since undoing the scroll by subtraction could leave rounding
        // errors. The step after it shows that nothing scrolls on.
        EXPECT_EQ(material->MainTextureOffset(), start);
        rt.Step(0.1f);
        EXPECT_EQ(material->MainTextureOffset(), start);
    }
}

TEST_F(OffsetFixture, ReenablingRemembersTheOffsetOfThatMoment) {
    Build({0.0f, 0.0f}, {1.0f, 0.0f});
    rt.Run(2, 0.25f);
    animator->SetEnabled(false);
    material->SetMainTextureOffset({0.75f, 0.5f}); // moved by someone else meanwhile
    // The offset remembered is now 0.75, not the 0 of the first enable. Half a second of scrolling
    // leads to 1.25, and disabling returns to 0.75.
    animator->SetEnabled(true);
    rt.Run(2, 0.25f);
    ExpectNear(material->MainTextureOffset(), {1.25f, 0.5f});
    animator->SetEnabled(false);
    EXPECT_EQ(material->MainTextureOffset(), Vec2(0.75f, 0.5f));
}

TEST(MaterialOffsetAnimator, WithoutAMaterialDoesNothing) {
    Runtime rt;
    auto* animator = rt.CreateObject("clouds")->AddComponent<MaterialOffsetAnimator>();
    animator->offset = {1.0f, 1.0f};
    rt.Run(2, 0.25f);
    // Disabling is tried too, because putting the offset back is the other place that touches the
    // material.
    animator->SetEnabled(false);
    SUCCEED();
}

// Drawn through a repeating texture, a scroll past 1 shows the same picture as its fraction.
class OffsetOnScreen : public TestSupport::RenderScene {};

TEST_F(OffsetOnScreen, ScrollPastOneWrapsThePictureOfEveryRendererSharingTheMaterial) {
    auto t = std::make_shared<Texture2D>(2, 1);
    // Point filtering keeps the two texels pure red and green, and the repeat mode is what turns
    // an offset of 1.5 into the picture of 0.5.
    t->SetFilter(FilterMode::Point);
    t->SetWrap(WrapMode::Repeat);
    t->SetPixel(0, 0, Colors::Red);
    t->SetPixel(1, 0, Colors::Green);
    t->Apply();
    auto material = std::make_shared<Material>(t);
    for (float y : {4.0f, 12.0f}) {
        SceneObject* o = rt.CreateObject("strip");
        o->GetTransform().SetPosition({4.5f, y, 0.0f});
        auto* mesh = o->AddComponent<MeshRenderer>();
        mesh->SetSize({4.0f, 2.0f});
        mesh->SetSharedMaterial(material);
    }
    auto* animator = rt.CreateObject("scroller")->AddComponent<MaterialOffsetAnimator>();
    animator->material = material;
    animator->offset = {1.0f, 0.0f};
    rt.Run(6, 0.25f);
    EXPECT_EQ(material->MainTextureOffset(), Vec2(1.5f, 0.0f));
    for (float y : {4.0f, 12.0f}) {
        // The strip spans x from 2.5 to 6.5. At x = 3 the texture coordinate is 0.125 + 1.5 =
        // 1.625, which wraps to 0.625, the green half; at x = 6 it is 2.375, which wraps to 0.375,
        // the red half. Unscrolled, the colours would be the other way round.
        EXPECT_TRUE(TestSupport::Near(AtWorld(3.0f, y), Colors::Green));
        EXPECT_TRUE(TestSupport::Near(AtWorld(6.0f, y), Colors::Red));
    }
}

TEST(MaterialTextureScale, SetsTheRenderersOwnMaterialOnceAndLeavesTheSharedOneAlone) {
    Runtime rt;
    auto shared = std::make_shared<Material>();
    MeshRenderer* mesh = nullptr;
    {
        Runtime::BuildScope scope(rt);
        SceneObject* o = rt.CreateObject("floor");
        mesh = o->AddComponent<MeshRenderer>();
        mesh->SetSharedMaterial(shared);
        auto* scale = o->AddComponent<MaterialTextureScale>();
        scale->textureScale = {4.0f, 2.0f};
        scale->textureOffset = {0.5f, 0.25f};
    }
    EXPECT_EQ(mesh->SharedMaterial(), shared); // nothing before the first frame
    rt.Step(0.1f);
    ASSERT_NE(mesh->SharedMaterial(), shared);
    EXPECT_EQ(mesh->SharedMaterial()->MainTextureScale(), Vec2(4.0f, 2.0f));
    EXPECT_EQ(mesh->SharedMaterial()->MainTextureOffset(), Vec2(0.5f, 0.25f));
    EXPECT_EQ(shared->MainTextureScale(), Vec2(1.0f, 1.0f));
    EXPECT_EQ(shared->MainTextureOffset(), Vec2(0.0f, 0.0f));

    // With no breath set, the tiling is written on the first frame only, so a later change by
    // other code survives the following frames.
    mesh->GetMaterial().SetMainTextureScale({1.0f, 1.0f});
    rt.Run(3, 0.1f);
    EXPECT_EQ(mesh->SharedMaterial()->MainTextureScale(), Vec2(1.0f, 1.0f));
}

TEST(MaterialTextureScale, DefaultsAreTheIdentityAndAMissingRendererIsIgnored) {
    Runtime rt;
    auto* scale = rt.CreateObject("plain")->AddComponent<MaterialTextureScale>();
    EXPECT_EQ(scale->textureScale, Vec2(1.0f, 1.0f));
    EXPECT_EQ(scale->textureOffset, Vec2(0.0f, 0.0f));
    rt.Step(0.1f);
}

namespace {

// No material is assigned here, so Shown and Centre are meant for use after the first step, once
// the component has set up the renderer's own.
struct BreathFixture : ::testing::Test {
    Runtime rt;
    MeshRenderer* mesh = nullptr;
    MaterialTextureScale* breath = nullptr;

    BreathFixture() {
        Runtime::BuildScope scope(rt);
        SceneObject* o = rt.CreateObject("backdrop");
        mesh = o->AddComponent<MeshRenderer>();
        breath = o->AddComponent<MaterialTextureScale>();
        breath->textureScale = {4.0f, 2.0f};
        breath->textureOffset = {0.5f, 0.25f};
        breath->breath = 0.1f;
        breath->breathPeriod = 2.0f;
    }
    const Material& Shown() { return *mesh->SharedMaterial(); }
    // The texture coordinate at the middle of the plane: 0.5 + 4 * 0.5 = 2.5 across. To keep it
    // there at a tiling of 4.4, the offset has to drop to 0.3.
    Vec2 Centre() { return Shown().MainTextureOffset() + Shown().MainTextureScale() * 0.5f; }
};

} // namespace

// The scale swings by the breath about the plane's centre: a quarter period in it is at its widest,
// half a period back at rest, three quarters at its narrowest, and the centre never moves.
TEST_F(BreathFixture, SwellsAndShrinksAboutTheCentreOncePerPeriod) {
    // A step of no length runs the first frame without advancing the breath, so the times below
    // count from zero.
    rt.Step(0.0f); // first frame: set as given
    EXPECT_EQ(Shown().MainTextureScale(), Vec2(4.0f, 2.0f));
    const Vec2 centre = Centre();
    ExpectNear(centre, {2.5f, 1.25f});
    // The rows follow on from each other: 0.5, 1.0, 1.5 and 2.0 s into a period of 2 s. The last
    // adds 2.5 s, a whole period and a quarter, and must be at the widest again.
    const struct {
        int steps;
        float factor;
    } kCases[] = {{5, 1.1f}, {5, 1.0f}, {5, 0.9f}, {5, 1.0f}, {25, 1.1f}};
    for (const auto& c : kCases) {
        rt.Run(c.steps, 0.1f);
        ExpectNear(Shown().MainTextureScale(), Vec2(4.0f, 2.0f) * c.factor);
        ExpectNear(Centre(), centre);
    }
}

// Switched off, the breath stands at rest; a scroll of the offset goes on under it; a new tiling
// shows at once.
TEST_F(BreathFixture, StandsAtRestWhenOffCarriesAScrollAndTakesANewTilingAtOnce) {
    rt.Step(0.0f);
    SceneObject* scroller = rt.CreateObject("scroller");
    // Kept inactive until its fields are set, so that the scroller is enabled with the material in
    // place and remembers its offset.
    scroller->SetActive(false);
    auto* scroll = scroller->AddComponent<MaterialOffsetAnimator>();
    scroll->material = mesh->SharedMaterial(); // the renderer's own, as the breath set it
    scroll->offset = {1.0f, 0.0f};
    scroller->SetActive(true);
    rt.Run(5, 0.1f);
    ExpectNear(Shown().MainTextureScale(), {4.4f, 2.2f});
    ExpectNear(Centre(), {3.0f, 1.25f}); // half a unit scrolled

    // No frame runs before the check, so the call itself must apply 2 * 1.1 = 2.2 and shift the
    // offset to 1.9 to hold the centre at 3.0.
    breath->SetTextureScale({2.0f, 1.0f});
    ExpectNear(Shown().MainTextureScale(), {2.2f, 1.1f}); // the same point of the breath
    ExpectNear(Centre(), {3.0f, 1.25f});

    breath->SetEnabled(false);
    ExpectNear(Shown().MainTextureScale(), {2.0f, 1.0f});
    ExpectNear(Centre(), {3.0f, 1.25f});
    // This also puts back the offset from before the scroll, which moves the centre, so only the
    // tiling is checked from here on.
    scroll->SetEnabled(false);
    rt.Run(5, 0.1f);
    EXPECT_EQ(Shown().MainTextureScale(), Vec2(2.0f, 1.0f));
    breath->SetEnabled(true);
    // A quarter period in one step gives 1.1 only if the breath restarts at zero. Resuming from
    // the 0.5 s reached earlier would give 1.0.
    rt.Step(0.5f);
    ExpectNear(Shown().MainTextureScale(), {2.2f, 1.1f}); // breathes from the start again
}
