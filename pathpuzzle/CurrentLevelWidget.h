#pragma once
// CurrentLevelWidget: the player's level as a number and the experience within it as a bar. Each
// time it is shown it catches up with what was gained meanwhile: the bar fills once per level gained
// while the number counts up, then fills to the current experience. A gained level (up to the
// maximum level) then sets the "new map" notice and opens the "unlocked" panel.

#include "animation/tween/AnimationController.h"
#include "animation/tween/TweenAnimation.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tolvane {

class CurrentLevelWidget : public Engine::Component {
public:
    static constexpr float kStepSeconds = 1.0f;
    static constexpr const char* NEW_MAP_NOTIFICATION = "new map";
    static constexpr const char* UNLOCKED_PANEL = "unlocked";

    Engine::Handle<SimpleTween::TweenAnimation> tweenAnimation; // runs while the bar moves
    Engine::Handle<SimpleTween::AnimationController> animationController;
    Engine::Handle<Engine::UI::Text> levelNumber;
    Engine::Handle<Engine::UI::Image> progressImage;
    Engine::AudioClipPtr audioClip; // played as each fill starts

    int ShownLevel() const { return m_currentLevel; }
    float ShownFill() const { return m_current; }

    void Awake() override;
    void OnEnable() override;

private:
    void Animate();
    void animationStart();
    void advanceLevel();
    void animationsComplete();
    void ShowLevel();

    float m_current = 0.0f;
    float m_wanted = 0.0f;
    int m_currentLevel = 0;
    int m_wantedLevel = 0;
    bool m_unlockNewPlanet = false;
};

} // namespace Tolvane
