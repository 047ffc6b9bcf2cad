#pragma once
// GameManager: keeps the current screen state and switches states by name (exit, deactivate the old
// object, activate the new one, start), knows the chosen game mode, and turns a finished game's score
// into experience, the last-game and high-score keys and a leaderboard report.

#include "engine/core/Object.h"
#include "framework/GameMode.h"
#include "framework/GameState.h"
#include "framework/Manager.h"

#include <string>
#include <vector>

namespace Tolvane {

class GameManager : public Manager<GameManager> {
public:
    static constexpr const char* CURRENT_SCORE_KEY = "current.score";
    static constexpr const char* CURRENT_GAMEMODE_KEY = "current.gamemode";
    static constexpr const char* CURRENT_NEWHIGHSCORE_KEY = "current.newhighscore";
    static constexpr const char* HIGHSCORE_GAMEMODE_KEY = "highscore.gamemode";
    static constexpr const char* HIGHSCORE_SCORE_KEY = "highscore.score";

    std::vector<const GameMode*> gameModes; // in display order; at least one
    std::string initialState;               // entered when the manager is created; empty: none

    void SetState(const std::string& name);
    bool IsState(const std::string& name) const;
    GameState* Current() const { return m_currentState.Get(); }

    // The chosen mode; the first listed one until a mode is chosen. Null only when none is listed.
    const GameMode* Mode();
    void SetMode(const GameMode* mode) { m_gameMode = mode; }

    // Records the finished game's score and reports it to the mode's leaderboard. Without a mode or
    // a SocialManager it logs an error and records nothing; experience saturates at the int32 limit.
    void ReportScore();

    // Collects the states below this object (inactive ones too) and enters initialState.
    void Awake() override;

private:
    std::vector<Engine::Handle<GameState>> m_gameStates;
    Engine::Handle<GameState> m_currentState;
    const GameMode* m_gameMode = nullptr; // in memory only: every run starts with the first mode
};

} // namespace Tolvane
