#pragma once
// GamePieceDefinition: the shape of one block-puzzle piece as data. Byte map entry x + y * width
// describes piece cell (x, y), row 0 at the bottom, in the board's layout; nonzero holds a block.

#include "engine/core/Random.h"
#include "engine/core/Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tolvane {

struct GamePieceDefinition {
    std::string name; // the data asset's name
    int width = 0;
    int height = 0;
    int score = 0;                    // points for placing the piece
    std::vector<Engine::Rgba> colors; // colours a piece of this shape may take; at least one
    std::vector<std::uint8_t> map;

    // No bounds test: callers keep 0 <= x < width and 0 <= y < height.
    bool HasBlock(int x, int y) const { return map[static_cast<std::size_t>(x + y * width)] != 0; }

    // One of `colors`, drawn uniformly through the game's random generator; white for a definition
    // without colours rather than reading past the array.
    Engine::Rgba GetRandomColor() const {
        if (colors.empty())
            return Engine::Colors::White;
        const int i = Engine::Random::Range(0, static_cast<int>(colors.size()));
        return colors[static_cast<std::size_t>(i)];
    }
};

} // namespace Tolvane
