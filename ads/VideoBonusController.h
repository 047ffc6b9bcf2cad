#pragma once
// VideoBonusController: offers a button for watching a rewarded video, visible only while a video is
// ready, and pays VIDEO_REWARD coins into the main bank account once the player earned the reward.
// Bind OnVideoRewardReady to AdMobManager.OnRewardVideoReady and ShowRewardVideo to the button.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace Tolvane {

class AdMobManager;

class VideoBonusController : public Engine::Component {
public:
    static constexpr int VIDEO_REWARD = 1000;

    Engine::Handle<AdMobManager> adMobController;
    Engine::Handle<Engine::SceneObject> videoButton;

    void OnVideoRewardReady();
    void ShowRewardVideo();

    void OnEnable() override;
};

} // namespace Tolvane
