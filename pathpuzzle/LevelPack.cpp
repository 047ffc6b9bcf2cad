/*
 * Turns level pack text into board definitions and back. Parsing gathers faults as messages in one
 * list rather than stopping at the first bad level, and an entry joins the result only if its own
 * checker recorded none, so a load can return sound levels along with errors. Loading reads a file
 * and passes its text to the parser; saving formats the levels and swaps the finished file in by a
 * rename. The text has the top row first while the map has the bottom row first, so reading and
 * writing both flip y.
 */
#include "pathpuzzle/LevelPack.h"

#include "engine/data/DataFileText.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>

namespace Tolvane {

namespace {

using Json = nlohmann::json;
using Engine::DataFileText::CheckKeys;
using Engine::DataFileText::DescribeChar;
using Engine::DataFileText::EntryChecker;
using Engine::DataFileText::Quote;
using Engine::DataFileText::ReadInt;
using Engine::DataFileText::RowName;

constexpr char kCell = '#';
constexpr char kHole = '.';
constexpr char kStart = 'S';

// Both arguments are 0-based text positions, so row 0 is the top row here, not board row 0.
std::string CharName(std::size_t row, std::size_t column) {
    return RowName(row) + "[" + std::to_string(column) + "]";
}

// Fills the map, size and start of `level` from `rows` (top row first); reports every bad row.
// Returns whether the map is sound.
bool ReadRows(const Json& rows, GameBoardDefinition& level, EntryChecker& check) {
    const auto shape = Engine::DataFileText::CheckRowsShape(rows, kMaxLevelSide,
                                                            [&](const std::string& f) { check.Fault(f); });
    // Without a shape there is no width to measure the rows against, so the per-row checks are
    // skipped.
    if (!shape)
        return false;
    const std::size_t width = shape->width;

    bool sound = true;
    std::vector<std::string> starts; // where the 'S' marks are, for the message
    Engine::Int2 start{0};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& text = rows[i].get_ref<const std::string&>();
        if (const std::string fault = Engine::DataFileText::RowSizeFault(text, i, *shape); !fault.empty()) {
            check.Fault(fault);
            sound = false;
            // A row of the wrong size is still scanned, so its bad characters are reported in the
            // same pass; an empty one has nothing to scan.
            if (text.empty())
                continue;
        }
        bool reported = false; // one message per row is enough to find the typo
        for (std::size_t x = 0; x < text.size(); ++x) {
            if (text[x] == kStart) {
                starts.push_back(CharName(i, x));
                // Flips the text row into a board row: with 3 rows, an 'S' in text row 0 gets y =
                // 3 - 1 - 0 = 2.
                start = {static_cast<int>(x), static_cast<int>(rows.size() - 1 - i)};
            } else if (text[x] != kCell && text[x] != kHole && !reported) {
                check.Fault("unknown character: " + CharName(i, x) + " is " + DescribeChar(text[x]) +
                            ", expected '#' (cell), '.' (hole) or 'S' (start)");
                sound = false;
                reported = true;
            }
        }
    }
    if (starts.empty()) {
        check.Fault("no start: no row has an 'S' (start cell)");
        sound = false;
    } else if (starts.size() > 1) {
        std::string where;
        // Joins the places as a sentence would: two give "a and b", three give "a, b and c".
        for (std::size_t i = 0; i < starts.size(); ++i)
            where += (i == 0 ? "" : i + 1 == starts.size() ? " and " : ", ") + starts[i];
        check.Fault(std::to_string(starts.size()) + " start cells ('S' at " + where + "), expected one");
        sound = false;
    }
    // The level is written only past this point, so a failed read leaves its size, start and map
    // as they were. The copy below indexes each row up to the width, so it needs rows that passed
    // the size check.
    if (!sound)
        return false;

