// The sandbox SDK's test screens over a scene: the banner, and full-screen ads that own the input
// (pointer, keys, gamepad) and pause the game's sounds until they are closed.

#include "platform/SandboxAdScreens.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/EventSystem.h"
#include "platform/SandboxAdSdk.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Engine;
using namespace Tolvane::Platform;

namespace {

// What the game beneath would see of the input.
class InputWatcher : public Component {
public:
    // Counts frames in which the press was visible. Each result is added as 0 or 1, so a held
    // button or a swallowed press adds nothing.
    int presses = 0;
    int cancels = 0;
    void Update() override {
        presses += Input::GetMouseButtonDown(0);
        cancels += Input::GetButtonDown("Cancel");
    }
};

// Members are built in declaration order, and that order matters: `video` refers into `sdk`, and
// `screens` needs both `rt` and `sdk` to exist. The counters are atomic because the ad listeners
// run on the SDK's worker thread while the test thread reads them.
class SandboxAdScreensTest : public ::testing::Test {
protected:
    SandboxAdScreensTest() {
        Screen::SetSize(540, 960);
        rt.AddSubsystem(&audio);
        watcher = rt.CreateObject("Watcher")->AddComponent<InputWatcher>();
        music = rt.CreateObject("Music")->AddComponent<AudioSource>();
        // The clip loops, so it cannot run out by itself. A stopped source in a test therefore
        // comes from the ad, not from the clip's end.
        music->SetClip(AudioClip::Create("loop", std::vector<float>(48000, 0.1f)));
        music->SetLoop(true);
        music->Play();
        video.OnAdRewarded.AddListener([this] { rewarded.fetch_add(1); });
        video.OnAdClosed.AddListener([this] { closed.fetch_add(1); });
    }
    // `audio` is declared after `rt` and so is destroyed first. Taking it out here keeps the
    // runtime from holding a pointer to a dead subsystem.
    ~SandboxAdScreensTest() override { rt.RemoveSubsystem(&audio); }

    static SandboxAdSettings Quick() {
        SandboxAdSettings s;
        s.loadDelaySeconds = 0.0;
        s.videoSeconds = 1.0f;
        return s;
    }
    // Waiting first lets the worker finish its loads and notifications, so the step sees their
    // results. What the step itself sets off may still be queued on return, so a test needs
    // another wait before it reads the listener counters.
    void Frame() {
        sdk.WaitUntilIdle();
        rt.Step(0.1f);
    }
    // Loads and shows the rewarded video, then runs one frame so that the screen is up. A failed
    // ASSERT in here leaves only this helper, and the calling test goes on.
    void ShowVideo() {
        video.LoadAd({}, "v");
        sdk.WaitUntilIdle();
        ASSERT_TRUE(video.IsLoaded());
        video.Show();
        Frame();
        ASSERT_EQ(sdk.Showing(), SandboxFullScreen::VIDEO);
    }

    SandboxAdSdk sdk{Quick()};
    Runtime rt;
    InputSystem input{rt};
    AudioSystem audio;
    SandboxAdScreens screens{rt, sdk};
    RewardBasedVideoAd& video = sdk.RewardBasedVideo();
    InputWatcher* watcher = nullptr;
    AudioSource* music = nullptr;
    std::atomic<int> rewarded{0};
    std::atomic<int> closed{0};
};

TEST_F(SandboxAdScreensTest, TheBannerShowsOnceLoadedAndGoesWhenDestroyed) {
    std::shared_ptr<BannerView> banner = sdk.CreateBannerView("b", AdSize::SMART_BANNER, AdPosition::BOTTOM);
    EXPECT_FLOAT_EQ(banner->GetHeightInPixels(), 90.0f);
    banner->LoadAd({});
    Frame();
    SceneObject* shown = rt.Find("TestBanner");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->ActiveInHierarchy());
    banner->Destroy();
    Frame();
    EXPECT_EQ(rt.Find("TestBanner"), nullptr); // inactive objects are not found
    EXPECT_EQ(SandboxAdSdk::SmartBannerHeight(400), 32);
    EXPECT_EQ(SandboxAdSdk::SmartBannerHeight(720), 50);
}

TEST_F(SandboxAdScreensTest, AFullScreenAdOwnsTheInputAndPausesTheSoundsUntilClosed) {
    ShowVideo();
    EXPECT_FALSE(music->IsPlaying());
    ScriptedInput::Tap({100.0f, 100.0f});
    ScriptedInput::KeyPress(KeyCode::Escape); // closes the ad, early: no reward
    Frame();
    ScriptedInput::KeyRelease(KeyCode::Escape);
    // The watcher must see nothing in the frame of the release either. Otherwise the key that
    // closes the ad could also act on the game beneath.
    Frame();
    EXPECT_EQ(watcher->presses, 0);
    EXPECT_EQ(watcher->cancels, 0);
    EXPECT_EQ(sdk.Showing(), SandboxFullScreen::NONE);
    EXPECT_TRUE(music->IsPlaying());
    // The close notification comes from the worker, so the counters are steady only after this
    // wait.
    sdk.WaitUntilIdle();
    EXPECT_EQ(rewarded.load(), 0);
    EXPECT_EQ(closed.load(), 1);
    // With the ad gone the game hears the input again.
    ScriptedInput::Tap({100.0f, 100.0f});
    Frame();
    EXPECT_EQ(watcher->presses, 1);
}

