/*
 * Keeps a snapshot of the level and experience last shown, and on each enable queues the fills
 * that lead from it to the values in PlayerStats. The animation controller then drives the rest
 * through callbacks: advanceLevel raises the number after a full bar, and animationsComplete takes
 * a new snapshot. Awake has to take the first snapshot before OnEnable compares against it, or the
 * bar would climb from level 0.
 */
#include "pathpuzzle/CurrentLevelWidget.h"

#include "animation/tween/LerpFillAmount.h"
#include "audio/AudioManager.h"
#include "engine/culture/Culture.h"
#include "framework/PanelManager.h"
#include "scores/NotificationManager.h"
#include "scores/PlayerStats.h"

namespace Tolvane {

using SimpleTween::LerpFillAmount;

void CurrentLevelWidget::Awake() {
    m_currentLevel = m_wantedLevel = PlayerStats::UserLevel();
    m_current = m_wanted = PlayerStats::UserExpNormalized();
    ShowLevel();
    if (Engine::UI::Image* image = progressImage.Get())
        image->SetFillAmount(m_current);
}

void CurrentLevelWidget::OnEnable() {
    // Decided before the steps run, because advanceLevel raises m_currentLevel and the difference
    // is gone by the time animationsComplete asks.
    m_unlockNewPlanet = m_currentLevel < PlayerStats::UserLevel();
    Animate();
}

void CurrentLevelWidget::ShowLevel() {
    if (Engine::UI::Text* text = levelNumber.Get())
        text->SetText(Engine::Culture::Format("{0:N0}", m_currentLevel));
}

void CurrentLevelWidget::Animate() {
    m_wantedLevel = PlayerStats::UserLevel();
    m_wanted = PlayerStats::UserExpNormalized();
    // The steps may outlive the widget: they reach it through a handle.
    Engine::Handle<CurrentLevelWidget> self(this);
    // Wraps a member function so that it does nothing once the widget is gone.
    auto call = [self](void (CurrentLevelWidget::*member)()) {
        return [self, member] {
            if (CurrentLevelWidget* widget = self.Get())
                (widget->*member)();
        };
    };
    std::vector<std::shared_ptr<SimpleTween::Anim>> steps;
    bool levelSteps = false;
    // Going from level 3 at 0.4 to level 5 at 0.2 queues 0.4 to 1, 0 to 1, then 0 to 0.2 from the
    // push after the loop. Only the first fill starts at the old experience. With no level gained,
    // the single last step moves from the old experience to the new.
    for (int level = m_currentLevel; level < m_wantedLevel; ++level) {
        steps.push_back(std::make_shared<LerpFillAmount>(progressImage, m_current, 1.0f, kStepSeconds,
                                                         call(&CurrentLevelWidget::animationStart),
                                                         call(&CurrentLevelWidget::advanceLevel)));
        m_current = 0.0f;
        levelSteps = true;
    }
    steps.push_back(std::make_shared<LerpFillAmount>(progressImage, levelSteps ? 0.0f : m_current, m_wanted,
                                                     kStepSeconds, call(&CurrentLevelWidget::animationStart),
                                                     call(&CurrentLevelWidget::animationsComplete)));
    if (SimpleTween::TweenAnimation* tween = tweenAnimation.Get())
        tween->SetEnabled(true);
    if (SimpleTween::AnimationController* controller = animationController.Get())
        controller->StartAnimation(std::move(steps), 0);
}

void CurrentLevelWidget::animationStart() {
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlayClip(audioClip);
}

void CurrentLevelWidget::advanceLevel() {
    m_currentLevel += 1;
    ShowLevel();
}

void CurrentLevelWidget::animationsComplete() {
    // Reads the stats again rather than trusting the values from Animate, so gains made while the
    // steps played are included in the snapshot and the number.
    m_currentLevel = m_wantedLevel = PlayerStats::UserLevel();
    m_current = m_wanted = PlayerStats::UserExpNormalized();
    ShowLevel();
    if (SimpleTween::TweenAnimation* tween = tweenAnimation.Get())
        tween->SetEnabled(false);
    if (m_unlockNewPlanet && PlayerStats::MaxLevel() >= PlayerStats::UserLevel()) {
        if (NotificationManager* notices = NotificationManager::Instance())
            notices->SetNotification(NEW_MAP_NOTIFICATION);
        if (PanelManager* panels = PanelManager::Instance())
            panels->Open(UNLOCKED_PANEL);
    }
}

} // namespace Tolvane
