#pragma once
// Local stand-in for the mobile ad SDK, behaving like a real SDK's test mode: every load takes a
// delay on the SDK's own worker thread and every notification is delivered on that thread. It
// records each request, can be told to fail loads (an error, or no fill) and to hold its work until
// released (tests), and keeps what is on screen (the banner, a full-screen interstitial or video)
// for SandboxAdScreens to draw. The worker is a real std::thread, joined on destruction; ads that
// outlive the SDK simply never hear from it again.

#include "platform/AdSdk.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Tolvane::Platform {

enum class SandboxAdFailure { NONE, LOAD_ERROR, NO_FILL };
enum class SandboxAdKind { BANNER, INTERSTITIAL, REWARDED_VIDEO };
enum class SandboxFullScreen { NONE, INTERSTITIAL, VIDEO };

struct SandboxAdRecord {
    SandboxAdKind kind = SandboxAdKind::BANNER;
    std::string adUnitId;
    AdRequest request;
};

struct SandboxAdSettings {
    double loadDelaySeconds = 1.0; // how long a load takes on the worker
    int bannerHeightPixels = 0;    // 0: the smart banner's height for the screen
    float videoSeconds = 5.0f;     // length of the test video
    SandboxAdFailure failure = SandboxAdFailure::NONE;
};

class SandboxAdSdk : public AdSdk {
public:
    explicit SandboxAdSdk(SandboxAdSettings settings = {});
    ~SandboxAdSdk() override;
    SandboxAdSdk(const SandboxAdSdk&) = delete;
    SandboxAdSdk& operator=(const SandboxAdSdk&) = delete;

    void Initialize(const std::string& appId) override;
    std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                 AdPosition position) override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
    RewardBasedVideoAd& RewardBasedVideo() override;

    // Failure injection: loads that finish from now on fail this way (any thread).
    void SetFailure(SandboxAdFailure failure);
    // While held, the worker finishes no load and delivers nothing (tests keep an ad "loading").
    void HoldLoads(bool hold);
    // Blocks until the worker has delivered everything due (work held back aside).
    void WaitUntilIdle();
    bool IsWorkerThread() const { return std::this_thread::get_id() == m_worker.get_id(); }

    std::string AppId() const;
    std::vector<SandboxAdRecord> Requests() const; // oldest first
    const SandboxAdSettings& Settings() const { return m_settings; }

    // What is on screen, for the screens (main thread).
    bool BannerVisible() const;
    float BannerHeight() const;
    SandboxFullScreen Showing() const;
    // The player leaves the full-screen ad; a video watched to its end pays the reward first.
    void CloseFullScreen(bool watchedToEnd);

    // Smart banner height in pixels for a screen height: 32 up to 400, 50 up to 720, else 90.
    static int SmartBannerHeight(int screenHeight);

    struct Core;

private:
    SandboxAdSettings m_settings;
    std::shared_ptr<Core> m_core;
    std::shared_ptr<RewardBasedVideoAd> m_video;
    std::thread m_worker; // last: starts once everything above exists
};

} // namespace Tolvane::Platform
