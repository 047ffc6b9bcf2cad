// The ad service over the sandbox SDK: the banner and the camera, interstitials, rewarded videos and
// the requests they send.

#include "tests/ads/AdsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace Engine;
using namespace Tolvane;
using Platform::SandboxAdFailure;
using Platform::SandboxAdKind;
using Platform::SandboxFullScreen;

namespace AdsTest {
namespace {

using AdMobManagerTest = AdsFixture;

// One build type and stored setting, with whether a banner is expected to follow from them.
struct BannerCase {
    bool development;
    int stored; // "ads.enabled"; -1 when absent
    bool banner;
};

class BannerAtStart : public AdsFixture, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BannerAtStart, FollowsAdsEnabledExceptThatDevelopmentBuildsAlwaysShowIt) {
    const BannerCase c = GetParam();
    // The build type and the stored key are set before Build and the first Step, since the banner
    // is decided when the service starts.
    Application::SetDevelopmentBuild(c.development);
    // A stored value of -1 writes nothing, so the service meets a missing key and uses its
    // default.
    if (c.stored >= 0)
        Prefs::SetInt(AdMobManager::ADS_ENABLED_KEY, c.stored);
    Build();
    Step();
    Settle();
    EXPECT_EQ(ads->BannerAdsEnabled(), c.banner);
    // The one expected flag covers the whole chain: a request sent, a banner visible and the
    // camera updated once, or none of these.
    EXPECT_EQ(CountRequests(SandboxAdKind::BANNER), c.banner ? 1 : 0);
    EXPECT_EQ(sdk->BannerVisible(), c.banner);
    EXPECT_EQ(cameraUpdates, c.banner ? 1 : 0);
}

// A release build shows the banner for a missing key or a 1. The stored 2 counts as off, so the
// setting is not simply "anything but zero". The development case stores 0 and still expects the
// banner.
INSTANTIATE_TEST_SUITE_P(Cases, BannerAtStart,
                         ::testing::Values(BannerCase{false, -1, true}, BannerCase{false, 1, true},
                                           BannerCase{false, 0, false}, BannerCase{false, 2, false},
                                           BannerCase{true, 0, true}),
                         [](const ::testing::TestParamInfo<BannerCase>& info) {
                             // Names read like "ReleaseStoredNone" or "DevelopmentStored0". The
                             // missing key is spelled "None" because a test name may not contain
                             // the minus sign of -1.
                             const BannerCase& c = info.param;
                             return std::string(c.development ? "Development" : "Release") + "Stored" +
                                    (c.stored < 0 ? std::string("None") : std::to_string(c.stored));
                         });

TEST_F(AdMobManagerTest, LoadedBannerFitsTheCameraAboveItOnALaterFrame) {
    Platform::SandboxAdSettings settings = NoDelay();
    settings.bannerHeightPixels = 100;
    Build(settings);
    // Holding the load lets the banner be requested without being answered, so the camera can be
    // checked between the two.
    sdk->HoldLoads(true);
    Step(); // Start: the banner is requested
    EXPECT_EQ(sdk->AppId(), "app-id");
    EXPECT_FLOAT_EQ(camera->Rect().y, 0.0f);
    sdk->HoldLoads(false);
    sdk->WaitUntilIdle();
    // Delivered on the SDK's thread: nothing has touched the camera yet.
    EXPECT_FLOAT_EQ(camera->Rect().y, 0.0f);
    EXPECT_EQ(cameraUpdates, 0);
    // This frame runs the queued hand-over on the main thread, and only now may the viewport move.
    Step();
    // A 100 pixel banner on a screen 1920 pixels high raises the lower edge by 100 / 1920 =
    // 0.05208. The second check pins the rounded figure, 0.052, and the height stays 1 although
    // the edge has moved.
    EXPECT_NEAR(camera->Rect().y, 100.0f / 1920.0f, 1e-6f);
    EXPECT_NEAR(camera->Rect().y, 0.052f, 0.0005f);
    EXPECT_FLOAT_EQ(camera->Rect().height, 1.0f);
    EXPECT_EQ(cameraUpdates, 1);
    EXPECT_FLOAT_EQ(ads->BannerHeightPixels(), 100.0f);
}

TEST_F(AdMobManagerTest, WritingAdsDisabledRemovesTheBannerAndRestoresTheViewportSilently) {
    Build();
    Step();
    Settle();
    // Without a visible banner and a moved viewport first, the checks after the removal would pass
    // with nothing removed.
    ASSERT_TRUE(sdk->BannerVisible());
    ASSERT_GT(camera->Rect().y, 0.0f);
    ads->SetBannerAdsEnabled(false);
    // The fallback of -1 tells a written 0 from a key that was never stored.
    EXPECT_EQ(Prefs::GetInt(AdMobManager::ADS_ENABLED_KEY, -1), 0);
    EXPECT_FALSE(ads->HasBanner());
    EXPECT_FALSE(sdk->BannerVisible());
    const ViewportRect r = camera->Rect();
    EXPECT_FLOAT_EQ(r.x, 0.0f);
    EXPECT_FLOAT_EQ(r.y, 0.0f);
    EXPECT_FLOAT_EQ(r.width, 1.0f);
    EXPECT_FLOAT_EQ(r.height, 1.0f);
    EXPECT_EQ(cameraUpdates, 1); // the one from loading only
    // Turning ads back on only writes the setting; the Step and Settle give a banner time to
    // appear if one were wrongly requested.
    ads->SetBannerAdsEnabled(true);
    Step();
    Settle();
    EXPECT_EQ(Prefs::GetInt(AdMobManager::ADS_ENABLED_KEY, -1), 1);
    EXPECT_FALSE(ads->HasBanner()); // until the service starts again
}

TEST_F(AdMobManagerTest, ABannerRemovedBeforeItsNotificationArrivedLeavesTheCameraAlone) {
    Build();
    sdk->HoldLoads(true); // the banner asked for at start may not answer within that frame
    Step();
    sdk->HoldLoads(false);
    sdk->WaitUntilIdle(); // loaded on the worker; the hand-over waits in the queue
    // The load has succeeded but its camera task is still queued. Settle then runs that task,
    // which must notice that the banner is gone and change nothing.
    ads->DisableBannerAds();
    Settle();
    EXPECT_FLOAT_EQ(camera->Rect().y, 0.0f);
    EXPECT_EQ(cameraUpdates, 0);
}

TEST_F(AdMobManagerTest, RequestsCarryTheRatingTheChildTagAndTestDevicesInDevelopmentOnly) {
    struct Case {
        bool development;
        bool send;
        int rating;
        bool child;
        std::string extra; // empty: none
        std::vector<std::string> devices;
    };
    const std::vector<std::string> devices{"device-a", "device-b"};
    // Ratings 0 to 3 become G, PG, T and MA, and 7, outside the enumeration, falls back to G. With
    // sending switched off no extra is expected, even for rating 3. The devices are set on the
    // service in every case, but only the development case expects them in the request.
    for (const Case& c : {Case{false, true, 0, false, "G", {}}, Case{false, true, 1, true, "PG", {}},
                          Case{false, true, 2, false, "T", {}}, Case{false, true, 3, false, "MA", {}},
                          Case{false, true, 7, false, "G", {}}, Case{false, false, 3, false, "", {}},
                          Case{true, false, 0, true, "", devices}}) {
        SCOPED_TRACE("rating " + std::to_string(c.rating) + (c.development ? " development" : ""));
        Application::SetDevelopmentBuild(c.development);
        // A bare service, never built into the scene or started, is enough: the request follows
        // from its fields and the build type.
        AdMobManager service;
        service.sendContentRating = c.send;
        service.contentRating = static_cast<ContentRating>(c.rating);
        service.tagForChildDirectedTreatment = c.child;
        service.testDevices = devices;
        const Platform::AdRequest request = service.BuildRequest();
        EXPECT_EQ(request.Extra(AdMobManager::CONTENT_RATING_EXTRA), c.extra);
        EXPECT_EQ(request.extras.size(), c.extra.empty() ? 0u : 1u);
        // With the child flag off, the request must carry no tag at all, rather than a tag that
        // says "not for children".
        EXPECT_EQ(request.childDirectedTagged, c.child);
        EXPECT_EQ(request.childDirected, c.child);
        EXPECT_EQ(request.testDevices, c.devices);
    }
}

TEST_F(AdMobManagerTest, EveryLoadSendsTheServiceRequestToItsAdUnit) {
    Application::SetDevelopmentBuild(true);
    Build();
    // Set after Build but before the first Step, because that Step requests the banner, whose
    // request must carry these values too.
    ads->sendContentRating = true;
    ads->contentRating = ContentRating::T;
    ads->tagForChildDirectedTreatment = true;
    ads->testDevices = {"desk"};
    Step();
    ads->RequestInterstitial();
    ads->RequestRewardedVideo();
    Settle();
    const std::vector<Platform::SandboxAdRecord> records = sdk->Requests();
    ASSERT_EQ(records.size(), 3u);
    // The order of the calls: the banner at start, then the interstitial, then the video.
    const std::vector<std::string> units{"banner-id", "interstitial-id", "reward-id"};
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].adUnitId, units[i]);
        // The key is written out here instead of taken from CONTENT_RATING_EXTRA, so a change to
        // that constant makes this check fail.
        EXPECT_EQ(records[i].request.Extra("max_ad_content_rating"), "T");
        EXPECT_TRUE(records[i].request.childDirected);
        EXPECT_EQ(records[i].request.testDevices, std::vector<std::string>{"desk"});
    }
}

