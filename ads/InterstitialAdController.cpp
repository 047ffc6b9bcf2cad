/*
 * Requests on enable and shows on disable, so an ad has as long to load as the screen stays open.
 */
#include "ads/InterstitialAdController.h"

#include "ads/AdMobManager.h"

namespace Tolvane {

void InterstitialAdController::OnEnable() {
    if (AdMobManager* ads = adMobController.Get(); ads && ads->BannerAdsEnabled())
        ads->RequestInterstitial();
}

void InterstitialAdController::OnDisable() {
    if (AdMobManager* ads = adMobController.Get(); ads && ads->BannerAdsEnabled())
        ads->ShowInterstitial();
}

} // namespace Tolvane
