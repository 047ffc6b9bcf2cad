#pragma once
// AdMobManager: the game's one wrapper around the mobile ad SDK. It shows a banner at the bottom
// and shrinks the main camera's viewport above it, loads and shows interstitials, and loads and
// shows rewarded videos, calling back when the player earned the reward. Every request carries the
// content-rating and child-directed settings and, in development builds, the test devices.
// "ads.enabled" (default 1) turns banner and interstitial ads off; development builds always show.
//
// Threads: the SDK may notify on its own thread. Every notification is handed to the main thread
// through the task queue (AdEventRelay -> TaskManager.ScheduleTask), obtained on the main thread
// when the service wakes; nothing else happens on the SDK's thread.

#include "ads/AdEventRelay.h"
#include "ads/ContentRating.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "framework/Manager.h"
#include "platform/AdSdk.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Camera;
}

namespace Tolvane {

class AdMobManager : public Manager<AdMobManager> {
public:
    static constexpr const char* ADS_ENABLED_KEY = "ads.enabled";
    static constexpr const char* CONTENT_RATING_EXTRA = "max_ad_content_rating";

    Engine::Handle<Engine::Camera> mainCamera;
    Engine::Signal<> cameraUpdatedEvent; // after the viewport was fitted above a loaded banner
    std::string iosAppId, iosAdUnitId, iosInterstitialAdunitId, iosRewardAdunitId;
    std::string androidAppId, androidAdunitId, androidInterstitialAdunitId, androidRewardAdunitId;
    Engine::Signal<> OnRewardVideoReady; // whenever a rewarded video finished loading
    std::vector<std::string> testDevices;
    bool sendContentRating = false;
    ContentRating contentRating = ContentRating::G;
    bool tagForChildDirectedTreatment = false;

    bool BannerAdsEnabled() const;
    // Stores 1 or 0; false also removes the banner. True shows nothing until the service starts again.
    void SetBannerAdsEnabled(bool enabled);
    // Removes the banner and gives the main camera the whole screen again. Raises nothing.
    void DisableBannerAds();
    void RequestInterstitial();
    void ShowInterstitial();
    bool IsRewardVideoReady() const;
    void RequestRewardedVideo();
    // Shows a loaded video; `callback` runs (on the main thread) when the player earned the reward.
    // Without a loaded video nothing happens and the callback is never called.
    void ShowRewardVideo(std::function<void()> callback);
    std::string ContentRatingString() const;
    Platform::AdRequest BuildRequest() const;
    // Waits 3 s of game time, then RequestRewardedVideo.
    Engine::Routine DelayedVideoRequest();
    // Fits the main camera's viewport above the banner and raises cameraUpdatedEvent.
    void UpdateCamera();

    bool HasBanner() const { return bannerView != nullptr; }
    bool HasInterstitial() const { return m_interstitial != nullptr; }
    // Height of the banner on screen in pixels; 0 while none has loaded.
    float BannerHeightPixels() const;
    // Whether an interstitial or a video shown by this service is still on screen. While one is,
    // the game's time stands still (a countdown must not run on under an ad).
    bool FullScreenAdShowing() const { return m_fullScreen; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void RequestBanner();
    Platform::AdSdk* Sdk() const;
    // A full-screen ad goes up: the time scale is kept and set to 0 until FullScreenClosed.
    void FullScreenShown();
    void FullScreenClosed();

    std::shared_ptr<Platform::BannerView> bannerView;
    Platform::RewardBasedVideoAd* rewardBasedVideo = nullptr;
    std::function<void()> rewardVideoCallback;
    std::shared_ptr<Platform::InterstitialAd> m_interstitial;
    std::shared_ptr<AdEventRelay> m_relay;
    bool m_bannerLoaded = false;
    bool m_fullScreen = false;
    float m_timeScaleBeforeAd = 1.0f;
};

} // namespace Tolvane
