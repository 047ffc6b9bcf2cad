#pragma once
// ScoreManager: the running score of a block-puzzle game ("score" in PlayerStats) and the label that
// shows it. Writing the score stores it (announced) and counts the label up from the old value.

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "framework/Manager.h"

namespace Tolvane {

class ScoreManager : public Manager<ScoreManager> {
public:
    static constexpr const char* SCORE_KEY = "score";
    static constexpr float COUNT_DURATION = 3.0f; // seconds of a count-up

    Engine::Handle<Engine::UI::Text> scoreText; // may be absent

    // The stored score (0 when absent).
    int Score() const;
    void SetScore(int value);

    void Start() override;
};

} // namespace Tolvane
