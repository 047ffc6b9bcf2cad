// The components that trigger ads and pay for videos: the interstitial around a screen, the video
// bonus button and its 1000 coins, and the second network's interval.

#include "ads/InterstitialAdController.h"
#include "ads/VideoAdsManager.h"
#include "ads/VideoBonusController.h"
#include "tests/ads/AdsFixture.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Engine;
using namespace Tolvane;
using Platform::SandboxAdFailure;
using Platform::SandboxAdKind;
using Platform::SandboxFullScreen;

namespace AdsTest {
namespace {

// Adds to the fixture's scene a screen that requests an interstitial when activated and shows it
// when deactivated, and a bonus screen with its video button as a child object. The pointers stay
// null until BuildScreens runs, and the objects belong to the runtime.
class AdTriggersTest : public AdsFixture {
protected:
    // Both screens are deactivated before their components are added, so it is a test's own
    // SetActive(true) that first enables them, with adMobController and videoButton already set.
    void BuildScreens(Platform::SandboxAdSettings settings = NoDelay()) {
        Build(settings);
        Runtime::BuildScope scope(rt);
        screen = rt.CreateObject("Screen");
        screen->SetActive(false);
        screen->AddComponent<InterstitialAdController>()->adMobController = ads;
        bonusObject = rt.CreateObject("BonusScreen");
        bonusObject->SetActive(false);
        button = rt.CreateObject("VideoButton", bonusObject);
        bonus = bonusObject->AddComponent<VideoBonusController>();
        bonus->adMobController = ads;
        bonus->videoButton = button;
        ads->OnRewardVideoReady.AddListener(bonus, &VideoBonusController::OnVideoRewardReady);
    }

