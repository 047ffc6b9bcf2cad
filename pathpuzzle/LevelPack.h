#pragma once
// Level packs: the path puzzle's levels as a readable JSON file, loaded into board definitions.
//
// File format (rows are text with the TOP row first; '#' cell, '.' hole, 'S' the start cell):
//   {"levels": [
//     {"name": "001", "blockCount": 8, "rows": [
//       "S##",
//       "#.#",
//       "###"]}
//   ]}
// An optional "bands" list groups the levels in play order into named stages of difficulty:
//   "bands": [{"name": "First steps", "levels": 30}, ...]
// each band takes the next "levels" levels; together they hold every level of the file.
// Width is the length of every row, height the number of rows. The loader turns the rows into the
// byte map (entry x + y * width, row 0 = the LAST text row), 1 for a cell, 0 for a hole; the 'S'
// cell becomes `start` ((0, 2) above). "name" is optional (the level number when absent);
// "blockCount" must equal the number of cells. data/README.md describes the format for authors.
//
// Every fault gets one message "<file>: level <n> "<name>": <fault>", n being the 1-based level
// number (as the level tool's --level takes it); faults of the file itself name only the file.

#include "blockpuzzle/GameBoardDefinition.h"

#include <string>
#include <string_view>
#include <vector>

namespace Tolvane {

// Largest width or height a level may have; bigger boards would not fit a screen.
inline constexpr int kMaxLevelSide = 20;

// A named run of levels in play order: indices first .. first + count - 1 (0-based).
struct LevelBand {
    std::string name;
    int first = 0;
    int count = 0;
};

struct LevelPackLoad {
    // The levels that passed every check, in file order (all of them when `errors` is empty).
    std::vector<GameBoardDefinition> levels;
    // 1-based position in the file of each entry of `levels`, for naming them in later messages.
    std::vector<int> numbers;
    // The bands in play order; empty when the file has none.
    std::vector<LevelBand> bands;
    // One message per fault; empty when the pack is sound.
    std::vector<std::string> errors;

    bool Ok() const { return errors.empty(); }
};

// Reads and checks the pack at `path`; an unreadable file is one error.
LevelPackLoad LoadLevelPack(const std::string& path);
// Checks the pack text; `fileName` only names the source in messages.
LevelPackLoad ParseLevelPack(std::string_view text, const std::string& fileName);

// The label of level `number` (1-based) in messages: <file>: level <n> "<name>" (no name part when
// `name` is empty).
std::string LevelLabel(const std::string& fileName, int number, const std::string& name);

// The band that holds level `index` (0-based), or null when no band does.
const LevelBand* BandOfLevel(const std::vector<LevelBand>& bands, int index);
// The 1-based number of that band, or 0.
int BandNumberOfLevel(const std::vector<LevelBand>& bands, int index);

// The file text for `levels`, in the format above: a level takes a line plus one line per row; the
// bands (none when empty) come first, one line each.
std::string FormatLevelPack(const std::vector<GameBoardDefinition>& levels,
                            const std::vector<LevelBand>& bands = {});
// Writes FormatLevelPack(levels, bands) to `path`; on failure returns false and sets `error`.
bool SaveLevelPack(const std::string& path, const std::vector<GameBoardDefinition>& levels,
                   std::string& error, const std::vector<LevelBand>& bands = {});

// The text rows of a definition, top row first ('#' cell, '.' hole, 'S' start).
std::vector<std::string> LevelRows(const GameBoardDefinition& level);

} // namespace Tolvane