    level.width = static_cast<int>(width);
    level.height = static_cast<int>(rows.size());
    level.start = start;
    level.map.assign(width * rows.size(), 0);
    for (int y = 0; y < level.height; ++y) {
        // Board row y is text row height-1-y: the text shows the top row first.
        const auto& text = rows[static_cast<std::size_t>(level.height - 1 - y)].get_ref<const std::string&>();
        // Testing for "not a hole" makes the 'S' a cell in the map, just like '#'.
        for (int x = 0; x < level.width; ++x)
            level.map[static_cast<std::size_t>(x + y * level.width)] =
                text[static_cast<std::size_t>(x)] != kHole;
    }
    return true;
}

// Checks one entry of the "levels" list. The fields are checked independently, so one pass can
// report a bad name, a missing count and a bad map together; the count is compared with the map
// only when both could be read.
std::optional<GameBoardDefinition> ReadLevel(const Json& entry, int number, EntryChecker& check) {
    if (!entry.is_object()) {
        check.Fault("expected an object with \"rows\" and \"blockCount\"");
        return std::nullopt;
    }
    GameBoardDefinition level;
    // The file position serves as the name until a valid one replaces it; a missing "name" is not
    // a fault.
    level.name = std::to_string(number);

    const auto name = entry.find("name");
    if (name != entry.end()) {
        if (!name->is_string())
            check.Fault("\"name\" must be a string");
        else if (Engine::DataFileText::CheckTextLength(name->get_ref<const std::string&>(), "name",
                                                       Engine::DataFileText::kMaxNameLength, check)) {
            level.name = name->get<std::string>();
            // The name is read before the other fields so that messages about them can carry it.
            check.SetName(level.name);
        }
    }
    CheckKeys(entry, {"name", "blockCount", "rows"}, "\"name\", \"blockCount\" and \"rows\"", check);

    bool haveCount = false;
    const auto count = entry.find("blockCount");
    if (count == entry.end())
        check.Fault("missing \"blockCount\"");
    else if (!ReadInt(*count, level.blockCount))
        check.Fault("\"blockCount\" must be an integer");
    else
        haveCount = true;

    bool haveMap = false;
    const auto rows = entry.find("rows");
    if (rows == entry.end())
        check.Fault("missing \"rows\"");
    else
        haveMap = ReadRows(*rows, level, check);

    if (haveMap) {
        // A sound map holds exactly one 'S', which is a cell, so a count below 2 can only be 1, as
        // the message says.
        const int cells = level.CountBlocks();
        // The path only completes a level on a step, so a single cell could never be completed.
        if (cells < 2)
            check.Fault("only 1 cell, a level needs at least 2");
        else if (haveCount && level.blockCount != cells)
            check.Fault("blockCount mismatch: blockCount is " + std::to_string(level.blockCount) +
                        " but the rows have " + std::to_string(cells) + " cells");
    }

    // Faults in the name count too, so a level with a sound map is still dropped when its name is
    // not a string.
    if (check.Faulty())
        return std::nullopt;
    return level;
}

// Reads the "bands" list; the sum of their levels is checked once the levels are counted.
void ReadBands(const Json& list, const std::string& fileName, LevelPackLoad& result) {
    if (!list.is_array()) {
        result.errors.push_back(fileName + ": \"bands\" must be a list of {\"name\", \"levels\"} objects");
        return;
    }
    int number = 0;
    // Index of the next band's first level, a running sum of the counts: bands of 30 and 20 levels
    // start at 0 and 30.
    int first = 0;
    for (const auto& entry : list) {
        ++number;
        EntryChecker check(fileName, "band", number, result.errors);
        if (!entry.is_object()) {
            check.Fault("expected an object with \"name\" and \"levels\"");
            continue;
        }
        LevelBand band;
        const auto name = entry.find("name");
        if (name == entry.end() || !name->is_string() || name->get<std::string>().empty())
            check.Fault("\"name\" must be a non-empty string");
        else {
            band.name = name->get<std::string>();
            check.SetName(band.name);
        }
        CheckKeys(entry, {"name", "levels"}, "\"name\" and \"levels\"", check);
        const auto count = entry.find("levels");
        if (count == entry.end())
            check.Fault("missing \"levels\"");
        else if (!ReadInt(*count, band.count) || band.count < 1)
            check.Fault("\"levels\" must be a whole number of 1 or more");
        // A dropped band does not advance `first`, so the bands after it start too low. The caller
        // therefore compares totals only when reading the bands added no error.
        if (check.Faulty())
            continue;
        band.first = first;
        first += band.count;
        result.bands.push_back(std::move(band));
    }
}

} // namespace

// Each range excludes its end: with bands of 30 and 20 levels, index 29 is in the first, 30 in the
// second, and 50 in none. The result points into `bands`, so it is valid only while that vector
// lives and keeps its elements in place.
const LevelBand* BandOfLevel(const std::vector<LevelBand>& bands, int index) {
    for (const auto& band : bands)
        if (index >= band.first && index < band.first + band.count)
            return &band;
    return nullptr;
}

// The pointer came from the vector's contiguous storage, so subtracting data() gives the band's
// position.
int BandNumberOfLevel(const std::vector<LevelBand>& bands, int index) {
    const LevelBand* band = BandOfLevel(bands, index);
    return band ? static_cast<int>(band - bands.data()) + 1 : 0;
}

std::string LevelLabel(const std::string& fileName, int number, const std::string& name) {
    return Engine::DataFileText::EntryLabel(fileName, "level", number, name);
}

