/*
 * Checks three frame-by-frame animations by stepping a Runtime by hand and noting which picture is
 * on show after each step. The sprite and material variants swing to the last frame and back,
 * while the image variant wraps from the last frame to the first. A picture changes once the step
 * time gathered so far reaches `rate`. MakeSprites supplies the pictures and IndexOf turns the
 * shown one back into its position, so a whole run can be compared as a list of ints.
 */
#include "animation/MaterialAnimation.h"
#include "animation/SpriteAnimation.h"
#include "animation/SpriteImageAnimation.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Engine;
using Tolvane::MaterialAnimation;
using Tolvane::SpriteAnimation;
using Tolvane::SpriteImageAnimation;
using Frames = std::vector<int>;

namespace {

// Every sprite gets a texture of its own, so the pointers differ although the pictures are all 1x1
// and look the same.
std::vector<SpritePtr> MakeSprites(int count) {
    std::vector<SpritePtr> out;
    for (int i = 0; i < count; ++i)
        out.push_back(Sprite::Create(std::make_shared<Texture2D>(1, 1)));
    return out;
}

// Index of `shown` in `frames`, or -1.
template <typename T>
int IndexOf(const std::vector<std::shared_ptr<T>>& frames, const std::shared_ptr<T>& shown) {
    // Compares pointers, not pixels. A null `shown` also gives -1 as long as the list holds no
    // null, which is how a target that has not been given a picture yet appears in the
    // expectations.
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (frames[i] == shown)
            return static_cast<int>(i);
    return -1;
}

struct SpriteAnimationFixture : ::testing::Test {
    Runtime rt;
    SpriteRenderer* renderer = nullptr;
    SpriteAnimation* animation = nullptr;
    std::vector<SpritePtr> sprites;

    // Must run before Run, because the renderer and animation pointers are null until then.
    void Build(int count, float rate) {
        Runtime::BuildScope scope(rt);
        SceneObject* o = rt.CreateObject("stars");
        renderer = o->AddComponent<SpriteRenderer>();
        animation = o->AddComponent<SpriteAnimation>();
        sprites = MakeSprites(count);
        animation->sprites = sprites;
        animation->rate = rate;
        // Shows frame 0 from the start, so a step without a change reads as 0 rather than -1. The
        // guard keeps an empty list from being indexed.
        if (count > 0)
            renderer->SetSprite(sprites[0]);
    }
    // The frame shown after each of `frames` steps of `dt`.
    Frames Run(int frames, float dt) {
        Frames shown;
        for (int i = 0; i < frames; ++i) {
            rt.Step(dt);
            // Looks in the animation's current list rather than the fixture's copy, so the indices
            // stay meaningful after a test replaces the frames.
            shown.push_back(IndexOf(animation->sprites, renderer->GetSprite()));
        }
        return shown;
    }
};

} // namespace

TEST_F(SpriteAnimationFixture, SwingsToTheLastFrameAndBack) {
    Build(4, 0.25f);
    // The end frames are shown once per swing, so four frames repeat every 2 * (4 - 1) = 6
    // changes.
    EXPECT_EQ(Run(10, 0.25f), (Frames{1, 2, 3, 2, 1, 0, 1, 2, 3, 2}));
}

TEST_F(SpriteAnimationFixture, TwoFramesAlternate) {
    Build(2, 0.25f);
    EXPECT_EQ(Run(5, 0.25f), (Frames{1, 0, 1, 0, 1}));
}

TEST_F(SpriteAnimationFixture, ChangesEverySecondFrameWhenTheStepIsShorterThanTheRate) {
    Build(4, 0.1f);
    // Steps of 0.06 s gather 0.06 (no change), then 0.12, which passes 0.1 and changes the frame.
    // The timer then starts again from zero, giving one change per two steps.
    EXPECT_EQ(Run(8, 0.06f), (Frames{0, 1, 1, 2, 2, 3, 3, 2}));
}

TEST_F(SpriteAnimationFixture, LongStepAdvancesOneFrameAndDropsTheExcess) {
    Build(4, 0.1f);
    EXPECT_EQ(Run(4, 0.35f), (Frames{1, 2, 3, 2}));
    // The 0.25 s over the rate were dropped: 0.06 more is not enough for another change.
    EXPECT_EQ(Run(1, 0.06f), (Frames{2}));
}

TEST_F(SpriteAnimationFixture, CountsScaledTime) {
    Build(4, 0.25f);
    rt.SetTimeScale(0.0f);
    EXPECT_EQ(Run(3, 0.25f), (Frames{0, 0, 0}));
    rt.SetTimeScale(0.5f);
    // Half speed turns each 0.25 s step into 0.125 s, so two steps are needed to reach the rate.
    // The paused steps before added nothing to the timer.
    EXPECT_EQ(Run(4, 0.25f), (Frames{0, 1, 1, 2}));
}

