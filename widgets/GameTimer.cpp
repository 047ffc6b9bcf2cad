/*
 * Derives the remaining fraction each frame from the time since StartGame, so frame-time errors do
 * not add up, and drives the bar, the seconds text and the object's width from it. StartGame also
 * removes the blink left by an earlier run.
 */
#include "widgets/GameTimer.h"

#include "animation/ImageColorAnimation.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/culture/Culture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void GameTimer::StartGame(std::function<void()> cb) {
    startTime = Engine::Time::TimeSinceStart();
    timeLeft = 1.0f;
    callback = std::move(cb);
    state = State::STARTED;
    if (ani) {
        GetRuntime().Destroy(ani);
        ani = nullptr;
    }
}

void GameTimer::Update() {
    if (state != State::STARTED)
        return;
    const double elapsed = Engine::Time::TimeSinceStart() - startTime;
    // With 60 seconds, 45 elapsed gives 0.25. A duration of zero or less gives -1, which ends the
    // game on the first update.
    timeLeft = gameDuration > 0.0f ? static_cast<float>(1.0 - elapsed / gameDuration) : -1.0f;
    if (timeLeft < 0.0f) {
        timeLeft = 0.0f;
        // Set before the callback, so GetState already reports COMPLETE inside it.
        state = State::COMPLETE;
        if (callback)
            callback();
    }
    // The stored pointer keeps later frames from adding a second blink.
    if (timeLeft < BLINK_FROM && !ani && fillImage) {
        ani = fillImage->GetSceneObject()->AddComponent<Tolvane::UI::ImageColorAnimation>()->Init(
            0.5f, Engine::Rgba(1, 0, 0, 1), Engine::Rgba(1, 1, 1, 1), 9999);
    }
    if (fillImage)
        fillImage->SetFillAmount(timeLeft);
    if (timeLeftText)
        timeLeftText->SetText(Engine::Culture::Format("{0:00}", timeLeft * gameDuration));
    GetTransform().SetLocalScale(Engine::Vec3(timeLeft * 10.0f, 0.1f, 0.1f));
}
