/*
 * Drives an Animator by hand-stepped time and checks which state it is in and what that state
 * writes to scale, position or colour. Tests set a trigger, call Step and then read the result,
 * because a trigger is acted on during a step and not when it is set. The step that enters a state
 * also plays its time in that state, so expected values include that first step. The fixture's
 * states and transitions serve all but the last test, which builds its own runtime to check how
 * decorative states pause when there has been no input.
 */
#include "engine/ui/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::UI;

namespace {

// A button-like element: Idle; any state -> Pop on "pop", back to Idle when Pop ends; Idle -> Slide on
// "slide"; Slide -> Idle on "back"; Idle -> Blink on "blink".
class AnimatorStates : public ::testing::Test {
protected:
    AnimatorStates() {
        obj = CreateUIObject(rt, "Element");
        image = obj->AddComponent<Image>();
        animator = obj->AddComponent<Animator>();
        // With no start value a track begins from whatever the property holds on entering. At zero
        // length Idle puts the scale at 1 at once.
        animator->AddState(
            {"Idle", 0.0f, AnimationLoop::Once, {{AnimatedProperty::Scale, std::nullopt, {1, 1, 1, 0}}}});
        // Falls from 1.2 to 1 in 0.2 s, so one default step of 0.1 s shows 1.1 and a second one
        // ends it.
        animator->AddState({"Pop",
                            0.2f,
                            AnimationLoop::Once,
                            {{AnimatedProperty::Scale, Vec4{1.2f, 1.2f, 1, 0}, {1, 1, 1, 0}}}});
        animator->AddState({"Slide",
                            0.4f,
                            AnimationLoop::Once,
                            {{AnimatedProperty::Position, std::nullopt, {100, 0, 0, 0}}}});
        animator->AddState({"Blink",
                            0.5f,
                            AnimationLoop::PingPong,
                            {{AnimatedProperty::Color, Vec4{1, 1, 1, 1}, {1, 0, 0, 1}}}});
        animator->AddTransition({"", "Pop", "pop", false, 1.0f});
        // The exit time is a share of the state's length, not seconds: 1 lets Pop leave after its
        // 0.2 s. Where the flag before it is false, as for Slide, the trigger is taken without
        // waiting for the end.
        animator->AddTransition({"Pop", "Idle", "", true, 1.0f});
        animator->AddTransition({"Idle", "Slide", "slide", false, 1.0f});
        animator->AddTransition({"Slide", "Idle", "back", false, 1.0f});
        animator->AddTransition({"Idle", "Blink", "blink", false, 1.0f});
        animator->SetDefaultState("Idle");
        // It was enabled before it had states: enabling again enters the default state at once.
        obj->SetActive(false);
        obj->SetActive(true);
    }
    void Step(float dt = 0.1f) { rt.Step(dt); }
    float ScaleX() const { return obj->GetTransform().LocalScale().x; }

    // gtest builds a new fixture for each test, so triggers, transitions and time scale changed in
    // one test don't reach another.
    Runtime rt;
    SceneObject* obj = nullptr;
    Image* image = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorStates, ATriggerTakesItsTransitionAndIsConsumed) {
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    Step();
    EXPECT_EQ(animator->CurrentStateName(), "Idle");

    animator->SetTrigger("pop");
    Step(); // enters Pop (1.2) and plays 0.1 s of it
    EXPECT_EQ(animator->CurrentStateName(), "Pop");
    EXPECT_NEAR(ScaleX(), 1.1f, 1e-5f);
    EXPECT_FALSE(animator->GetTrigger("pop"));
    Step(); // Pop ends: back to Idle on its exit time
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_NEAR(ScaleX(), 1.0f, 1e-5f);

    // From any state: a second pop during a pop restarts it.
    animator->SetTrigger("pop");
    Step();
    // Without this trigger the next step would complete Pop's 0.2 s and return to Idle at scale 1.
    // The restart gives 1.1 again.
    animator->SetTrigger("pop");
    Step();
    EXPECT_EQ(animator->CurrentStateName(), "Pop");
    EXPECT_NEAR(ScaleX(), 1.1f, 1e-5f);
}

TEST_F(AnimatorStates, AResetTriggerTakesNoTransition) {
    animator->SetTrigger("slide");
    animator->ResetTrigger("slide");
    Step();
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    // Had Slide been entered, this step would have moved x a quarter of the way, to 25.
    EXPECT_EQ(obj->GetTransform().LocalPosition().x, 0.0f);
}

TEST_F(AnimatorStates, ATriggerWithoutATransitionFromHereWaitsForOne) {
    animator->SetTrigger("back"); // Idle has no "back" transition
    Step();
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_TRUE(animator->GetTrigger("back"));
    animator->SetTrigger("slide");
    Step(); // Idle -> Slide; the waiting "back" is seen on the next step
    EXPECT_EQ(animator->CurrentStateName(), "Slide");
    Step();
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_FALSE(animator->GetTrigger("back"));
}

TEST_F(AnimatorStates, StatesDrivePositionAndColourOverTime) {
    RectTransform& rect = RectTransform::Of(*obj);
    rect.SetAnchoredPosition({20, 5});
    animator->SetTrigger("slide");
    Step(0.2f); // from the position on entering (20, 5) to (100, 0), half way
    EXPECT_NEAR(rect.AnchoredPosition().x, 60.0f, 1e-4f);
    EXPECT_NEAR(rect.AnchoredPosition().y, 2.5f, 1e-4f);
    // 0.5 s in total overruns the 0.4 s length, and the value stops exactly at the target.
    Step(0.3f);
    EXPECT_EQ(rect.AnchoredPosition(), Vec2(100, 0));
    EXPECT_EQ(animator->CurrentStateName(), "Slide") << "no exit time: it stays at the end";

    animator->SetTrigger("back");
    // Blink can only be entered from Idle, so Slide has to be left in a step of its own first.
    Step();
    animator->SetTrigger("blink");
    std::vector<float> green;
    for (int i = 0; i < 5; ++i) {
        Step(0.25f);
        green.push_back(image->Color().g);
    }
    // Back and forth between white and red every half second.
    const std::vector<float> expected{0.5f, 0.0f, 0.5f, 1.0f, 0.5f};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(green[i], expected[i], 1e-4f) << i;
}

TEST_F(AnimatorStates, UnscaledModeRunsWhileTheGameIsPaused) {
    rt.SetTimeScale(0.0f);
    animator->SetTrigger("pop");
    // The trigger is taken even with no scaled time passing: Pop is entered and shows its start
    // value.
    Step();
    EXPECT_NEAR(ScaleX(), 1.2f, 1e-5f) << "scaled time stands still";
    animator->SetUpdateMode(Animator::UpdateMode::UnscaledTime);
    Step();
    EXPECT_NEAR(ScaleX(), 1.1f, 1e-5f);
}

TEST_F(AnimatorStates, DisablingClearsTriggersAndEnablingStartsOver) {
    animator->SetTrigger("slide");
    Step();
    animator->SetTrigger("pop");
    // At this point Slide is playing and "pop" is pending; neither may survive the disable.
    animator->SetEnabled(false);
    EXPECT_FALSE(animator->GetTrigger("pop"));
    animator->SetEnabled(true);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    // A leftover "pop" would be taken here, since it applies from any state.
    Step();
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorStates, UnknownStatesAreReported) {
    LogCapture log;
    animator->Play("Nope");
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    animator->AddTransition({"Idle", "Missing", "go", false, 1.0f});
    animator->SetTrigger("go");
    Step();
    // The whole list is compared, so each bad name must be reported exactly once, and the state
    // stays Idle both times.
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{"Animator: no state named \"Nope\"",
                                        "Animator: no state named \"Missing\""}));
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

} // namespace

