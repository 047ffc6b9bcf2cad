#pragma once
// VideoAdsShowOnDisable: names the video network's manager for a screen; it has no behaviour until
// that network is connected.

#include "ads/VideoAdsManager.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Tolvane {

class VideoAdsShowOnDisable : public Engine::Component {
public:
    Engine::Handle<VideoAdsManager> adsManager;
};

} // namespace Tolvane
