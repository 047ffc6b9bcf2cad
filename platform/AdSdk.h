#pragma once
// The mobile ad SDK as the game calls it: initialising, a bottom banner, interstitials, the single
// rewarded-video object and ad requests. Its notifications (AdEvent) may arrive on any thread the
// SDK likes; a listener must only hand work over (TaskManager.ScheduleTask) or set atomics.
// One SDK is installed at a time; the game reaches it through Current().

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Tolvane::Platform {

// A notification without arguments whose listeners may be added on one thread and called on another.
class AdEvent {
public:
    void AddListener(std::function<void()> listener);
    // Calls the listeners in the order they were added (a copy, so a listener may add another).
    void Invoke() const;
    std::size_t ListenerCount() const;

private:
    mutable std::mutex m_lock;
    std::vector<std::function<void()>> m_listeners;
};

struct AdRequest {
    std::vector<std::pair<std::string, std::string>> extras; // in the order they were added
    bool childDirectedTagged = false;                        // whether the tag was set at all
    bool childDirected = false;
    std::vector<std::string> testDevices;

    // The value of an extra, or empty.
    std::string Extra(const std::string& key) const;
};

class AdRequestBuilder {
public:
    AdRequestBuilder& AddExtra(std::string key, std::string value);
    AdRequestBuilder& TagForChildDirectedTreatment(bool childDirected);
    AdRequestBuilder& AddTestDevice(std::string deviceId);
    AdRequest Build() const { return m_request; }

private:
    AdRequest m_request;
};

// The smart banner spans the screen width; its height depends on the screen height.
enum class AdSize { SMART_BANNER };
enum class AdPosition { BOTTOM };

class BannerView {
public:
    virtual ~BannerView() = default;
    AdEvent OnAdLoaded;
    virtual void LoadAd(const AdRequest& request) = 0;
    // Removes the banner from the screen; no notification follows.
    virtual void Destroy() = 0;
    // Main thread.
    virtual float GetHeightInPixels() const = 0;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    AdEvent OnAdFailedToLoad;
    AdEvent OnAdClosed;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0; // any thread
    virtual void Show() = 0;
};

class RewardBasedVideoAd {
public:
    virtual ~RewardBasedVideoAd() = default;
    AdEvent OnAdClosed;
    AdEvent OnAdRewarded;
    AdEvent OnAdLoaded;
    virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
    virtual bool IsLoaded() const = 0; // any thread
    virtual void Show() = 0;
};

class AdSdk {
public:
    virtual ~AdSdk() = default;
    virtual void Initialize(const std::string& appId) = 0;
    // Shared: the SDK keeps an ad alive while it still delivers its notifications.
    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
    // The one rewarded-video object; it lives as long as the SDK.
    virtual RewardBasedVideoAd& RewardBasedVideo() = 0;

    // The installed SDK, or null.
    static AdSdk* Current();
    static void Install(AdSdk* sdk);
};

} // namespace Tolvane::Platform