TEST_F(AdMobManagerTest, InterstitialIsHeldOnceAndShownOnlyAfterItLoaded) {
    Prefs::SetInt(AdMobManager::ADS_ENABLED_KEY, 1);
    Build();
    Step();
    Settle();
    sdk->HoldLoads(true);
    ads->RequestInterstitial();
    // The second request must be ignored while the first ad is held, even though that one has not
    // loaded yet.
    ads->RequestInterstitial();
    EXPECT_EQ(CountRequests(SandboxAdKind::INTERSTITIAL), 1);
    ads->ShowInterstitial(); // still loading
    EXPECT_EQ(sdk->Showing(), SandboxFullScreen::NONE);
    // Trying to show it too early must not throw away the ad that is still loading.
    EXPECT_TRUE(ads->HasInterstitial());
    sdk->HoldLoads(false);
    Settle();
    ads->ShowInterstitial();
    EXPECT_EQ(sdk->Showing(), SandboxFullScreen::INTERSTITIAL);
    // The service lets go of the ad as soon as it is shown, not when it closes, which frees the
    // place for the next request.
    EXPECT_FALSE(ads->HasInterstitial());
    // The next one may load while the first is on screen; closing the first must not drop it.
    sdk->HoldLoads(true);
    ads->RequestInterstitial();
    sdk->CloseFullScreen(false);
    sdk->HoldLoads(false);
    Settle();
    EXPECT_TRUE(ads->HasInterstitial());
    // Two in all: the first ad, and the one requested while it was on screen.
    EXPECT_EQ(CountRequests(SandboxAdKind::INTERSTITIAL), 2);
}

