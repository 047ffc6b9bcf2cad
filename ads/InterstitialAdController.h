#pragma once
// InterstitialAdController: sits on a screen; asks the ad service to load an interstitial when the
// screen is shown and shows it (if it has loaded by then) each time the screen is hidden.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Tolvane {

class AdMobManager;

class InterstitialAdController : public Engine::Component {
public:
    Engine::Handle<AdMobManager> adMobController; // may be absent
    bool showOnDisable = true;                    // carried as data; not read

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Tolvane
