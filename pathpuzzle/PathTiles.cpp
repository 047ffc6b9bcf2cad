/*
 * Compares a path cell with the cells before and after it, collects the directions in which those
 * neighbours lie, and returns the first tile name whose rule fits. Here y grows upwards. The names
 * are file-level constants, and callers get a pointer to one of them, so nothing is copied or
 * freed.
 */
#include "pathpuzzle/PathTiles.h"

namespace Tolvane {

namespace {

// Kept as strings so repainting allocates nothing.
const std::string kCircle = "circle";
const std::string kUpRight = "up-right";
const std::string kUpLeft = "up-left";
const std::string kDownRight = "down-right";
const std::string kDownLeft = "down-left";
const std::string kCircleLeft = "circle-left";
const std::string kCircleRight = "circle-right";
const std::string kCircleUp = "circle-up";
const std::string kCircleDown = "circle-down";
const std::string kHorizontal = "horizontal";
const std::string kVertical = "vertical";

} // namespace

const std::string* PathTileName(const std::vector<Engine::Int2>& path, int index) {
    const auto count = static_cast<int>(path.size());
    if (index < 0 || index >= count)
        return nullptr;
    if (count == 1)
        return &kCircle;
    const Engine::Int2 p = path[static_cast<std::size_t>(index)];
    bool left = false, right = false, down = false, up = false;
    auto look = [&](Engine::Int2 n) {
        left = left || n.x < p.x;
        right = right || n.x > p.x;
        down = down || n.y < p.y;
        up = up || n.y > p.y;
    };
    if (index > 0)
        look(path[static_cast<std::size_t>(index - 1)]);
    if (index < count - 1)
        look(path[static_cast<std::size_t>(index + 1)]);
    const bool end = index == 0 || index == count - 1;
    // Corners come before the straight pieces, because a corner also has left or right set and
    // would otherwise read as horizontal. On the path (0,0), (1,0), (1,1), index 1 sees left and
    // up and gives "up-left", while index 0 sees only right and gives "circle-right".
    if (up && right)
        return &kUpRight;
    if (up && left)
        return &kUpLeft;
    if (down && right)
        return &kDownRight;
    if (down && left)
        return &kDownLeft;
    if (end && left)
        return &kCircleLeft;
    if (end && right)
        return &kCircleRight;
    if (end && up)
        return &kCircleUp;
    if (end && down)
        return &kCircleDown;
    if (left || right)
        return &kHorizontal;
    if (up || down)
        return &kVertical;
    // Reached when no flag was set, that is when the neighbours repeat the cell's own position.
    return nullptr;
}

} // namespace Tolvane
