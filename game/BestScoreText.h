#pragma once
// BestScoreText: the block game's "mode - best N" line. The best is the mode's high score or the
// running score once that is higher, so the line agrees with the game-over panel the moment a new
// best is set; numbers use the culture's digit grouping like every other score.

#include "engine/core/Component.h"

#include <string>

namespace Tolvane {

class BestScoreText : public Engine::Component {
public:
    void Update() override;

private:
    std::string m_shown;
};

} // namespace Tolvane
