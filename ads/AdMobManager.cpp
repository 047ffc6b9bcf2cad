/*
 * Loads and shows banner, interstitial and rewarded ads through the SDK, and stops game time while
 * a full-screen ad is up. Awake has to make the relay before any request, because each request
 * copies it into its SDK listeners. A listener only posts a task; the task later runs from the
 * queue, finds the service through a handle and changes its state there, so the fields need no
 * lock. An interstitial is used once and dropped, while the rewarded video is one SDK object that
 * is loaded again after each closing.
 */
#include "ads/AdMobManager.h"

#include "engine/app/Application.h"
#include "engine/core/Screen.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "framework/TaskManager.h"

namespace Tolvane {

using namespace Engine;

bool AdMobManager::BannerAdsEnabled() const {
    if (Application::IsDevelopmentBuild())
        return true;
    return Prefs::GetInt(ADS_ENABLED_KEY, 1) == 1;
}

void AdMobManager::SetBannerAdsEnabled(bool enabled) {
    Prefs::SetInt(ADS_ENABLED_KEY, enabled ? 1 : 0);
    if (!enabled)
        DisableBannerAds();
}

void AdMobManager::DisableBannerAds() {
    if (bannerView) {
        bannerView->Destroy();
        bannerView.reset();
    }
    // A later banner then reports no height until its own loaded notification arrives.
    m_bannerLoaded = false;
    if (Camera* camera = mainCamera.Get())
        camera->SetRect({0.0f, 0.0f, 1.0f, 1.0f});
}

Platform::AdSdk* AdMobManager::Sdk() const {
    return Platform::AdSdk::Current();
}

void AdMobManager::Awake() {
    // The task queue is looked up here, on the main thread; the SDK's thread only ever posts to it.
    m_relay = AdEventRelay::Create(TaskManager::Instance());
    if (Platform::AdSdk* sdk = Sdk())
        sdk->Initialize(androidAppId);
}

void AdMobManager::Start() {
    if (BannerAdsEnabled())
        RequestBanner();
}

void AdMobManager::OnDestroy() {
    // Detached first, so no further notification is queued during the teardown; tasks already in
    // the queue still rely on their handle check.
    if (m_relay)
        m_relay->Detach();
    DisableBannerAds();
}

void AdMobManager::RequestBanner() {
    Platform::AdSdk* sdk = Sdk();
    // One banner at a time: a second would replace the pointer without Destroy being called on the
    // first.
    if (!sdk || bannerView)
        return;
    bannerView =
        sdk->CreateBannerView(androidAdunitId, Platform::AdSize::SMART_BANNER, Platform::AdPosition::BOTTOM);
    // The listener shares ownership of the relay, so a notification that arrives after this
    // service is gone still has a relay to call, and Post then returns false. The banner is held
    // weakly, because a listener stored in it that also owned it would keep it alive.
    std::shared_ptr<AdEventRelay> relay = m_relay;
    Handle<AdMobManager> self = this;
    std::weak_ptr<Platform::BannerView> banner = bannerView;
    bannerView->OnAdLoaded.AddListener([relay, self, banner] {
        relay->Post([self, banner] {
            AdMobManager* manager = self.Get();
            // A banner removed before its notification arrived no longer claims the screen.
            if (!manager || !manager->bannerView || manager->bannerView != banner.lock())
                return;
            manager->m_bannerLoaded = true;
            manager->UpdateCamera();
        });
    });
    bannerView->LoadAd(BuildRequest());
}

float AdMobManager::BannerHeightPixels() const {
    return bannerView && m_bannerLoaded ? bannerView->GetHeightInPixels() : 0.0f;
}

void AdMobManager::UpdateCamera() {
    Camera* camera = mainCamera.Get();
    if (!camera || !bannerView)
        return;
    // A banner 150 pixels high on a screen of 1500 gives y = 0.1.
    const float y = bannerView->GetHeightInPixels() / static_cast<float>(Screen::Height());
    camera->SetRect({0.0f, y, 1.0f, 1.0f});
    cameraUpdatedEvent.Invoke();
}

void AdMobManager::RequestInterstitial() {
    Platform::AdSdk* sdk = Sdk();
    // An interstitial already held, loading or loaded, is kept, so repeated calls start no second
    // load.
    if (!BannerAdsEnabled() || m_interstitial || !sdk)
        return;
    m_interstitial = sdk->CreateInterstitial(androidInterstitialAdunitId);
    std::shared_ptr<AdEventRelay> relay = m_relay;
    Handle<AdMobManager> self = this;
    std::weak_ptr<Platform::InterstitialAd> weak = m_interstitial;
    // Both forget the interstitial, but only if it is still the one held: the closed notification of
    // a shown ad must not drop the next one already loading.
    auto forget = [relay, self, weak] {
        relay->Post([self, weak] {
            AdMobManager* manager = self.Get();
            if (manager && manager->m_interstitial && manager->m_interstitial == weak.lock())
                manager->m_interstitial.reset();
        });
    };
    m_interstitial->OnAdFailedToLoad.AddListener(forget);
    m_interstitial->OnAdClosed.AddListener(forget);
    // Not tied to the held interstitial: ShowInterstitial has already given up that pointer, and
    // game time must resume all the same.
    m_interstitial->OnAdClosed.AddListener([relay, self] {
        relay->Post([self] {
            if (AdMobManager* manager = self.Get())
                manager->FullScreenClosed();
        });
    });
    m_interstitial->LoadAd(BuildRequest());
}

void AdMobManager::ShowInterstitial() {
    if (!BannerAdsEnabled() || !m_interstitial || !m_interstitial->IsLoaded())
        return;
    // Emptied before showing, so RequestInterstitial can load the next ad while this one is on
    // screen.
    std::shared_ptr<Platform::InterstitialAd> ad = std::move(m_interstitial); // leaves it empty
    FullScreenShown();
    ad->Show();
}

void AdMobManager::FullScreenShown() {
    // A second call would save the 0 set by the first as the scale to restore, and the game would
    // stay frozen after the ad closed.
    if (m_fullScreen)
        return;
    m_fullScreen = true;
    m_timeScaleBeforeAd = GetRuntime().TimeScale();
    GetRuntime().SetTimeScale(0.0f);
}

void AdMobManager::FullScreenClosed() {
    if (!m_fullScreen)
        return;
    m_fullScreen = false;
    GetRuntime().SetTimeScale(m_timeScaleBeforeAd);
}

bool AdMobManager::IsRewardVideoReady() const {
    return rewardBasedVideo && rewardBasedVideo->IsLoaded();
}

void AdMobManager::RequestRewardedVideo() {
    Platform::AdSdk* sdk = Sdk();
    if (!sdk)
        return;
    // The SDK owns the video object and it is reused for each load, so the listeners are added on
    // the first call only. Adding them per load would run the reward callback several times for
    // one video.
    if (!rewardBasedVideo) {
        rewardBasedVideo = &sdk->RewardBasedVideo();
        std::shared_ptr<AdEventRelay> relay = m_relay;
        Handle<AdMobManager> self = this;
        rewardBasedVideo->OnAdClosed.AddListener([relay, self] {
            relay->Post([self] {
                if (AdMobManager* manager = self.Get()) {
                    manager->FullScreenClosed();
                    manager->RequestRewardedVideo(); // the next video starts loading
                }
            });
        });
        rewardBasedVideo->OnAdRewarded.AddListener([relay, self] {
            relay->Post([self] {
                AdMobManager* manager = self.Get();
                // Kept: the next ShowRewardVideo replaces it.
                if (manager && manager->rewardVideoCallback)
                    manager->rewardVideoCallback();
            });
        });
        rewardBasedVideo->OnAdLoaded.AddListener([relay, self] {
            relay->Post([self] {
                if (AdMobManager* manager = self.Get())
                    manager->OnRewardVideoReady.Invoke();
            });
        });
    }
    rewardBasedVideo->LoadAd(BuildRequest(), androidRewardAdunitId);
}

void AdMobManager::ShowRewardVideo(std::function<void()> callback) {
    if (!IsRewardVideoReady())
        return;
    // Stored before showing, so the reward notification finds this callback and not the previous
    // one.
    rewardVideoCallback = std::move(callback);
    FullScreenShown();
    rewardBasedVideo->Show();
}

std::string AdMobManager::ContentRatingString() const {
    switch (contentRating) {
    case ContentRating::G:
        return "G";
    case ContentRating::PG:
        return "PG";
    case ContentRating::T:
        return "T";
    case ContentRating::MA:
        return "MA";
    }
    // Reached only by a value outside the enum, such as 7 cast from data; it gets the strictest
    // rating.
    return "G";
}

Platform::AdRequest AdMobManager::BuildRequest() const {
    Platform::AdRequestBuilder builder;
    if (sendContentRating)
        builder.AddExtra(CONTENT_RATING_EXTRA, ContentRatingString());
    if (tagForChildDirectedTreatment)
        builder.TagForChildDirectedTreatment(true);
    if (Application::IsDevelopmentBuild())
        for (const std::string& device : testDevices)
            builder.AddTestDevice(device);
    return builder.Build();
}

Routine AdMobManager::DelayedVideoRequest() {
    // This wait stands still while a full-screen ad holds the time scale at 0.
    co_await WaitForSeconds(3.0f);
    RequestRewardedVideo();
}

} // namespace Tolvane
