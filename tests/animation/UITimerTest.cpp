/*
 * Steps a timer through simulated frames and reads the countdown back from the image's fill, the
 * label's text and a count of fired events. The fixture builds that scene anew for each test, and
 * Steps moves time on by 0.25 s a frame. A quarter is exact in binary, so forty frames add up to
 * exactly ten seconds and the frame of expiry is certain.
 */
#include "animation/UITimer.h"

#include "engine/core/Log.h"
#include "engine/culture/Culture.h"
#include "tests/engine/ui/UIScene.h"

#include <string>
#include <vector>

using namespace Engine;
using Lines = std::vector<std::string>;

namespace {

// A ten-second countdown on a filled image with its seconds label as a child.
class Countdown : public TestSupport::UIScene {
protected:
    Countdown() {
        Culture::SetCurrent("en-US");
        Runtime::BuildScope scope(rt);
        image = AddImage("Clock", {0, 0}, {200, 200});
        image->SetType(UI::ImageType::Filled);
        image->SetFillMethod(UI::FillMethod::Radial360);
        label = Element("Seconds", {0, 0}, {200, 100}, image->GetSceneObject())->AddComponent<UI::Text>();
        timer = image->GetSceneObject()->AddComponent<Tolvane::UI::Timer>();
        timer->time = 10.0f;
        timer->OnTimerEvent.AddListener([this] { ++fired; });
    }
    // The culture is set through a static call and would outlast the fixture, so later tests need
    // it put back.
    ~Countdown() override { Culture::UseEnvironment(); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            rt.Step(0.25f);
    }

    UI::Image* image = nullptr;
    UI::Text* label = nullptr;
    Tolvane::UI::Timer* timer = nullptr;
    int fired = 0;
};

} // namespace

TEST_F(Countdown, EmptiesTheFillShowsWholeSecondsAndFiresOnEveryFrameOnceOver) {
    // 9.75 s remain: the label rounds to 10 while the fill keeps the fraction, 9.75 / 10.
    Steps(1);
    EXPECT_EQ(label->GetText(), "10");
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.975f);
    Steps(19);
    EXPECT_EQ(label->GetText(), "5");
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.5f);
    Steps(19);
    EXPECT_EQ(fired, 0);
    Steps(1);
    EXPECT_EQ(fired, 1) << "at ten seconds";
    EXPECT_EQ(image->FillAmount(), 0.0f);
    EXPECT_EQ(label->GetText(), "0");
    // Frame 44 is at 11 s, so the label runs on below zero to 10 - 11.
    Steps(4);
    EXPECT_EQ(fired, 5) << "every frame from expiry on";
    EXPECT_EQ(label->GetText(), "-1");
}

TEST_F(Countdown, EveryEnablingRestartsTheCountdownAndDisablingStopsTheEvent) {
    // Frames 40 to 44 each fire, giving five.
    Steps(44);
    ASSERT_EQ(fired, 5);
    image->GetSceneObject()->SetActive(false);
    Steps(4);
    EXPECT_EQ(fired, 5);
    image->GetSceneObject()->SetActive(true);
    // Without a restart this frame would fire a sixth time and show a negative number.
    Steps(1);
    EXPECT_EQ(label->GetText(), "10");
    EXPECT_EQ(fired, 5);
}

TEST_F(Countdown, ATimerWithoutItsImageSaysSoAndStillCountsDown) {
    LogCapture log;
    SceneObject* obj = Element("Bare", {0, 0}, {10, 10});
    auto* bare = obj->AddComponent<Tolvane::UI::Timer>();
    bare->time = 0.5f;
    // Called by hand once time is set; two frames of 0.25 s then just reach 0.5.
    bare->OnEnable();
    int bareFired = 0;
    bare->OnTimerEvent.AddListener([&] { ++bareFired; });
    Steps(2);
    EXPECT_EQ(log.Texts(LogLevel::Error),
              Lines{"Timer needs an Image on its own object to show the countdown"});
    EXPECT_EQ(bareFired, 1);
}
