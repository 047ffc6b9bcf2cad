/*
 * Adds a FadeOutDestructor to a sprite and checks its alpha and its lifetime frame by frame. The
 * fade takes one second whatever the duration, while the duration alone decides when the object is
 * destroyed, so an object may linger invisibly or vanish half faded.
 */
#include "animation/FadeOutDestructor.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

using namespace Engine;
using Tolvane::FadeOutDestructor;

namespace {

struct FadeFixture : ::testing::Test {
    Runtime rt;
    // Handles rather than raw pointers, because the tests ask whether the objects still exist
    // after the component has destroyed them.
    Handle<SceneObject> block;
    Handle<SpriteRenderer> renderer;

    // Adds the fade the way the block puzzle does: at run time, duration set right after adding.
    void AddFade(float duration, const Rgba& color = {0.8f, 0.4f, 0.2f, 0.9f}) {
        SceneObject* o = rt.CreateObject("block");
        renderer = o->AddComponent<SpriteRenderer>();
        renderer->SetColor(color);
        o->AddComponent<FadeOutDestructor>()->duration = duration;
        block = o;
    }
};

} // namespace

TEST_F(FadeFixture, FadesOverOneSecondAndIsDestroyedAfterTheDuration) {
    AddFade(2.0f);
    rt.Step(0.25f);
    EXPECT_EQ(Vec3(renderer->Color()), Vec3(0.8f, 0.4f, 0.2f)); // rgb untouched
    // The fade scales the starting alpha: a quarter of a second leaves 0.75 of 0.9.
    EXPECT_FLOAT_EQ(renderer->Color().a, 0.9f * 0.75f);
    rt.Run(3, 0.25f);
    EXPECT_EQ(renderer->Color(), Rgba(0.8f, 0.4f, 0.2f, 0.0f));
    rt.Run(3, 0.25f);
    EXPECT_TRUE(block); // 1.75 s
    EXPECT_EQ(renderer->Color().a, 0.0f);
    rt.Step(0.25f);
    EXPECT_FALSE(block); // at 2 s exactly
}

TEST_F(FadeFixture, ShortDurationDestroysWhileStillHalfVisible) {
    AddFade(0.5f, Colors::White);
    rt.Run(3, 0.125f);
    ASSERT_TRUE(block);
    // Three frames make 0.375 s, and 1 - 0.375 = 0.625; the fourth reaches the 0.5 s duration.
    EXPECT_EQ(renderer->Color().a, 0.625f);
    rt.Step(0.125f);
    EXPECT_FALSE(block);
    EXPECT_FALSE(renderer); // the renderer went with its object, last seen at alpha 0.5
}

TEST_F(FadeFixture, StartsFromTheColourOfItsFirstFrame) {
    AddFade(2.0f, Colors::White);
    renderer->SetColor({0.0f, 0.0f, 1.0f, 0.5f}); // changed after adding, before the first frame
    rt.Step(0.5f);
    // Half a second halves the alpha of 0.5 set just before, not the 1 of the original white.
    EXPECT_EQ(renderer->Color(), Rgba(0.0f, 0.0f, 1.0f, 0.25f));
}

TEST_F(FadeFixture, ScaledTimeStopsTheFadeAndTheCountdown) {
    AddFade(1.0f);
    rt.SetTimeScale(0.0f);
    // 2.5 s of unscaled time exceed the 1 s duration, so only a countdown on scaled time leaves
    // the block alive.
    rt.Run(10, 0.25f);
    EXPECT_TRUE(block);
    EXPECT_EQ(renderer->Color().a, 0.9f);
}

TEST(FadeOutDestructor, WithoutASpriteRendererStillDestroysItsObject) {
    Runtime rt;
    Handle<SceneObject> o = rt.CreateObject("bare");
    o->AddComponent<FadeOutDestructor>()->duration = 0.5f;
    rt.Step(0.25f);
    EXPECT_TRUE(o);
    rt.Step(0.25f);
    EXPECT_FALSE(o);
}
