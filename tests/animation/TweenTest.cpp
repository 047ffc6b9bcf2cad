// The tweens: one timing model (elapsed / duration clamped, duration 0 at the end at once), each
// member's own time base, and the two sequence players.

#include "VecMatchers.h"
#include "animation/tween/AnimationController.h"
#include "animation/tween/ImageLerp.h"
#include "animation/tween/LerpFillAmount.h"
#include "animation/tween/TweenAnimation.h"
#include "animation/tween/TweenPosition.h"
#include "animation/tween/TweenRotation.h"
#include "animation/tween/TweenScale.h"
#include "animation/tween/TweenSpriteColor.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace Engine;
using namespace Tolvane::SimpleTween;

namespace {

// A quarter of a second is exact in binary, so a 1 s tween advances by exactly 0.25 per frame.
constexpr float kDt = 0.25f;

// Kept apart from the test fixture so that tests looping over the members can build a fresh scene
// for each one.
struct TweenScene {
    Runtime rt;
    SceneObject* obj = nullptr;
    SpriteRenderer* sprite = nullptr;
    UI::Image* image = nullptr;

    TweenScene() {
        obj = UI::CreateUIObject(rt, "Tweened", nullptr);
        sprite = obj->AddComponent<SpriteRenderer>();
        image = obj->AddComponent<UI::Image>();
    }
    template <typename T> T* Add(const std::function<void(T&)>& setUp) {
        // The object is inactive while the tween is added and set up, so the tween is first
        // enabled with its fields already filled in. The same switch disables and enables again
        // every other component on the object.
        obj->SetActive(false);
        T* t = obj->AddComponent<T>();
        setUp(*t);
        obj->SetActive(true);
        return t;
    }
    void Frame() { rt.Step(kDt); }
    Vec3 Position() const { return obj->GetTransform().LocalPosition(); }
    Vec3 Scale() const { return obj->GetTransform().LocalScale(); }
    float RotationZ() const { return obj->GetTransform().LocalEulerAngles().z; }
};

// One tween of each member: 1 s, from one value to another; `duration` overrides.
struct Member {
    std::string name;
    std::function<void(TweenScene&, float duration)> add;
    std::function<float(TweenScene&)> progress; // 0 at the start value, 1 at the end value
    // True if the tween is expected to stop at time scale 0, false if it runs in real time.
    bool scaledTime;
};

std::vector<Member> Members() {
    return {
        {"TweenPosition",
         [](TweenScene& f, float d) {
             f.Add<TweenPosition>([d](TweenPosition& t) {
                 t.duration = d;
                 t.target = {8, 0, 0};
                 // Only axes that are switched on are driven; without this the x position would
                 // not move.
                 t.xAxis = true;
             });
         },
         [](TweenScene& f) { return f.Position().x / 8.0f; }, true},
        {"TweenRotation",
         [](TweenScene& f, float d) {
             f.Add<TweenRotation>([d](TweenRotation& t) {
                 t.duration = d;
                 // Staying between 0 and 360 matters, because the Euler angle is read back and a
                 // negative angle would come back as its positive equivalent.
                 t.target = {0, 0, 80};
                 t.zAxis = true;
             });
         },
         [](TweenScene& f) { return f.RotationZ() / 80.0f; }, true},
        {"TweenScale",
         [](TweenScene& f, float d) {
             f.Add<TweenScale>([d](TweenScale& t) {
                 t.duration = d;
                 t.from = Vec3(0.0f);
                 t.to = Vec3(2.0f);
             });
         },
         [](TweenScene& f) { return f.Scale().x / 2.0f; }, false},
        {"TweenSpriteColor",
         [](TweenScene& f, float d) {
             f.Add<TweenSpriteColor>([d](TweenSpriteColor& t) {
                 t.duration = d;
                 t.startColor = {0, 0, 0, 1};
                 t.targetColor = {1, 0, 0, 1};
             });
         },
         [](TweenScene& f) { return f.sprite->Color().r; }, true},
        {"ImageLerp",
         [](TweenScene& f, float d) {
             f.Add<ImageLerp>([d](ImageLerp& t) {
                 t.duration = d;
                 t.start = {0, 0, 0, 1};
                 t.end = {0, 1, 0, 1};
             });
         },
         [](TweenScene& f) { return f.image->Color().g; }, false},
        {"TweenAnimation",
         [](TweenScene& f, float d) {
             f.Add<TweenAnimation>([d](TweenAnimation& t) {
                 TransformAnimation step;
                 step.from = Vec3(0.0f);
                 step.to = Vec3(2.0f);
                 step.duration = d;
                 // The time base belongs to the step here, so this line is what makes the `true`
                 // at the end of this entry correct.
                 step.unscaledDeltaTime = false;
                 t.transformAnimations = {step};
             });
         },
         [](TweenScene& f) { return f.Scale().x / 2.0f; }, true},
    };
}

struct Tweens : ::testing::Test, TweenScene {};

} // namespace

