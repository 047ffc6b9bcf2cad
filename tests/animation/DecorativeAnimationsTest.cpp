// A decorative animation moves only on the runtime's decoration beat, stands while decoration rests
// (no input for a while) and moves on after the next input.
#include "animation/AnimateTransform.h"
#include "animation/DelayedMoveTo.h"
#include "animation/ImageColorAnimation.h"
#include "animation/MaterialAnimation.h"
#include "animation/MaterialOffsetAnimator.h"
#include "animation/MaterialTextureScale.h"
#include "animation/RandomTransformAnimation.h"
#include "animation/RotateAround.h"
#include "animation/Rotator.h"
#include "animation/SpriteImageAnimation.h"
#include "animation/TransformAnimations.h"
#include "animation/UITransformAnimation.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Engine;
using namespace Tolvane;

namespace {

// One frame at sixty a second. Five of them make a decoration beat, so a beat covers one twelfth
// of a second.
constexpr float kDt = 1.0f / 60.0f;
// Seconds without input before decoration rests. It has to exceed the 62 frames, about 1.03 s,
// that each case plays before the rest is wanted.
constexpr double kRestAfter = 2.0;

// Everything a decoration may change on its object (and the shared material).
struct Look {
    // Parts that an object lacks keep these defaults on both sides of a comparison, so they never
    // count as a move. The defaulted comparison is exact: an animation that stands must leave
    // every value untouched, not merely close.
    Vec3 position{0.0f};
    Quat rotation{};
    Vec3 scale{1.0f};
    Vec2 size{0.0f};
    Rgba color{0.0f};
    const Sprite* sprite = nullptr;
    const Texture2D* texture = nullptr;
    Vec2 offset{0.0f};
    Vec2 tiling{0.0f};
    bool operator==(const Look&) const = default;
};

// One animation to check. The add function runs before the first frame, so its settings are in
// place when the animation is first stepped.
struct Case {
    std::string name;
    bool ui;                                                   // a UI element, or a plain object
    std::function<void(SceneObject&, const MaterialPtr&)> add; // adds the animation, decorative
};

// Each sprite gets a texture of its own and is a separate object, so a change of picture shows up
// as a different pointer in Look.
std::vector<SpritePtr> Sprites(int count) {
    std::vector<SpritePtr> out;
    for (int i = 0; i < count; ++i)
        out.push_back(Sprite::Create(std::make_shared<Texture2D>(1, 1)));
    return out;
}

// Takes a snapshot of all that the listed animations can change, so one comparison serves every
// case. Sprite and texture are kept as bare pointers for identity only and are not dereferenced
// later.
Look LookOf(SceneObject& obj, const Material& material) {
    Look look;
    look.position = obj.GetTransform().Position();
    look.rotation = obj.GetTransform().Rotation();
    look.scale = obj.GetTransform().LocalScale();
    if (auto* rect = obj.GetComponent<Engine::UI::RectTransform>())
        look.size = rect->Size();
    if (auto* image = obj.GetComponent<Engine::UI::Image>()) {
        look.color = image->Color();
        look.sprite = image->GetSprite().get();
    }
    // A mesh renderer's own material where it has one, else the shared one the animation was given.
    auto* mesh = obj.GetComponent<MeshRenderer>();
    // The breathing case writes to the renderer's own material, so reading the shared one would
    // show it as standing still. Cases without a renderer animate the shared material directly and
    // fall through to it.
    const Material& shown = mesh && mesh->SharedMaterial() ? *mesh->SharedMaterial() : material;
    look.texture = shown.MainTexture().get();
    look.offset = shown.MainTextureOffset();
    look.tiling = shown.MainTextureScale();
    return look;
}

const Case kCases[] = {
    {"Rotator", false,
     [](SceneObject& o, const MaterialPtr&) {
         auto* a = o.AddComponent<Rotator>();
         a->axis = {0, 0, 30};
         a->decorative = true;
     }},
    {"RotateAround", false,
     [](SceneObject& o, const MaterialPtr&) {
         auto* a = o.AddComponent<RotateAround>();
         a->distance = 2.0f;
         a->speed = 0.5f;
         a->decorative = true;
     }},
    {"SpriteImageAnimation", true,
     [](SceneObject& o, const MaterialPtr&) {
         o.AddComponent<Engine::UI::Image>();
         auto* a = o.AddComponent<SpriteImageAnimation>();
         // With three pictures, an advance by one or by two still ends on a different one, so a
         // beat that skips a picture counts as a move.
         a->sprites = Sprites(3);
         a->rate = 0.05f;
         a->decorative = true;
     }},
    {"RandomTransformAnimation", false,
     [](SceneObject& o, const MaterialPtr&) {
         auto* a = o.AddComponent<RandomTransformAnimation>();
         a->to = {{50, 0, 0}};
         // Far longer than the test plays, so the animation cannot reach its end and stand still
         // for that reason.
         a->duration = 100.0f;
         a->delay = 0.2f;
         a->decorative = true;
         a->ResetTrigger();
     }},
    {"AnimateTransform", false,
     [](SceneObject& o, const MaterialPtr&) {
         auto* a = o.AddComponent<AnimateTransform>();
         a->to = {0, 50, 0};
         a->duration = 100.0f;
         a->decorative = true;
     }},
    {"TransformAnimations (looping)", false,
     [](SceneObject& o, const MaterialPtr&) {
         auto* a = o.AddComponent<TransformAnimations>();
         TransformAnimation grow;
         grow.animationType = AnimationType::SCALE;
         grow.from = {1, 1, 1};
         grow.to = {2, 2, 1};
         // One run takes 0.4 s, or 24 frames, which holds about five beats. The eight moves asked
         // for in a second are therefore reached only if the animation starts over.
         grow.duration = 0.4f;
         a->animations = {grow};
         a->decorative = true;
     }},
    {"UI TransformAnimation", true,
     [](SceneObject& o, const MaterialPtr&) {
         Engine::UI::RectTransform::Of(o).SetSizeDelta({100, 100});
         auto* a = o.AddComponent<Tolvane::UI::TransformAnimation>();
         a->Init(100.0f, 3.0f, 2.0f);
         a->decorative = true;
     }},
    {"DelayedMoveTo", false,
     [](SceneObject& o, const MaterialPtr&) {
         auto* a = o.AddComponent<DelayedMoveTo>();
         a->moveTo = {100, 0, 0};
         a->speed = 0.1f;
         a->decorative = true;
     }},
    {"ImageColorAnimation", true,
     [](SceneObject& o, const MaterialPtr&) {
         o.AddComponent<Engine::UI::Image>();
         auto* a = o.AddComponent<Tolvane::UI::ImageColorAnimation>();
         a->Init(0.5f, Rgba(0, 0, 0, 1), Rgba(1, 1, 1, 1), 9999)->decorative = true;
     }},
    {"MaterialAnimation", false,
     [](SceneObject& o, const MaterialPtr& material) {
         auto* a = o.AddComponent<MaterialAnimation>();
         a->material = material;
         a->textures = {std::make_shared<Texture2D>(1, 1), std::make_shared<Texture2D>(1, 1),
                        std::make_shared<Texture2D>(1, 1)};
         a->rate = 0.05f;
         a->decorative = true;
     }},
    {"MaterialOffsetAnimator", false,
     [](SceneObject& o, const MaterialPtr& material) {
         auto* a = o.AddComponent<MaterialOffsetAnimator>();
         a->material = material;
         a->offset = {0.5f, 0.25f};
         a->decorative = true;
     }},
    {"MaterialTextureScale (breathing)", false,
     [](SceneObject& o, const MaterialPtr& material) {
         // The renderer must be there for the tiling to have something to act on.
         o.AddComponent<MeshRenderer>()->SetSharedMaterial(material);
         auto* a = o.AddComponent<MaterialTextureScale>();
         a->textureScale = {3.0f, 2.0f};
         a->breath = 0.1f;
         a->breathPeriod = 2.0f;
         a->decorative = true;
     }},
};

} // namespace

