/*
 * Runs the screens as a state machine and closes out a finished game. Awake gathers the states
 * that SetState later looks up by name, so a switch before it finds none. The chosen mode, set
 * through SetMode or defaulted by Mode, supplies the leaderboard id and display name under which
 * ReportScore files the score held in PlayerStats.
 */
#include "framework/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "scores/PlayerStats.h"
#include "scores/SocialManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Tolvane {

void GameManager::Awake() {
    m_gameStates.clear();
    for (GameState* state : GetComponentsInChildren<GameState>(true))
        m_gameStates.emplace_back(state);
    if (!initialState.empty())
        SetState(initialState);
}

// Asking for the current state again fires neither signal. The lookup finishes before anything is
// exited, so an unknown name leaves the current state running; of two states with one name, the
// first collected wins.
void GameManager::SetState(const std::string& name) {
    GameState* current = m_currentState.Get();
    if (current && current->stateName == name)
        return;

    GameState* next = nullptr;
    for (const auto& state : m_gameStates)
        if (state && state->stateName == name) {
            next = state.Get();
            break;
        }
    if (!next) {
        Engine::Log::Error("unknown gamestate '" + name + "'", this);
        return;
    }

    if (current) {
        current->ExitState();
        // Two states on one object hand over without the object going inactive.
        if (current->GetSceneObject() != next->GetSceneObject())
            current->GetSceneObject()->SetActive(false);
    }
    // Recorded before the activation and the start signal, so handlers run by either already see
    // the new state through IsState and Current.
    m_currentState = next;
    next->GetSceneObject()->SetActive(true);
    next->StartState();
}

bool GameManager::IsState(const std::string& name) const {
    const GameState* current = m_currentState.Get();
    return current && current->stateName == name;
}

const GameMode* GameManager::Mode() {
    if (!m_gameMode) {
        if (gameModes.empty()) {
            Engine::Log::Error("GameManager lists no game modes", this);
            return nullptr;
        }
        m_gameMode = gameModes.front();
    }
    return m_gameMode;
}

void GameManager::ReportScore() {
    const GameMode* mode = Mode();
    SocialManager* social = SocialManager::Instance();
    if (!mode)
        return;
    if (!social) {
        Engine::Log::Error("ReportScore: no SocialManager in the scene; the score is not recorded", this);
        return;
    }

    const int score = PlayerStats::GetInt("score", 0);
    // Summed wide so a huge score saturates instead of overflowing.
    const std::int64_t exp = static_cast<std::int64_t>(PlayerStats::UserExp()) + score;
    // With 2147483600 experience and a score of 100 the sum is 2147483700, which is stored as
    // 2147483647.
    PlayerStats::SetUserExp(static_cast<int>(
        std::clamp<std::int64_t>(exp, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));

    const std::string& leaderboardId = mode->profile.LeaderboardId();
    // Read before the score is sent below, so the comparison is with the best from before this
    // game. It is strict: against a best of 500, a score of 500 stores 0 and 501 stores 1.
    const std::int64_t highScore = social->GetHighScore(leaderboardId);

    Engine::Prefs::SetInt(CURRENT_SCORE_KEY, score);
    Engine::Prefs::SetString(CURRENT_GAMEMODE_KEY, mode->displayName);
    const bool newHighScore = static_cast<std::int64_t>(score) > highScore;
    Engine::Prefs::SetInt(CURRENT_NEWHIGHSCORE_KEY, newHighScore ? 1 : 0);
    if (newHighScore) {
        Engine::Prefs::SetString(HIGHSCORE_GAMEMODE_KEY, mode->displayName);
        Engine::Prefs::SetInt(HIGHSCORE_SCORE_KEY, score);
    }

    // The answer may come after this manager is gone, so the callback holds nothing of it.
    social->ReportScore(score, leaderboardId, [](bool success) {
        Engine::Log::Info(std::string("SCORE REPORTED: ") + (success ? "True" : "False"));
    });
}

} // namespace Tolvane