// After one frame of 0.25 s a 1 s tween must be at 0.25 and after two at 0.5. A duration of 0 has
// no usable elapsed / duration, so it must count as finished instead of dividing.
TEST(TweenMembers, EveryMemberMovesLinearlyAndADurationOfZeroEndsOnTheFirstFrame) {
    for (const Member& m : Members()) {
        {
            TweenScene f;
            m.add(f, 1.0f);
            f.Frame();
            EXPECT_NEAR(m.progress(f), 0.25f, 1e-4f) << m.name;
            f.Frame();
            EXPECT_NEAR(m.progress(f), 0.5f, 1e-4f) << m.name;
        }
        TweenScene g;
        m.add(g, 0.0f);
        g.Frame();
        EXPECT_NEAR(m.progress(g), 1.0f, 1e-4f) << m.name << " with duration 0";
    }
}

TEST(TweenMembers, TimeScaleZeroStopsTheScaledTweensOnly) {
    for (const Member& m : Members()) {
        TweenScene f;
        // Set before the tween is added, so no scaled time can pass for it.
        f.rt.SetTimeScale(0.0f);
        m.add(f, 1.0f);
        f.Frame();
        f.Frame();
        // Two frames are 0.5 s of real time, which takes a 1 s tween halfway.
        EXPECT_NEAR(m.progress(f), m.scaledTime ? 0.0f : 0.5f, 1e-4f) << m.name;
    }
    TweenScene f;
    f.rt.SetTimeScale(0.0f);
    auto fill = std::make_shared<LerpFillAmount>(f.image, 0.0f, 1.0f, 1.0f, nullptr, nullptr);
    // LerpFillAmount is not a component, so the Runtime does not drive it. Start and Update are
    // called by hand, with Update after the step so that it sees that frame's time.
    fill->Start();
    f.Frame();
    fill->Update();
    EXPECT_NEAR(f.image->FillAmount(), 0.25f, 1e-4f) << "LerpFillAmount runs in real time";
}

TEST_F(Tweens, APositionTweenOnOneAxisLeavesTheOthersToWhateverMovesThem) {
    obj->GetTransform().SetLocalPosition({3, 0, 1});
    Add<TweenPosition>([](TweenPosition& t) {
        // The 9s are decoys: they would turn up in x or z if the tween wrote axes that are not
        // switched on.
        t.start = {9, 0, 9};
        t.target = {9, 4, 9};
        t.yAxis = true;
    });
    Frame();
    EXPECT_TRUE(Near(Position(), {3, 1, 1}));
    obj->GetTransform().SetLocalPosition({5, 1, 2});
    Frame();
    // y runs from 0 to 4 and is at 2 after half a second, while x and z keep the values written
    // between the frames.
    EXPECT_TRUE(Near(Position(), {5, 2, 2}));
}

TEST_F(Tweens, ATweenAnimationWithNoStepsIsCompleteAndWithOneStepReplaysIt) {
    SceneObject* still = rt.CreateObject("Still");
    auto* empty = still->AddComponent<TweenAnimation>();
    EXPECT_TRUE(empty->IsComplete());
    Frame();
    EXPECT_TRUE(Near(still->GetTransform().LocalScale(), {1, 1, 1}));

    auto* cycle = Add<TweenAnimation>([](TweenAnimation& t) {
        TransformAnimation step;
        step.from = Vec3(1.0f);
        step.to = Vec3(2.0f);
        step.duration = 0.5f;
        t.transformAnimations = {step};
    });
    std::vector<float> seen;
    for (int i = 0; i < 6; ++i) {
        Frame();
        seen.push_back(Scale().x);
    }
    // Two frames to the end, a frame back at `from`, two frames to the end again.
    EXPECT_EQ(seen, (std::vector<float>{1.5f, 2.0f, 1.0f, 1.5f, 2.0f, 1.0f}));
    EXPECT_FALSE(cycle->IsComplete());
    // Moves the scale to 1.5 first; otherwise it would already be at `from` and disabling would
    // prove nothing.
    Frame();
    cycle->SetEnabled(false);
    EXPECT_TRUE(Near(Scale(), {1, 1, 1})) << "disabling returns to the first step's from";
}