    SceneObject* screen = nullptr;
    SceneObject* bonusObject = nullptr;
    SceneObject* button = nullptr;
    VideoBonusController* bonus = nullptr;
};

TEST_F(AdTriggersTest, AScreenHiddenBeforeItsInterstitialLoadedShowsItTheNextTimeItIsHidden) {
    BuildScreens();
    Step();
    Settle();
    // Holding the load keeps the request pending, so the hide below finds nothing to show and the
    // interstitial has to survive until the next hide.
    sdk->HoldLoads(true);
    screen->SetActive(true);
    EXPECT_EQ(CountRequests(SandboxAdKind::INTERSTITIAL), 1);
    screen->SetActive(false);
    EXPECT_EQ(sdk->Showing(), SandboxFullScreen::NONE);
    sdk->HoldLoads(false);
    Settle();
    screen->SetActive(true); // one is held already: no second request
    EXPECT_EQ(CountRequests(SandboxAdKind::INTERSTITIAL), 1);
    screen->SetActive(false);
    EXPECT_EQ(sdk->Showing(), SandboxFullScreen::INTERSTITIAL);
}

TEST_F(AdTriggersTest, WithAdsDisabledTheScreenRequestsNothingButTheVideoBonusStillPays) {
    // Written before the scene is built, so the service finds ads switched off from the moment it
    // wakes.
    Prefs::SetInt(AdMobManager::ADS_ENABLED_KEY, 0);
    BuildScreens();
    Step();
    screen->SetActive(true);
    screen->SetActive(false);
    // The switch covers interstitials only as far as this screen goes: an explicit video request
    // is still served, because the player chooses to watch it for coins.
    ads->RequestRewardedVideo();
    Settle();
    EXPECT_EQ(CountRequests(SandboxAdKind::INTERSTITIAL), 0);
    bonusObject->SetActive(true);
    EXPECT_TRUE(button->ActiveSelf());
    bonus->ShowRewardVideo();
    sdk->CloseFullScreen(true);
    // The reward comes back through the task queue, so the bank may be read only after settling.
    Settle();
    EXPECT_EQ(BankManager::Bank(), VideoBonusController::VIDEO_REWARD);
}

TEST_F(AdTriggersTest, AWatchedVideoPaysExactlyOneThousandCoinsAndAnEarlyCloseNothing) {
    struct Case {
        int start;
        bool watched;
        int after;
    };
    // The last case starts at kMax - 10, where adding 1000 would overflow a signed int; the
    // expected balance is kMax itself. The plain case is 250 + 1000 = 1250.
    constexpr int kMax = std::numeric_limits<int>::max();
    int bankUpdates = 0;
    // Near the top of the int range the reward saturates instead of wrapping to a debt.
    for (const Case c : {Case{250, true, 1250}, Case{250, false, 250}, Case{kMax - 10, true, kMax}}) {
        SCOPED_TRACE(testing::Message() << c.start << (c.watched ? " watched" : " closed early"));
        BuildScreens();
        BankManager::SetBank(c.start);
        bankUpdates = 0;
        // Attached after SetBank, so the count covers only what the video causes: one update for a
        // watched video, also when the sum saturates, and none for an early close.
        bank->OnBankUpdate.AddListener([&](const std::string&, int) { ++bankUpdates; });
        Step();
        ads->RequestRewardedVideo();
        Settle();
        bonusObject->SetActive(true);
        ASSERT_TRUE(button->ActiveSelf());
        bonus->ShowRewardVideo();
        EXPECT_FALSE(button->ActiveSelf()); // hidden while it plays
        EXPECT_EQ(sdk->Showing(), SandboxFullScreen::VIDEO);
        sdk->CloseFullScreen(c.watched);
        Settle();
        EXPECT_EQ(BankManager::Bank(), c.after);
        EXPECT_EQ(bankUpdates, c.watched ? 1 : 0);
        // The next video loaded at once and the button is back.
        EXPECT_TRUE(button->ActiveSelf());
        // The next case builds another scene in the same runtime and replaces the SDK object, so
        // the service and the components pointing at it have to go first.
        for (SceneObject* o : {ads->GetSceneObject(), bonusObject, bank->GetSceneObject(), screen})
            rt.Destroy(o);
        Step();
    }
}

TEST_F(AdTriggersTest, TheButtonShowsOnlyWhileAVideoIsReadyAndPressingItWithoutOneDoesNothing) {
    BuildScreens();
    Step();
    bonusObject->SetActive(true);
    EXPECT_FALSE(button->ActiveSelf()); // nothing requested yet
    // Forced visible by hand, so that a press which wrongly hid the button without a video would
    // be noticed.
    button->SetActive(true);
    bonus->ShowRewardVideo();
    EXPECT_TRUE(button->ActiveSelf()); // stays as it was
    EXPECT_EQ(sdk->Showing(), SandboxFullScreen::NONE);

    sdk->SetFailure(SandboxAdFailure::LOAD_ERROR);
    button->SetActive(false);
    ads->RequestRewardedVideo();
    Settle();
    // Switching the screen off and on makes the bonus component decide again whether a video is
    // ready, instead of relying on the button state set by hand above.
    bonusObject->SetActive(false);
    bonusObject->SetActive(true);
    EXPECT_FALSE(button->ActiveSelf()); // a failed load leaves it hidden

    sdk->SetFailure(SandboxAdFailure::NONE);
    // The bonus screen stays active from here on, so only the OnRewardVideoReady listener added in
    // BuildScreens can bring the button back.
    ads->RequestRewardedVideo();
    Settle();
    EXPECT_TRUE(button->ActiveSelf()); // shown by the ready notification
}

TEST_F(AdsFixture, VideoAdsTimeoutCountsTheGameClock) {
    Build();
    VideoAdsManager* timed = nullptr;
    VideoAdsManager* untimed = nullptr;
    {
        Runtime::BuildScope scope(rt);
        timed = rt.CreateObject("Timed")->AddComponent<VideoAdsManager>();
        untimed = rt.CreateObject("Untimed")->AddComponent<VideoAdsManager>();
        untimed->enableTimeout = false;
    }
    EXPECT_FLOAT_EQ(timed->adsTimeoutInSeconds, 60.0f);
    // Frames add up over the checks: 1, 119 and 122 frames cover 0.5, 59.5 and 61 s. The last two
    // lie on either side of the due time whether the count began at 0 or at 0.5 s.
    struct Check {
        int frames; // of 0.5 s, stepped before the check
        bool ready;
    };
    // Due 60 s after the first frame (which starts at 0 or 0.5 s of game time).
    for (const Check c : {Check{1, false}, Check{118, false}, Check{3, true}}) {
        for (int i = 0; i < c.frames; ++i)
            rt.Step(0.5f);
        EXPECT_EQ(timed->IsTimeoutReady(), c.ready) << "at " << rt.TimeSinceStart() << " s";
        EXPECT_TRUE(untimed->IsTimeoutReady());
    }
    timed->ResetTimeout();
    EXPECT_FALSE(timed->IsTimeoutReady());
    rt.SetTimeScale(0.0f);
    // 200 frames of 0.5 s are 100 s unscaled, well past the 60 s interval, so a timeout that
    // ignored the time scale would be ready here.
    for (int i = 0; i < 200; ++i)
        rt.Step(0.5f);
    EXPECT_FALSE(timed->IsTimeoutReady()); // a paused game clock does not move
}

TEST_F(AdsFixture, VideoAdsSwitchIsTheSameKeyWithoutTheDevelopmentException) {
    Application::SetDevelopmentBuild(true);
    // A plain local without a scene object is enough, since the switch lives in Prefs.
    VideoAdsManager manager;
    EXPECT_TRUE(manager.BannerAdsEnabled()); // default 1
    manager.SetBannerAdsEnabled(false);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Prefs::GetInt(AdMobManager::ADS_ENABLED_KEY, -1), 0);
    EXPECT_FALSE(manager.BannerAdsEnabled());
    // The value is compared with 1 and not merely tested for non-zero, so 2 counts as disabled.
    Prefs::SetInt(AdMobManager::ADS_ENABLED_KEY, 2);
    EXPECT_FALSE(manager.BannerAdsEnabled());
}

} // namespace
} // namespace AdsTest
