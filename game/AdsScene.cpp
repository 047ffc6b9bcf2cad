// Ads, video rewards, sharing and rating in the game scene: the ad service with its banner under the
// main camera, screens kept clear of the banner, the interstitial around a screen, the video reward
// button, the Ads switch of the options, and the Rate and Share buttons.

#include "ads/AdMobManager.h"
#include "ads/RateUsButton.h"
#include "ads/TwitterShareButton.h"
#include "ads/VideoBonusController.h"
#include "blockpuzzle/GameBoard.h"
#include "economy/PersistentTimer.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"
#include "game/BannerSafeArea.h"
#include "game/SceneBuild.h"

#include <functional>

namespace Tolvane {

using namespace Engine;
using namespace SceneStyle;
namespace EUI = Engine::UI;

namespace {

// The options' Ads switch shows the service's setting each time the options open.
class AdsSwitch : public Component {
public:
    Handle<EUI::Toggle> toggle;
    Handle<AdMobManager> ads;
    std::function<void()> refit;

    void Awake() override {
        if (EUI::Toggle* t = toggle.Get())
            t->onValueChanged.AddListener(this, &AdsSwitch::Changed);
    }
    void OnEnable() override {
        if (EUI::Toggle* t = toggle.Get())
            if (AdMobManager* service = ads.Get())
                t->SetIsOnWithoutNotify(service->BannerAdsEnabled());
    }
    void Changed(bool on) {
        AdMobManager* service = ads.Get();
        if (!service)
            return;
        service->SetBannerAdsEnabled(on);
        // The banner is gone and the camera has the whole screen again: fit the board to it.
        if (!on && refit)
            refit();
        if (EUI::Toggle* t = toggle.Get())
            t->SetIsOnWithoutNotify(service->BannerAdsEnabled()); // development builds stay on
    }
};

// The first video is asked for a moment after start, as the service's own routine.
class FirstVideoRequest : public Component {
public:
    Handle<AdMobManager> ads;
    void Start() override {
        if (AdMobManager* service = ads.Get())
            service->StartRoutine(service->DelayedVideoRequest());
    }
};

} // namespace

void BuildAdServices(SceneBuild& s, SceneObject* services) {
    auto* ads = s.ads = services->AddComponent<AdMobManager>();
    // Ids of the sandbox; a store build puts its own here.
    ads->androidAppId = "tolvane-sandbox-app";
    ads->androidAdunitId = "tolvane-sandbox-banner";
    ads->androidInterstitialAdunitId = "tolvane-sandbox-interstitial";
    ads->androidRewardAdunitId = "tolvane-sandbox-rewarded";
    ads->testDevices = {"tolvane-desktop"};
    ads->sendContentRating = true;
    ads->contentRating = ContentRating::G;
    ads->tagForChildDirectedTreatment = false;
    if (s.cameraController)
        ads->mainCamera = s.cameraController->GetSceneObject()->GetComponent<Camera>();
    services->AddComponent<FirstVideoRequest>()->ads = ads;
    // A player who plays short games sees an interstitial at most every few minutes; the pause
    // survives a restart, so quitting does not bring the next one sooner.
    SceneObject* gap = s.rt.CreateObject("interstitial", services); // named first: it keys the timer
    auto* timer = gap->AddComponent<PersistentTimers::Timer>();
    timer->timeInSeconds = kInterstitialGapSeconds;
    s.interstitialGap = timer;
}

bool TakeInterstitialTurn(PersistentTimers::Timer* gap) {
    if (!gap)
        return true;
    if (gap->GetState() != PersistentTimers::State::READY)
        return false;
    gap->ResetTimer();
    return true;
}

namespace {

// Fits the camera (and the board on screen, if there is one) to the camera's viewport again.
std::function<void()> Refit(SceneBuild& s) {
    Handle<CameraController> camera = s.cameraController;
    Handle<GameBoard> board = s.board ? s.board->GetComponent<GameBoard>() : nullptr;
    return [camera, board] {
        GameBoard* b = board.Get();
        if (b && b->Width() > 0 && b->Height() > 0)
            b->CenterGameBoard(b->Width(), b->Height(), b->margin, {0.5f, 0.5f, 0.0f});
        else if (CameraController* c = camera.Get())
            c->Refresh();
    };
}

} // namespace

void KeepScreensClearOfBanner(SceneBuild& s) {
    if (s.ads)
        s.ads->cameraUpdatedEvent.AddPersistentListener(Refit(s));
    std::vector<EUI::Canvas*> canvases;
    for (Transform* root : s.rt.RootTransforms())
        for (EUI::Canvas* c : root->GetSceneObject().GetComponentsInChildren<EUI::Canvas>(true))
            canvases.push_back(c);
    for (EUI::Canvas* c : canvases)
        if (!c->GetSceneObject()->GetComponent<BannerSafeArea>())
            c->GetSceneObject()->AddComponent<BannerSafeArea>();
}

EUI::Button* AddVideoRewardButton(SceneBuild& s, SceneObject* parent, Vec2 anchor, Vec2 position, Vec2 size) {
    EUI::Button* button = s.ui.TextButton("WatchVideo", parent, anchor, position, size,
                                          "Watch a video: +1,000 coins", kButtonBlue);
    WithClickSound(button);
    auto* bonus = parent->AddComponent<VideoBonusController>();
    bonus->adMobController = s.ads;
    bonus->videoButton = button->GetSceneObject();
    button->onClick.AddPersistentListener(bonus, &VideoBonusController::ShowRewardVideo);
    if (s.ads)
        s.ads->OnRewardVideoReady.AddPersistentListener(bonus, &VideoBonusController::OnVideoRewardReady);
    button->GetSceneObject()->SetActive(false); // until a video is ready
    return button;
}

void AddAdsSwitch(SceneBuild& s, SceneObject* optionsPanel, EUI::Toggle* toggle) {
    auto* sw = optionsPanel->AddComponent<AdsSwitch>();
    sw->toggle = toggle;
    sw->ads = s.ads;
    sw->refit = Refit(s);
}

void AddShareButtons(SceneBuild& s, SceneObject* canvas, Vec2 anchor, float y) {
    EUI::Button* rate =
        s.ui.TextButton("RateUs", canvas, anchor, {-170.0f, y}, {300.0f, 120.0f}, "Rate", kButtonBlue);
    rate->GetSceneObject()->AddComponent<ShareLibrary::RateUsButton>();
    WithClickSound(rate);
    EUI::Button* share =
        s.ui.TextButton("Share", canvas, anchor, {170.0f, y}, {300.0f, 120.0f}, "Share", kButtonBlue);
    share->GetSceneObject()->AddComponent<ShareLibrary::TwitterShareButton>();
    WithClickSound(share);
}

} // namespace Tolvane
