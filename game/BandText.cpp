#include "game/BandText.h"

#include "engine/ui/Text.h"
#include "pathpuzzle/PathPuzzle.h"
#include "scores/PlayerStats.h"

namespace Tolvane {

std::string BandLine(const std::vector<LevelBand>& bands, int index) {
    const LevelBand* band = BandOfLevel(bands, index);
    if (!band)
        return {};
    return "Band " + std::to_string(BandNumberOfLevel(bands, index)) + " of " + std::to_string(bands.size()) +
           ": " + band->name;
}

void BandText::OnEnable() {
    auto* text = GetComponent<Engine::UI::Text>();
    if (!text || !bands)
        return;
    // The number of the level just completed, which the puzzle stores for screens like this one.
    const int completed = PlayerStats::GetInt(PathPuzzle::LAST_LEVEL_KEY, 0);
    text->SetText(BandLine(*bands, completed - 1));
}

} // namespace Tolvane