// Game time stands still under a full-screen ad (a timed game's clock must not run on) and goes on
// at the scale it had once the ad is closed.
TEST_F(AdMobManagerTest, GameTimeStandsStillWhileAFullScreenAdIsShown) {
    Prefs::SetInt(AdMobManager::ADS_ENABLED_KEY, 1);
    Build();
    Step();
    Settle();
    // A scale other than 1 shows that closing the ad brings back the earlier scale; a service that
    // always reset it to 1 would fail here.
    rt.SetTimeScale(0.5f);
    // Both ads are loaded up front, so the video can be shown straight after the interstitial
    // closes.
    ads->RequestInterstitial();
    ads->RequestRewardedVideo();
    Settle();
    ads->ShowInterstitial();
    ASSERT_EQ(sdk->Showing(), SandboxFullScreen::INTERSTITIAL);
    EXPECT_TRUE(ads->FullScreenAdShowing());
    const double before = rt.TimeSinceStart();
    // Ten frames under the ad must add nothing to game time, so the comparison is exact.
    Step(10);
    EXPECT_EQ(rt.TimeSinceStart(), before);
    sdk->CloseFullScreen(false);
    Settle();
    EXPECT_FALSE(ads->FullScreenAdShowing());
    EXPECT_EQ(rt.TimeScale(), 0.5f);

    // The same rule for the video, which is closed with true where the interstitial was closed
    // with false.
    ads->ShowRewardVideo([] {});
    ASSERT_EQ(sdk->Showing(), SandboxFullScreen::VIDEO);
    EXPECT_EQ(rt.TimeScale(), 0.0f);
    sdk->CloseFullScreen(true);
    Settle();
    EXPECT_EQ(rt.TimeScale(), 0.5f);
    EXPECT_FALSE(ads->FullScreenAdShowing());
    rt.SetTimeScale(1.0f);
}

TEST_F(AdMobManagerTest, AFailedInterstitialIsForgottenSoTheNextRequestTriesAgain) {
    // Each round builds its own service and destroys it at the end, so the second failure kind
    // does not start with ads left by the first.
    for (SandboxAdFailure failure : {SandboxAdFailure::LOAD_ERROR, SandboxAdFailure::NO_FILL}) {
        Build();
        Step();
        Settle();
        // Set once the banner has settled, so the failure meets only the interstitial.
        sdk->SetFailure(failure);
        ads->RequestInterstitial();
        Settle();
        EXPECT_FALSE(ads->HasInterstitial());
        sdk->SetFailure(SandboxAdFailure::NONE);
        // This request gets through only if the failed ad was dropped; a service still holding it
        // would ignore the call, as it does for a second request.
        ads->RequestInterstitial();
        Settle();
        ads->ShowInterstitial();
        EXPECT_EQ(sdk->Showing(), SandboxFullScreen::INTERSTITIAL);
        sdk->CloseFullScreen(false);
        Settle();
        EXPECT_FALSE(ads->HasInterstitial());
        rt.Destroy(ads->GetSceneObject());
        Step();
    }
}

