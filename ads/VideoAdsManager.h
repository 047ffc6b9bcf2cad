#pragma once
// VideoAdsManager: settings of a second, video-only ad network that is not wired yet, and the
// minimum interval between its ads on the game clock (scaled seconds since the game started).
// ShowAds does nothing until the network is connected.

#include "engine/core/Component.h"

#include <string>

namespace Tolvane {

class VideoAdsManager : public Engine::Component {
public:
    std::string iosGameId;
    std::string androidGameId;
    bool enableTimeout = true;
    float adsTimeoutInSeconds = 60.0f;

    // The same "ads.enabled" key as the ad service, without the development-build exception.
    bool BannerAdsEnabled() const;
    void SetBannerAdsEnabled(bool enabled);
    bool IsTimeoutReady() const;
    void ResetTimeout();
    void ShowAds() {}

    void Start() override;

private:
    float GameClock() const;
    float m_adsTimeout = 0.0f;
};

} // namespace Tolvane
