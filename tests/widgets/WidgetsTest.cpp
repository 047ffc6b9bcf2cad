// The small widgets: cursor, pickup text, game timer, notices and development-build controls.

#include "animation/ImageColorAnimation.h"
#include "engine/app/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scores/NotificationManager.h"
#include "widgets/DebugBuildButton.h"
#include "widgets/GameTimer.h"
#include "widgets/MouseCursor.h"
#include "widgets/NoticeImage.h"
#include "widgets/PickupText.h"
#include "widgets/PlatformContent.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

namespace {

// 50 frames make one second, which is how the frame counts below translate into times.
constexpr float kStep = 0.02f;

struct Widgets : ::testing::Test {
    Runtime rt;
    InputSystem input{rt};

    // The build scope ends when this returns, so components that a test adds come after it.
    SceneObject* Make(const char* name) {
        Runtime::BuildScope scope(rt);
        return rt.CreateObject(name);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.Step(kStep);
    }
};

} // namespace

TEST_F(Widgets, PickupTextStaysOpaqueForHalfItsLifeThenFadesToHalfAndGoes) {
    SceneObject* obj = Make("Pickup Text");
    auto* mesh = obj->AddComponent<TextMesh>();
    auto* label = obj->AddComponent<PickupText>();
    label->text = "+10";
    label->color = "ff0000";
    label->duration = 1.0f;
    // The text removes its own object at the end of its life. The handle then gives null, where
    // the raw pointer would dangle.
    Handle<SceneObject> handle = obj;
    Frames(1);
    EXPECT_EQ(mesh->Text(), "<color=#ff0000ff>+10</color>");
    EXPECT_FLOAT_EQ(obj->GetTransform().LocalScale().x, 0.75f);
    // Together with the first frame this makes 25 x 0.02 = 0.5 s, the last moment at full opacity.
    Frames(24); // 0.5 s of life gone
    EXPECT_EQ(mesh->Text(), "<color=#ff0000ff>+10</color>");
    Frames(25); // the last frame before the life runs out
    ASSERT_TRUE(handle.Get());
    const std::string last = mesh->Text();
    ASSERT_EQ(last.size(), std::string("<color=#ff0000ff>+10</color>").size());
    // The two alpha digits follow "<color=#" (8 characters) and the six colour digits, so they
    // start at index 14. Half opacity is about 0x80, and the range around it allows for rounding
    // and the exact frame time.
    const int alpha = std::stoi(last.substr(14, 2), nullptr, 16);
    EXPECT_GE(alpha, 0x7a);
    EXPECT_LE(alpha, 0x82);
    EXPECT_NEAR(obj->GetTransform().Position().y, 50 * kStep, 1e-3f); // one unit per second
    // Two frames rather than one leave room for float error in the summed time.
    Frames(2);
    EXPECT_FALSE(handle.Get());
}

TEST_F(Widgets, GameTimerBlinksInTheLastQuarterAndCallsBackOnceWhenTheTimeIsUp) {
    SceneObject* bar = Make("Bar");
    auto* fill = bar->AddComponent<UI::Image>();
    auto* text = Make("Seconds")->AddComponent<UI::Text>();
    auto* timer = Make("Timer")->AddComponent<GameTimer>();
    timer->gameDuration = 60.0f;
    timer->fillImage = fill;
    timer->timeLeftText = text;
    int ended = 0;
    Frames(1);
    timer->StartGame([&] { ++ended; });
    // Exactly three quarters of 60 s, where the blink must not have started yet. It shows up as an
    // extra component on the bar's object.
    Frames(2250); // 45 s
    EXPECT_EQ(bar->GetComponent<Tolvane::UI::ImageColorAnimation>(), nullptr);
    Frames(10); // 45.2 s
    EXPECT_NE(bar->GetComponent<Tolvane::UI::ImageColorAnimation>(), nullptr);
    // 14.8 s are left and the text shows 15, so part of a second counts as a whole one.
    EXPECT_EQ(text->GetText(), "15");
    EXPECT_NEAR(fill->FillAmount(), 1.0f - 45.2f / 60.0f, 1e-3f);

    // 741 x 0.02 = 14.82 s, which brings the total to 60.02 s.
    Frames(741); // just past 60 s
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(text->GetText(), "00");
    EXPECT_EQ(fill->FillAmount(), 0.0f);
    EXPECT_EQ(timer->GetState(), GameTimer::State::COMPLETE);
    // Another second after the end must not call back again.
    Frames(50);
    EXPECT_EQ(ended, 1);
}