TEST(AnimatorDecoration, ADecorativeStateHoldsStillWhileDecorationRestsAndStillTakesItsTriggers) {
    Runtime rt;
    rt.SetDecorationRestAfter(1.0);
    SceneObject* obj = CreateUIObject(rt, "Pulse");
    auto* animator = obj->AddComponent<Animator>();
    animator->AddState(
        {"Idle", 0.0f, AnimationLoop::Once, {{AnimatedProperty::Scale, std::nullopt, {1, 1, 1, 0}}}});
    // The scale grows by 1 per second, so the numbers below read as seconds played plus 1. The
    // trailing true makes the state decorative.
    animator->AddState({"Pulse",
                        2.0f,
                        AnimationLoop::PingPong,
                        {{AnimatedProperty::Scale, Vec4{1, 1, 1, 0}, {3, 3, 1, 0}}},
                        true});
    animator->AddTransition({"", "Pulse", "pulse", false, 1.0f});
    animator->AddTransition({"", "Idle", "calm", false, 1.0f});
    obj->SetActive(false);
    obj->SetActive(true);
    const auto scale = [&] { return obj->GetTransform().LocalScale().x; };

    animator->SetTrigger("pulse");
    rt.Step(0.01f); // enters the pulse
    // The entering step has already played its 0.01 s, which is why the beat below ends at 1 +
    // 0.01 + 0.12 = 1.13.
    const float entered = scale();
    rt.Step(0.01f);
    EXPECT_FLOAT_EQ(scale(), entered) << "steps on the runtime's decoration beat, not every frame";
    rt.Step(0.1f);
    ASSERT_TRUE(rt.DecorationBeat());
    // The beat carries all the time since the previous beat (0.12 s), the frame it entered on too.
    EXPECT_NEAR(scale(), 1.13f, 1e-4f);
    // Brings the time without input to 0.5 s, still under the 1 s limit, and the scale to 1.13 +
    // 0.38.
    rt.Step(0.38f);
    EXPECT_NEAR(scale(), 1.51f, 1e-4f) << "moves while there was input lately";
    rt.Step(0.5f); // one second without input: decoration rests from here
    const float held = scale();
    for (int i = 0; i < 3; ++i)
        rt.Step(0.5f);
    EXPECT_FLOAT_EQ(scale(), held) << "holds still while resting";

    rt.NoteInput();
    rt.Step(0.5f);
    EXPECT_NE(scale(), held) << "input wakes it";

    // 1.5 s more without input passes the 1 s limit again.
    for (int i = 0; i < 3; ++i)
        rt.Step(0.5f);
    // Stops the test if decoration is not resting, as the checks after it would then prove
    // nothing.
    ASSERT_TRUE(rt.DecorationResting());
    animator->SetTrigger("calm");
    rt.Step(0.5f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle") << "a trigger is taken while resting";
    EXPECT_FLOAT_EQ(scale(), 1.0f);
}
