/*
 * Shows the video button according to readiness on enabling, then again when a video loads, and
 * hides it when one is shown.
 */
#include "ads/VideoBonusController.h"

#include "ads/AdMobManager.h"
#include "economy/BankManager.h"

namespace Tolvane {

void VideoBonusController::OnEnable() {
    AdMobManager* ads = adMobController.Get();
    if (Engine::SceneObject* button = videoButton.Get())
        button->SetActive(ads && ads->IsRewardVideoReady());
}

void VideoBonusController::OnVideoRewardReady() {
    if (Engine::SceneObject* button = videoButton.Get())
        button->SetActive(true);
}

void VideoBonusController::ShowRewardVideo() {
    AdMobManager* ads = adMobController.Get();
    if (!ads || !ads->IsRewardVideoReady())
        return;
    if (Engine::SceneObject* button = videoButton.Get())
        button->SetActive(false);
    // The callback captures nothing of this component, so the coins are paid even if its screen is
    // gone by then.
    ads->ShowRewardVideo([] { BankManager::Transaction(VIDEO_REWARD, BankManager::MAIN_ACCOUNT); });
}

} // namespace Tolvane
