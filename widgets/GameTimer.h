#pragma once
// GameTimer: the countdown of a timed game. It empties a bar and shows the seconds left, makes the
// bar blink red in the last quarter, and calls back once when the time is up.

#include "engine/core/Component.h"

#include <functional>

namespace Engine::UI {
class Image;
class Text;
} // namespace Engine::UI
namespace Tolvane::UI {
class ImageColorAnimation;
}

class GameTimer : public Engine::Component {
public:
    enum class State { NOT_STARTED = 0, STARTED = 1, COMPLETE = 2 };
    static constexpr float BLINK_FROM = 0.25f;

    float gameDuration = 60.0f;
    float timeLeft = 1.0f; // fraction of the time left
    Engine::UI::Image* fillImage = nullptr;
    Engine::UI::Text* timeLeftText = nullptr;

    // Starts (or restarts) the countdown; `callback` runs once when the time is up.
    void StartGame(std::function<void()> callback);
    State GetState() const { return state; }
    Tolvane::UI::ImageColorAnimation* Blink() const { return ani; }

    void Update() override;

private:
    double startTime = 0.0;
    Tolvane::UI::ImageColorAnimation* ani = nullptr;
    std::function<void()> callback;
    State state = State::NOT_STARTED;
};
