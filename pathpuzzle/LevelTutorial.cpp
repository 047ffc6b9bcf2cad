#include "pathpuzzle/LevelTutorial.h"

namespace Tolvane {

GameBoardDefinition LevelFromRows(const std::vector<std::string>& rows) {
    GameBoardDefinition level;
    level.height = static_cast<int>(rows.size());
    level.width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    level.map.assign(static_cast<std::size_t>(level.width * level.height), 0);
    for (int y = 0; y < level.height; ++y) {
        const auto& row = rows[static_cast<std::size_t>(level.height - 1 - y)];
        for (int x = 0; x < level.width && x < static_cast<int>(row.size()); ++x) {
            const char c = row[static_cast<std::size_t>(x)];
            level.map[static_cast<std::size_t>(x + y * level.width)] = c != '.';
            if (c == 'S')
                level.start = {x, y};
        }
    }
    level.blockCount = level.CountBlocks();
    return level;
}

std::vector<GameBoardDefinition> TutorialLevels() {
    const std::vector<std::vector<std::string>> rows{
        // A straight line, then corners.
        {"S###"},
        {"S###", "...#"},
        {"S##", "..#", "###"},
        // Filling a room: snakes.
        {"S##", "###"},
        {"S###", "####", "####"},
        // Holes: go around them.
        {"###", "#.#", "S##"},
        {"#S##", "#.##", "####"},
        {"####", "#..#", "#..#", "S###"},
        // A wall of holes splits the room.
        {"S#.##", "##.##", "#####"},
        {"#S###", "#.#.#", "#####"},
        // The first step matters: the wrong one leaves a corner behind, so go back and try again.
        {"#S##", "####"},
        {"###", "#S#", "###"},
        {"####", "##S#", "####"},
        {"##.##", "#S###", "#####"},
        // Everything together, a little larger.
        {"##.##", "#####", "#.S.#", "#####"},
        {"#####", "#.#.#", "#####", "S#.##"},
        {"#####", "#.#.#", "#####", "##.##", "S####"},
        {"###.##", "#S####", "##.###", "######"},
        {"#.####", "######", "##.#S#", "######", "###.##"},
        {"##S###", "#..#.#", "######", "###.##", "#.####"},
    };
    std::vector<GameBoardDefinition> levels;
    levels.reserve(rows.size());
    for (const auto& r : rows)
        levels.push_back(LevelFromRows(r));
    return levels;
}

} // namespace Tolvane