LevelPackLoad ParseLevelPack(std::string_view text, const std::string& fileName) {
    LevelPackLoad result;
    const auto parsed = Engine::DataFileText::ParseDocument(text, fileName, result.errors);
    if (!parsed)
        return result;
    const Json& doc = *parsed;
    // The test below checks for an object first, so the end iterator used for other types is never
    // dereferenced.
    const auto levels = doc.is_object() ? doc.find("levels") : doc.end();
    if (!doc.is_object() || levels == doc.end() || !levels->is_array()) {
        result.errors.push_back(fileName + ": expected an object with a \"levels\" array");
        return result;
    }
    // An unknown key is reported but does not stop the parse, so the levels are still checked.
    for (const auto& item : doc.items()) {
        if (item.key() != "levels" && item.key() != "bands")
            result.errors.push_back(fileName + ": unknown key " + Quote(item.key()) +
                                    ", expected only \"levels\" and \"bands\"");
    }
    const auto bands = doc.find("bands");
    // Comparing the error count before and after tells band faults apart from errors already
    // listed, such as unknown keys.
    const std::size_t bandFaults = result.errors.size();
    if (bands != doc.end())
        ReadBands(*bands, fileName, result);
    const bool bandsSound = result.errors.size() == bandFaults;
    if (levels->empty()) {
        result.errors.push_back(fileName + ": the \"levels\" array is empty");
        return result;
    }
    int number = 0;
    for (const auto& entry : *levels) {
        // Faulty entries are counted too, so the number stays the position in the file.
        ++number;
        EntryChecker check(fileName, "level", number, result.errors);
        if (auto level =
                Engine::DataFileText::ReadEntry(check, [&] { return ReadLevel(entry, number, check); })) {
            result.levels.push_back(std::move(*level));
            // Pushed together with the level to keep both lists parallel: if entry 2 of 3 is
            // faulty, `numbers` holds 1 and 3.
            result.numbers.push_back(number);
        }
    }
    // Bands follow each other without gaps, so the end of the last one is their total. It is
    // compared with all entries of the file, not just the accepted ones, so a faulty level does
    // not cause a band message as well.
    if (bandsSound && !result.bands.empty()) {
        const int held = result.bands.back().first + result.bands.back().count;
        if (held != number)
            result.errors.push_back(fileName + ": the bands hold " + std::to_string(held) +
                                    " levels but the file has " + std::to_string(number));
    }
    return result;
}

LevelPackLoad LoadLevelPack(const std::string& path) {
    std::string text, error;
    if (!Engine::DataFileText::ReadDataFile(path, text, error)) {
        LevelPackLoad result;
        result.errors.push_back(error);
        return result;
    }
    return ParseLevelPack(text, path);
}

// The reverse of ReadRows: y runs downwards so that the top board row comes out first.
std::vector<std::string> LevelRows(const GameBoardDefinition& level) {
    std::vector<std::string> rows;
    for (int y = level.height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < level.width; ++x) {
            const auto index = static_cast<std::size_t>(x + y * level.width);
            // The start is tested before the map, so its cell is written as 'S' whatever the map
            // holds there. Positions beyond the end of a short map become holes.
            if (x == level.start.x && y == level.start.y)
                row += kStart;
            else
                row += index < level.map.size() && level.map[index] != 0 ? kCell : kHole;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string FormatLevelPack(const std::vector<GameBoardDefinition>& levels,
                            const std::vector<LevelBand>& bands) {
    std::string out = "{\n";
    if (!bands.empty()) {
        out += "  \"bands\": [";
        // The separator goes before each entry, since JSON allows no trailing comma. Only the
        // count is written; ReadBands rebuilds `first` from the order.
        for (std::size_t i = 0; i < bands.size(); ++i)
            out += (i == 0 ? "\n    " : ",\n    ") + std::string("{\"name\": ") + Quote(bands[i].name) +
                   ", \"levels\": " + std::to_string(bands[i].count) + "}";
        out += "\n  ],\n";
    }
    out += "  \"levels\": [";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const auto& level = levels[i];
        out += i == 0 ? "\n" : ",\n";
        // The stored blockCount is written without a recount, so one that disagrees with the map
        // is reported when the pack is parsed.
        out += "    {\"name\": " + Quote(level.name) +
               ", \"blockCount\": " + std::to_string(level.blockCount) + ", \"rows\": [";
        const auto rows = LevelRows(level);
        for (std::size_t r = 0; r < rows.size(); ++r)
            out += (r == 0 ? "\n      " : ",\n      ") + Quote(rows[r]);
        out += "]}";
    }
    out += levels.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

bool SaveLevelPack(const std::string& path, const std::vector<GameBoardDefinition>& levels,
                   std::string& error, const std::vector<LevelBand>& bands) {
    // Write beside the target and rename, so a failed write never leaves half a pack behind.
    const std::string temp = path + ".tmp";
    {
        // The enclosing block closes the stream before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = path + ": cannot write the file: " + std::strerror(errno);
            return false;
        }
        out << FormatLevelPack(levels, bands);
        // Flushing pushes buffered text out now, so that a failed write shows in the stream state
        // tested next.
        out.flush();
        if (!out) {
            error = path + ": writing failed";
            out.close();
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        // The message is built before the cleanup, because std::remove may change errno.
        error = path + ": cannot replace the file: " + std::strerror(errno);
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

} // namespace Tolvane