// Every case gets a fresh runtime and material, so neither beats nor changes carry over from the
// one before. Each goes through three phases in order: play, rest, and play again after input.
TEST(DecorativeAnimations, MoveOnlyOnBeatsStandWhileRestingAndResumeOnInput) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Runtime rt;
        // Needed for the second phase: a headless runtime does not rest by itself, and the loop
        // that waits for resting would not end.
        rt.SetDecorationRestAfter(kRestAfter);
        auto material = std::make_shared<Material>();
        SceneObject* obj = c.ui ? Engine::UI::CreateUIObject(rt, c.name) : rt.CreateObject(c.name);
        c.add(*obj, material);
        rt.Run(2, kDt); // first frames: starts may place the object

        // One second of play: the picture changes on beat frames only, and on most of them.
        int beats = 0, moves = 0;
        // Two frames have already run, so this covers frames 3 to 62. Beats fall on frames 5, 10
        // and so on up to 60, which makes twelve.
        for (int frame = 0; frame < 60; ++frame) {
            const Look before = LookOf(*obj, *material);
            rt.Step(kDt);
            const bool moved = !(LookOf(*obj, *material) == before);
            // Asked after the step, so it tells about the frame that was just run and matches the
            // two looks around it.
            if (rt.DecorationBeat()) {
                ++beats;
                moves += moved ? 1 : 0;
            } else {
                EXPECT_FALSE(moved) << "moved between beats, frame " << frame;
            }
        }
        EXPECT_EQ(beats, 12);
        // Fewer than the twelve beats, because not every beat has to change the look: the random
        // transform, for one, has a delay of 0.2 s, which is 12 frames and takes up two beats or
        // more.
        EXPECT_GE(moves, 8);

        // No input for a while: it stands, beats or not.
        while (!rt.DecorationResting())
            rt.Step(kDt);
        const Look held = LookOf(*obj, *material);
        // Two seconds, many times the length of a beat, so an animation that ignored the rest
        // would have moved by now.
        rt.Run(120, kDt);
        EXPECT_TRUE(LookOf(*obj, *material) == held) << "moved while resting";

        // Input: it moves on from the first beat after it, without a leap over the rest.
        rt.NoteInput();
        // With a beat on every fifth frame, six frames contain at least one wherever in the cycle
        // the input arrives.
        rt.Run(6, kDt);
        EXPECT_FALSE(LookOf(*obj, *material) == held) << "did not resume on input";
    }
}