TEST_F(SpriteAnimationFixture, FewerThanTwoFramesStandStill) {
    Build(1, 0.1f);
    EXPECT_EQ(Run(3, 0.25f), (Frames{0, 0, 0}));
    animation->sprites.clear();
    rt.Step(0.25f);
    // The animation's list is empty now, so IndexOf could only return -1. The fixture's own copy
    // still holds the sprite to compare with.
    EXPECT_EQ(renderer->GetSprite(), sprites[0]);
}

TEST_F(SpriteAnimationFixture, FramesReplacedByAShorterListStayInRange) {
    Build(4, 0.25f);
    Run(3, 0.25f); // frame 3 of 4, swinging back
    animation->sprites = MakeSprites(2);
    // The position reached in the old list lies beyond the new one. It has to be brought back into
    // 0..1 before it is used as an index, and the swing then goes on between the two new frames.
    EXPECT_EQ(Run(3, 0.25f), (Frames{1, 0, 1}));
}

TEST(SpriteAnimation, WithoutARendererStillRuns) {
    Runtime rt;
    auto* animation = rt.CreateObject("bare")->AddComponent<SpriteAnimation>();
    animation->sprites = MakeSprites(3);
    animation->rate = 0.1f;
    rt.Run(5, 0.25f); // nothing to show, nothing to crash on
    SUCCEED();
}

TEST(SpriteImageAnimation, LoopsThroughItsFramesOnTheImage) {
    Runtime rt;
    UI::Image* image = nullptr;
    SpriteImageAnimation* animation = nullptr;
    {
        Runtime::BuildScope scope(rt);
        SceneObject* o = rt.CreateObject("icon");
        animation = o->AddComponent<SpriteImageAnimation>(); // the image is found however they are ordered
        image = o->AddComponent<UI::Image>();
        animation->sprites = MakeSprites(3);
        animation->rate = 0.1f;
    }
    Frames shown;
    for (int i = 0; i < 8; ++i) {
        rt.Step(0.06f);
        shown.push_back(IndexOf(animation->sprites, image->GetSprite()));
    }
    // The image starts without a sprite, hence -1 until the first change. That change moves on
    // from position 0 and shows frame 1, so frame 0 is first seen after the wrap from 2.
    EXPECT_EQ(shown, (Frames{-1, 1, 1, 2, 2, 0, 0, 1}));
}

TEST(SpriteImageAnimation, OneFrameIsShownAgainAndNoFramesChangeNothing) {
    Runtime rt;
    UI::Image* image = nullptr;
    SpriteImageAnimation* animation = nullptr;
    {
        Runtime::BuildScope scope(rt);
        SceneObject* o = rt.CreateObject("icon");
        image = o->AddComponent<UI::Image>();
        animation = o->AddComponent<SpriteImageAnimation>();
        animation->rate = 0.1f;
    }
    rt.Run(2, 0.25f);
    EXPECT_EQ(image->GetSprite(), nullptr);
    animation->sprites = MakeSprites(1);
    rt.Step(0.25f);
    // With a single frame the position after 0 wraps to 0 again, so the sprite is still assigned
    // even though the index does not change.
    EXPECT_EQ(image->GetSprite(), animation->sprites[0]);
}

TEST(MaterialAnimation, SwingsTheSharedMaterialsMainTexture) {
    Runtime rt;
    auto material = std::make_shared<Material>();
    auto* animation = rt.CreateObject("water")->AddComponent<MaterialAnimation>();
    animation->material = material;
    for (int i = 0; i < 3; ++i)
        animation->textures.push_back(std::make_shared<Texture2D>(1, 1));
    animation->rate = 0.1f;
    Frames shown;
    for (int i = 0; i < 7; ++i) {
        rt.Step(0.06f);
        shown.push_back(IndexOf(animation->textures, material->MainTexture()));
    }
    // The new material shows none of the listed textures, hence -1 at first. After texture 2 comes
    // 1, not 0: this variant swings. No renderer is needed, since the texture is read from the
    // material itself.
    EXPECT_EQ(shown, (Frames{-1, 1, 1, 2, 2, 1, 1}));
}

TEST(MaterialAnimation, WithoutAMaterialStillRuns) {
    Runtime rt;
    auto* animation = rt.CreateObject("water")->AddComponent<MaterialAnimation>();
    animation->textures = {std::make_shared<Texture2D>(1, 1), std::make_shared<Texture2D>(1, 1)};
    animation->rate = 0.1f;
    rt.Run(3, 0.25f);
    SUCCEED();
}
