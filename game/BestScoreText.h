#pragma once
// BestScoreText: the block game's "mode - best N" line. The best is the mode's high score or the
// running score once that is higher, so the line agrees with the game-over panel the moment a new
// best is set; numbers use the culture's digit grouping like every other score. (A stat label shows
// one stored key, not the larger of two.)

#include "engine/core/Component.h"

#include <cstdint>

namespace Tolvane {

struct GameMode;

class BestScoreText : public Engine::Component {
public:
    void Update() override;

private:
    const GameMode* m_mode = nullptr; // what the text shows
    std::int64_t m_best = -1;
};

} // namespace Tolvane