// Headless runs never rest, and the beats land on the same frames whatever the animation.
TEST(DecorativeAnimations, ARotatorTurnsByTheTimeBetweenBeats) {
    // The rest time is left alone here, so ten seconds without input still count as play.
    Runtime rt;
    SceneObject* obj = rt.CreateObject("star");
    auto* rotator = obj->AddComponent<Rotator>();
    rotator->axis = {0, 0, 60};
    rotator->decorative = true;
    rt.Run(4, kDt);
    EXPECT_FLOAT_EQ(obj->GetTransform().EulerAngles().z, 0.0f) << "no beat yet";
    rt.Step(kDt); // the fifth frame: one twelfth of a second has passed
    EXPECT_NEAR(obj->GetTransform().EulerAngles().z, 5.0f, 1e-3f);
    // This makes 600 frames in all: ten seconds at 60 degrees a second are 600 degrees, read back
    // as 240 after one full turn. The tolerance is wider because rounding adds up over 120 beats.
    rt.Run(595, kDt);
    EXPECT_NEAR(obj->GetTransform().EulerAngles().z, 240.0f, 0.05f) << "ten seconds, nothing lost";
    // The beat still comes after five frames, but only half of their time counts: 60 * 0.5 / 12 =
    // 2.5 degrees.
    rt.SetTimeScale(0.5f);
    rt.Run(5, kDt);
    EXPECT_NEAR(obj->GetTransform().EulerAngles().z, 242.5f, 0.05f) << "scaled time";
}
