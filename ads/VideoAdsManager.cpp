/*
 * Keeps a deadline on the game clock, set by Start and moved on by ResetTimeout, and shares the
 * stored ads switch with AdMobManager.
 */
#include "ads/VideoAdsManager.h"

#include "ads/AdMobManager.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Prefs.h"

namespace Tolvane {

bool VideoAdsManager::BannerAdsEnabled() const {
    return Engine::Prefs::GetInt(AdMobManager::ADS_ENABLED_KEY, 1) == 1;
}

void VideoAdsManager::SetBannerAdsEnabled(bool enabled) {
    Engine::Prefs::SetInt(AdMobManager::ADS_ENABLED_KEY, enabled ? 1 : 0);
}

float VideoAdsManager::GameClock() const {
    return static_cast<float>(GetRuntime().TimeSinceStart());
}

bool VideoAdsManager::IsTimeoutReady() const {
    if (!enableTimeout)
        return true;
    // Started at clock 10 with 60 seconds, the deadline is 70: at exactly 70 the answer is still
    // false, just after it true.
    return m_adsTimeout - GameClock() < 0.0f;
}

void VideoAdsManager::ResetTimeout() {
    if (enableTimeout)
        m_adsTimeout = GameClock() + adsTimeoutInSeconds;
}

void VideoAdsManager::Start() {
    if (enableTimeout)
        m_adsTimeout = GameClock() + adsTimeoutInSeconds;
}

} // namespace Tolvane
