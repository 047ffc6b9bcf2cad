#pragma once
// LeaderboardPrinter: writes the rows the leaderboard screen lists, once, as text lines ("#1 ben 95 *",
// the star marking the player's own row), or "no entries" for an empty board: the board of a data
// directory read through the game itself, for scripts and checks.

#include "engine/core/Component.h"

#include <cstdio>

namespace Tolvane {

class LeaderboardPrinter : public Engine::Component {
public:
    std::FILE* output = stdout;

    void Start() override;
    void Update() override;
    bool Printed() const { return m_printed; }

private:
    bool m_printed = false;
};

} // namespace Tolvane
