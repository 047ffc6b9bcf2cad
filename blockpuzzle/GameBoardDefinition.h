#pragma once
// GameBoardDefinition: a board of cells as data. Byte map entry x + y * width describes cell (x, y),
// row 0 at the bottom; any nonzero byte is a cell, 0 is a hole. Piece definitions use the same layout.

#include "engine/core/Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tolvane {

struct GameBoardDefinition {
    std::string name; // the data asset's name
    int width = 0;
    int height = 0;
    int blockCount = 0;    // cells of the board; the path puzzle compares its path length with it
    Engine::Int2 start{0}; // start cell of the path puzzle
    std::vector<std::uint8_t> map;

    // No bounds test: callers keep 0 <= x < width and 0 <= y < height.
    bool HasBlock(int x, int y) const { return map[static_cast<std::size_t>(x + y * width)] != 0; }
    bool HasBlock(Engine::Int2 pos) const {
        if (pos.x < 0 || pos.x >= width || pos.y < 0 || pos.y >= height)
            return false;
        return HasBlock(pos.x, pos.y);
    }
    int CountBlocks() const {
        int n = 0;
        for (auto b : map)
            if (b != 0)
                ++n;
        return n;
    }
};

} // namespace Tolvane