TEST_F(Tweens, ImageLerpPingPongsWhenLoopingAndOtherwiseStopsAtTheEnd) {
    auto* lerp = Add<ImageLerp>([](ImageLerp& t) {
        t.duration = 0.5f;
        t.start = {0, 0, 0, 1};
        t.end = {1, 1, 1, 1};
        t.loop = true;
    });
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
        Frame();
        seen.push_back(image->Color().r);
    }
    // Each direction takes two frames of 0.25 s, and the way back begins without an extra frame at
    // the end.
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f, 0.5f, 0.0f}));

    // The fourth frame ended at the start colour, so the next two frames play one more leg to the
    // end, where the tween now stops.
    lerp->loop = false;
    Frame();
    Frame();
    EXPECT_FALSE(lerp->Enabled());
    // Removes the red, so the check below can only pass if the enabled tween writes the end colour
    // again.
    image->SetColor({0, 0, 1, 1});
    lerp->SetEnabled(true);
    Frame();
    EXPECT_FLOAT_EQ(image->Color().r, 1.0f) << "enabled again it shows the end colour";
    EXPECT_FALSE(lerp->Enabled());
}

TEST_F(Tweens, AnAnimationControllerPlaysItsStepsInTurnAndDisabledMidwayFinishesTheLastStep) {
    auto* controller = obj->AddComponent<AnimationController>();
    UI::Image* other = obj->AddComponent<UI::Image>();
    std::vector<std::string> events;
    // The callbacks run after this lambda has returned, so they hold `name` by copy. `events`
    // belongs to the test and is held by reference.
    auto step = [&events](UI::Image* target, float from, float to, std::string name) {
        return std::make_shared<LerpFillAmount>(
            target, from, to, 0.5f, [&events, name] { events.push_back(name + " start"); },
            [&events, name] { events.push_back(name + " done"); });
    };
    controller->StartAnimation({step(image, 0.2f, 1.0f, "a"), step(other, 0.0f, 0.6f, "b")}, 0);
    // The first step starts inside StartAnimation, before any frame: its callback has run and its
    // starting fill is applied.
    EXPECT_EQ(events, std::vector<std::string>{"a start"});
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.2f);
    Frame();
    // Halfway through 0.5 s: 0.2 + 0.8 * 0.5 = 0.6.
    EXPECT_NEAR(image->FillAmount(), 0.6f, 1e-5f);
    Frame();
    // The frame that finishes one step also starts the next, so both callbacks come in the same
    // frame.
    EXPECT_EQ(events, (std::vector<std::string>{"a start", "a done", "b start"}));
    EXPECT_FLOAT_EQ(other->FillAmount(), 0.0f) << "the next step moves from the next frame on";

    // Replaces the sequence while "b" is still running. Clearing the events afterwards leaves out
    // whatever this call reported.
    controller->StartAnimation({step(image, 0.0f, 1.0f, "c"), step(other, 0.0f, 0.6f, "d")}, 0);
    events.clear();
    Frame();
    controller->SetEnabled(false);
    // "c" was only halfway and is dropped without its completion callback, and "d" reports being
    // done without ever reporting a start.
    EXPECT_EQ(events, std::vector<std::string>{"d done"}) << "the last step, whichever was running";
    EXPECT_FLOAT_EQ(other->FillAmount(), 0.6f);
    // IsPlaying still answers true after disabling, so it cannot be used to tell whether the
    // controller is enabled.
    EXPECT_TRUE(controller->IsPlaying());
}

// Disabling the controller finishes the last step, and here that happens inside the step's own
// completion callback. The step must already count as completed by then, or the callback would run
// a second time from within itself.
TEST_F(Tweens, ALastStepWhoseCompletionDisablesTheControllerCompletesOnce) {
    auto* controller = obj->AddComponent<AnimationController>();
    int completions = 0;
    // At 0.25 s the step completes in the very first frame.
    auto last = std::make_shared<LerpFillAmount>(image, 0.0f, 1.0f, 0.25f, nullptr, [&] {
        ++completions;
        controller->SetEnabled(false); // a panel that closes the screen the bar is on
    });
    controller->StartAnimation({last}, 0);
    Frame();
    EXPECT_EQ(completions, 1);
}