TEST_F(SandboxAdScreensTest, ReturnClosesTheVideoOnlyOnceItHasPlayedToTheEndAndThenPays) {
    ShowVideo();
    // Pressed after about 0.1 s of a 1 s video, so the key must be ignored.
    ScriptedInput::KeyPress(KeyCode::Return);
    Frame();
    ScriptedInput::KeyRelease(KeyCode::Return);
    Frame();
    EXPECT_EQ(sdk.Showing(), SandboxFullScreen::VIDEO) << "not before the end";
    // Ten frames of 0.1 s on top of the three already run give about 1.3 s, past the video's 1 s
    // end.
    for (int i = 0; i < 10; ++i)
        Frame();
    ScriptedInput::KeyPress(KeyCode::Return);
    Frame();
    ScriptedInput::KeyRelease(KeyCode::Return);
    // The wait at the start of this frame also delivers notifications queued by the press frame,
    // before the counters are read below.
    Frame();
    EXPECT_EQ(sdk.Showing(), SandboxFullScreen::NONE);
    EXPECT_EQ(rewarded.load(), 1);
    EXPECT_EQ(closed.load(), 1);
}

TEST_F(SandboxAdScreensTest, ThePointerClosesOnlyWhenPressedAndReleasedOnTheCloseButton) {
    ShowVideo();
    const Vec2 close = screens.CloseButtonCentre();
    // This is the middle of the 540 by 960 screen, away from the button. A press that starts here
    // must not count as a click, even though it is released on the button.
    ScriptedInput::PointerDown({270.0f, 480.0f});
    Frame();
    ScriptedInput::PointerUp(close);
    Frame();
    EXPECT_EQ(sdk.Showing(), SandboxFullScreen::VIDEO);
    ScriptedInput::PointerDown(close);
    Frame();
    ScriptedInput::PointerUp(close);
    Frame();
    EXPECT_EQ(sdk.Showing(), SandboxFullScreen::NONE);
    sdk.WaitUntilIdle();
    EXPECT_EQ(rewarded.load(), 0); // closed after 0.4 s of a 1 s video
}

// Uses its own SDK without a runtime or screens, so nothing but the worker can deliver the
// failure.
TEST(SandboxAdSdk, RecordsRequestsAndDeliversEveryNotificationOnItsWorkerThread) {
    SandboxAdSettings settings;
    settings.loadDelaySeconds = 0.0;
    SandboxAdSdk sdk(settings);
    sdk.Initialize("app");
    std::shared_ptr<InterstitialAd> ad = sdk.CreateInterstitial("unit");
    std::atomic<int> failedOnWorker{0};
    std::atomic<int> failedElsewhere{0};
    // The conditional picks one of the two counters by the calling thread and then raises it, so a
    // notification from a wrong thread is counted rather than missed.
    ad->OnAdFailedToLoad.AddListener(
        [&] { (sdk.IsWorkerThread() ? failedOnWorker : failedElsewhere).fetch_add(1); });
    // Set before the load so that this request fails. The request must be recorded all the same.
    sdk.SetFailure(SandboxAdFailure::LOAD_ERROR);
    ad->LoadAd(
        AdRequestBuilder().AddExtra("k", "v").TagForChildDirectedTreatment(false).AddTestDevice("d").Build());
    sdk.WaitUntilIdle();
    EXPECT_EQ(failedOnWorker.load(), 1);
    EXPECT_EQ(failedElsewhere.load(), 0);
    EXPECT_FALSE(ad->IsLoaded());
    const std::vector<SandboxAdRecord> records = sdk.Requests();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, SandboxAdKind::INTERSTITIAL);
    EXPECT_EQ(records[0].adUnitId, "unit");
    EXPECT_EQ(records[0].request.Extra("k"), "v");
    // Two flags keep "tagged as not child-directed" apart from "not tagged at all": passing false
    // sets the first and leaves the second false.
    EXPECT_TRUE(records[0].request.childDirectedTagged);
    EXPECT_FALSE(records[0].request.childDirected);
    EXPECT_EQ(records[0].request.testDevices, std::vector<std::string>{"d"});
    EXPECT_EQ(sdk.AppId(), "app");
}

} // namespace
