// The sandbox SDK's worker thread delivering banner, interstitial and video notifications while the
// main thread steps frames: every notification is handed over through the relay to the task queue,
// and the game-side state it changes is touched by the main thread only. Also built under
// ThreadSanitizer (TOLVANE_TSAN=ON), where any access from the worker to that state is a reported race.

#include "ads/AdEventRelay.h"
#include "engine/core/Runtime.h"
#include "framework/TaskManager.h"
#include "platform/SandboxAdSdk.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Engine;
using namespace Tolvane;
using namespace Tolvane::Platform;

namespace {

TEST(AdThreads, WorkerNotificationsReachGameStateOnlyThroughTheMainThreadQueue) {
    constexpr int kRounds = 40;
    Runtime rt;
    auto* tasks = rt.CreateObject("tasks")->AddComponent<TaskManager>();
    SandboxAdSettings settings;
    settings.loadDelaySeconds = 0.0;
    SandboxAdSdk sdk(settings);
    std::shared_ptr<AdEventRelay> relay = AdEventRelay::Create(tasks);
    const std::thread::id mainThread = std::this_thread::get_id();

    // Game-side state: plain fields, no locks, as scene objects are.
    std::vector<std::string> events;
    int offMain = 0;
    int touches = 0; // also written by the main thread's own loop, with no lock at all
    auto note = [&](std::string what) {
        return [&, what] {
            relay->Post([&, what] {
                offMain += std::this_thread::get_id() != mainThread;
                events.push_back(what);
                ++touches;
            });
        };
    };

    std::shared_ptr<BannerView> banner = sdk.CreateBannerView("b", AdSize::SMART_BANNER, AdPosition::BOTTOM);
    banner->OnAdLoaded.AddListener(note("banner"));
    RewardBasedVideoAd& video = sdk.RewardBasedVideo();
    video.OnAdLoaded.AddListener(note("video loaded"));
    video.OnAdRewarded.AddListener(note("rewarded"));
    video.OnAdClosed.AddListener(note("video closed"));
    banner->LoadAd({});

    int interstitialsShown = 0;
    int videosShown = 0;
    int videosWatched = 0;
    std::shared_ptr<InterstitialAd> interstitial;
    for (int round = 0; round < kRounds; ++round) {
        // Requests and shows go on while the worker is delivering the previous round's notifications.
        if (!interstitial) {
            interstitial = sdk.CreateInterstitial("i");
            interstitial->OnAdClosed.AddListener(note("interstitial closed"));
            interstitial->OnAdFailedToLoad.AddListener(note("interstitial failed"));
            interstitial->LoadAd({});
        } else if (interstitial->IsLoaded()) {
            interstitial->Show();
            interstitial.reset();
            sdk.CloseFullScreen(false);
            ++interstitialsShown;
        }
        if (video.IsLoaded()) {
            video.Show();
            sdk.CloseFullScreen(round % 2 == 0);
            ++videosShown;
            videosWatched += round % 2 == 0;
        } else if (round % 5 == 0) {
            video.LoadAd({}, "v");
        }
        sdk.SetFailure(round % 7 == 3 ? SandboxAdFailure::NO_FILL : SandboxAdFailure::NONE);
        ++touches;
        // Every other frame overlaps the worker; the others wait for it, so every round trip is
        // sure to finish within the test.
        if (round % 2 == 1)
            sdk.WaitUntilIdle();
        rt.Step(0.02f);
    }
    sdk.WaitUntilIdle();
    while (tasks->taskWaiting.load())
        rt.Step(0.02f);

    EXPECT_EQ(offMain, 0);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "banner");
    int rewarded = 0, closed = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        rewarded += events[i] == "rewarded";
        closed += events[i] == "video closed";
        if (events[i] == "rewarded") { // a reward always comes just before its close
            EXPECT_TRUE(i + 1 < events.size() && events[i + 1] == "video closed");
        }
    }
    EXPECT_EQ(closed, videosShown);
    EXPECT_EQ(rewarded, videosWatched);
    EXPECT_GT(interstitialsShown + videosShown, 0);

    // Once detached, late notifications are dropped instead of reaching a queue that may be gone.
    relay->Detach();
    video.LoadAd({}, "v");
    sdk.WaitUntilIdle();
    EXPECT_FALSE(tasks->taskWaiting.load());
}

} // namespace