TEST_F(AdMobManagerTest, WithAdsDisabledInterstitialsDoNothingWhileVideosStillLoadAndShow) {
    Prefs::SetInt(AdMobManager::ADS_ENABLED_KEY, 0);
    Build();
    Step();
    ads->RequestInterstitial();
    ads->ShowInterstitial();
    ads->RequestRewardedVideo();
    Settle();
    // The request itself is suppressed, not just the display, while the video below still loads
    // and shows with the same setting.
    EXPECT_EQ(CountRequests(SandboxAdKind::INTERSTITIAL), 0);
    EXPECT_FALSE(ads->HasInterstitial());
    EXPECT_TRUE(ads->IsRewardVideoReady());
    ads->ShowRewardVideo([] {});
    EXPECT_EQ(sdk->Showing(), SandboxFullScreen::VIDEO);
}

TEST_F(AdMobManagerTest, VideoNotificationsRunGameCodeOnTheMainThreadInOrder) {
    Build();
    Step();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::string> seen;
    bool offMain = false;
    ads->OnRewardVideoReady.AddListener([&] {
        // The flag gathers over all calls, so a single one on another thread is enough to fail the
        // test at the end.
        offMain |= std::this_thread::get_id() != mainThread;
        seen.push_back("ready");
    });
    EXPECT_FALSE(ads->IsRewardVideoReady()); // never requested
    // Nothing is loaded, so this callback must be dropped. Were it kept for the next video,
    // "never" would turn up in the list.
    ads->ShowRewardVideo([&] { seen.push_back("never"); });
    ads->RequestRewardedVideo();
    Settle();
    ASSERT_TRUE(ads->IsRewardVideoReady());
    ads->ShowRewardVideo([&] {
        offMain |= std::this_thread::get_id() != mainThread;
        seen.push_back("reward");
    });
    // Showing the video uses it up at once, before it is closed.
    EXPECT_FALSE(ads->IsRewardVideoReady());
    sdk->CloseFullScreen(true);
    Settle(); // rewarded, closed (which loads the next video), loaded
    // The second "ready" comes from the video that closing the first one requested, which also
    // accounts for the two requests counted below.
    EXPECT_EQ(seen, (std::vector<std::string>{"ready", "reward", "ready"}));
    EXPECT_FALSE(offMain);
    EXPECT_EQ(CountRequests(SandboxAdKind::REWARDED_VIDEO), 2);
    EXPECT_TRUE(ads->IsRewardVideoReady());
}

TEST_F(AdMobManagerTest, AVideoThatFailsToLoadStaysNotReadyAndShowingItDoesNothing) {
    Platform::SandboxAdSettings settings = NoDelay();
    // The failure is in force from the start, so the banner's load meets it as well as the
    // video's.
    settings.failure = SandboxAdFailure::NO_FILL;
    Build(settings);
    Step();
    int ready = 0;
    ads->OnRewardVideoReady.AddListener([&] { ++ready; });
    ads->RequestRewardedVideo();
    Settle();
    EXPECT_FALSE(ads->IsRewardVideoReady());
    bool called = false;
    ads->ShowRewardVideo([&] { called = true; });
    // Gives a wrongly kept callback the chance to run before the checks.
    Settle();
    EXPECT_EQ(sdk->Showing(), SandboxFullScreen::NONE);
    EXPECT_FALSE(called);
    EXPECT_EQ(ready, 0);
}

TEST_F(AdMobManagerTest, DelayedVideoRequestWaitsThreeSecondsOfGameTime) {
    Build();
    Step();
    ads->StartRoutine(ads->DelayedVideoRequest());
    Step(149); // 2.98 s
    // Lets the SDK finish its work first, so a request sent too early would already be counted.
    sdk->WaitUntilIdle();
    EXPECT_EQ(CountRequests(SandboxAdKind::REWARDED_VIDEO), 0);
    // Steps are 0.02 s, so these two bring the time to 3.02 s. One alone would land on 3.00 s,
    // where rounding could decide the outcome.
    Step(2);
    EXPECT_EQ(CountRequests(SandboxAdKind::REWARDED_VIDEO), 1);
}

TEST_F(AdMobManagerTest, NotificationsAfterTheServiceIsGoneAreDropped) {
    Build();
    Step();
    // The banner asked for at start answers first, and its camera task runs, so the queue is empty.
    sdk->WaitUntilIdle();
    Step();
    // The load is held until the service has been destroyed, so its answer is certain to come too
    // late.
    sdk->HoldLoads(true);
    ads->RequestRewardedVideo();
    rt.Destroy(ads->GetSceneObject());
    sdk->HoldLoads(false);
    sdk->WaitUntilIdle();
    // The late answer must not even queue a task for the main thread.
    EXPECT_FALSE(tasks->taskWaiting.load());
    // One more frame runs with the service gone, and must get through without touching it.
    Step();
}

} // namespace
} // namespace AdsTest