TEST_F(Widgets, StartingAgainDuringTheBlinkRemovesItAndRefillsTheBar) {
    SceneObject* bar = Make("Bar");
    auto* fill = bar->AddComponent<UI::Image>();
    auto* timer = Make("Timer")->AddComponent<GameTimer>();
    timer->gameDuration = 4.0f;
    timer->fillImage = fill;
    timer->StartGame(nullptr);
    // The last quarter of 4 s starts at 3 s, so the blink is running at 3.5 s.
    Frames(175); // 3.5 s
    ASSERT_NE(timer->Blink(), nullptr);
    timer->StartGame(nullptr);
    // The timer lets go of the blink at once, while the component on the bar is looked for after a
    // further frame.
    EXPECT_EQ(timer->Blink(), nullptr);
    Frames(1);
    EXPECT_EQ(bar->GetComponent<Tolvane::UI::ImageColorAnimation>(), nullptr);
    // One frame has used 0.02 / 4 = 0.005 of the bar, so it stands at 0.995.
    EXPECT_NEAR(fill->FillAmount(), 1.0f, 0.01f);
}

TEST_F(Widgets, CursorFollowsThePointerOnTheWorldPlaneAndAParallelViewGivesTheOrigin) {
    Screen::SetSize(400, 300);
    SceneObject* cam = Make("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    cam->GetTransform().SetPosition(Vec3(2, 1, -10)); // looks along +z
    SceneObject* cursor = Make("Cursor");
    cursor->AddComponent<MouseCursor>();
    ScriptedInput::PointerMove(Vec2(200, 150)); // the centre of the screen
    Frames(1);
    EXPECT_NEAR(cursor->GetTransform().Position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(cursor->GetTransform().Position().y, 1.0f, 1e-3f);
    EXPECT_NEAR(cursor->GetTransform().Position().z, -1.0f, 1e-3f);
    // The z of the argument selects the plane, here z = 5, independently of the cursor object's
    // own plane at -1.
    const Vec3 onPlane = MouseCursor::GetCursorPos(Vec3(0, 0, 5));
    EXPECT_NEAR(onPlane.z, 5.0f, 1e-3f);

    cam->GetTransform().SetEulerAngles(Vec3(0, 90, 0)); // now along +x, parallel to the plane
    EXPECT_EQ(MouseCursor::GetCursorPos(Vec3(0, 0, 5)), Vec3(0.0f));
    Frames(1);
    EXPECT_NEAR(cursor->GetTransform().Position().z, -1.0f, 1e-3f); // a miss leaves it where it was
}

TEST_F(Widgets, NoticeImageShowsItsFlagWhenEnabledOnly) {
    auto* notices = Make("Notices")->AddComponent<Tolvane::NotificationManager>();
    SceneObject* dot = Make("Dot");
    auto* image = dot->AddComponent<UI::Image>();
    // The object is switched off while the component is added, so its id is set before it is first
    // enabled and reads the flag.
    dot->SetActive(false);
    dot->AddComponent<Tolvane::UI::NoticeImage>()->notificationId = "store";
    dot->SetActive(true);
    EXPECT_FALSE(image->Enabled());
    notices->SetNotification("store");
    EXPECT_FALSE(image->Enabled()); // no following while enabled
    // Switching off and on enables the component again, which makes it read the flag anew.
    dot->SetActive(false);
    dot->SetActive(true);
    EXPECT_TRUE(image->Enabled());
}

TEST_F(Widgets, DevelopmentAndPlatformObjectsKeepThemselvesOnlyWhereTheyBelong) {
    for (bool on : {false, true}) {
        // Set before the objects are built, since the result is checked right after the scope
        // closes, with no frame in between.
        Application::SetDevelopmentBuild(on);
        SceneObject* debug = nullptr;
        SceneObject* platform = nullptr;
        {
            Runtime::BuildScope scope(rt);
            debug = rt.CreateObject("Debug");
            debug->AddComponent<Tolvane::DebugBuildButton>();
            platform = rt.CreateObject("Platform");
            platform->AddComponent<Tolvane::PlatformContent>()->android = on;
        }
        EXPECT_EQ(debug->ActiveSelf(), on);
        EXPECT_EQ(platform->ActiveSelf(), on);
    }
    // The setting is global, so it is put back for the tests that follow.
    Application::SetDevelopmentBuild(false);
}
