#pragma once
// VideoAdsButton: a button for the second video network's placement; ShowAd does nothing until that
// network is connected, and nothing raises onRewardComplete yet.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/ui/Button.h"

#include <string>

namespace Tolvane {

class VideoAdsButton : public Engine::Component {
public:
    std::string placementId = "rewardedVideo";
    Engine::Signal<> onRewardComplete;

    void ShowAd() {}
    void Start() override;

private:
    Engine::Handle<Engine::UI::Button> m_Button;
};

} // namespace Tolvane
