/*
 * Turns the text of a pack into stored pieces and modes, collecting faults as messages so that one
 * run shows an author as many of them as possible. The pieces are read first and entered by name
 * in an index; the modes are read second and turn their piece names into pointers through it, so
 * the two passes cannot be swapped. Every entry gets its own checker, and an entry is stored only
 * if that checker holds no fault. A missing or empty top-level array ends the parse early with
 * whatever was read until then.
 */
#include "blockpuzzle/PiecePack.h"

#include "engine/data/DataFileText.h"

#include <nlohmann/json.hpp>

#include <array>
#include <initializer_list>
#include <map>
#include <optional>

namespace Tolvane {

namespace {

using Json = nlohmann::json;
using Engine::DataFileText::CheckKeys;
using Engine::DataFileText::CheckTextLength;
using Engine::DataFileText::DescribeChar;
using Engine::DataFileText::EntryChecker;
using Engine::DataFileText::ParseColor;
using Engine::DataFileText::Quote;
using Engine::DataFileText::ReadInt;

constexpr char kBlock = '#';
constexpr char kEmpty = '.';

// Positions built here count from 0, unlike the entry numbers in the messages, which start at 1.
// Calls can be nested: Indexed(Indexed("rows", 2), 5) gives "rows[2][5]".
std::string Indexed(const std::string& array, std::size_t i) {
    return array + "[" + std::to_string(i) + "]";
}

// The earlier entry a duplicate collides with: piece <n> "<name>".
std::string Earlier(const char* kind, int number, const std::string& name) {
    std::string text = std::string(kind) + " " + std::to_string(number);
    // The name can be empty for a mode: one whose own name was faulty still claims its display
    // name and leaderboard ids, and is then known by its number alone.
    if (!name.empty())
        text += " " + Quote(name);
    return text;
}

// The entry's "name": required and non-empty, since modes refer to pieces by it and the mode list
// names its items after it. Empty when missing or bad.
std::string ReadName(const Json& entry, EntryChecker& check) {
    // The lookup uses find because operator[] on a const object has undefined behaviour for a
    // missing key, and because a missing name and a bad one get different messages.
    const auto name = entry.find("name");
    if (name == entry.end()) {
        check.Fault("missing \"name\"");
        return {};
    }
    if (!name->is_string() || name->get_ref<const std::string&>().empty()) {
        check.Fault("\"name\" must be a non-empty string");
        return {};
    }
    if (!CheckTextLength(name->get_ref<const std::string&>(), "name", Engine::DataFileText::kMaxNameLength,
                         check))
        return {};
    // The checker learns the name before the caller reads the other fields, so the messages about
    // those can carry it as well as the number.
    check.SetName(name->get<std::string>());
    return name->get<std::string>();
}

// Appends the colours that parse and reports the others with their position. A single bad colour
// is a fault, so the piece is not stored even though its good colours were already added.
void ReadColors(const Json& entry, GamePieceDefinition& piece, EntryChecker& check) {
    const auto colors = entry.find("colors");
    if (colors == entry.end()) {
        check.Fault("missing \"colors\"");
        return;
    }
    if (!colors->is_array()) {
        check.Fault("\"colors\" must be an array of strings");
        return;
    }
    if (colors->empty()) {
        check.Fault("\"colors\" is empty, a piece needs at least one colour");
        return;
    }
    for (std::size_t i = 0; i < colors->size(); ++i) {
        const auto& value = (*colors)[i];
        // The type is tested first because get<std::string>() throws on a number or an object;
        // such a value becomes "no colour" and takes the same message as a malformed string.
        const auto color = value.is_string() ? ParseColor(value.get<std::string>()) : std::nullopt;
        if (!color) {
            check.Fault("bad colour: " + Indexed("colors", i) + " is " + value.dump() +
                        ", expected \"#rrggbb\" or \"#rrggbbaa\"");
            continue;
        }
        piece.colors.push_back(*color);
    }
}

// Whether the bounding grid's outer rows and columns each hold a block; an empty one would only
// keep the piece away from the board's edge.
bool CheckBorders(const GamePieceDefinition& piece, EntryChecker& check) {
    // Here y is a row of the finished map and so counts from the bottom, while the messages below
    // need the row of the text.
    const auto rowEmpty = [&](int y) {
        for (int x = 0; x < piece.width; ++x)
            if (piece.HasBlock(x, y))
                return false;
        return true;
    };
    const auto columnEmpty = [&](int x) {
        for (int y = 0; y < piece.height; ++y)
            if (piece.HasBlock(x, y))
                return false;
        return true;
    };
    // Goes false at the first empty border, but the remaining borders are still tested so that
    // they are all reported together.
    bool sound = true;
    const auto fault = [&](const std::string& where) {
        check.Fault("empty border: " + where +
                    " has no '#' (block); remove it, it keeps the piece off the board's edge");
        sound = false;
    };
    // Text rows count from the top, piece rows from the bottom.
    if (rowEmpty(piece.height - 1))
        fault(Indexed("rows", 0));
    // A piece of one row has the same row at the top and the bottom, so the second test is left
    // out. For a height of 3, map row 0 is reported as rows[2].
    if (piece.height > 1 && rowEmpty(0))
        fault(Indexed("rows", static_cast<std::size_t>(piece.height - 1)));
    // Columns run left to right in both the text and the map, so their numbers need no turning
    // round.
    if (columnEmpty(0))
        fault("column 0");
    if (piece.width > 1 && columnEmpty(piece.width - 1))
        fault("column " + std::to_string(piece.width - 1));
    return sound;
}

// Fills the map and size of `piece` from `rows` (top row first); reports every bad row. Returns
// whether the map is sound.
bool ReadRows(const Json& entry, GamePieceDefinition& piece, EntryChecker& check) {
    const auto found = entry.find("rows");
    if (found == entry.end()) {
        check.Fault("missing \"rows\"");
        return false;
    }
    const Json& rows = *found;
    // The shape gives the common width that the rows are measured against. Without one there is
    // nothing to compare them with, so reading stops here; the callback has passed the reasons to
    // the checker.
    const auto shape = Engine::DataFileText::CheckRowsShape(rows, kMaxPieceSide,
                                                            [&](const std::string& f) { check.Fault(f); });
    if (!shape)
        return false;
    const std::size_t width = shape->width;

    bool sound = true;
    // The first pass only checks and leaves `piece` untouched. It goes on after a bad row, so
    // typos in several rows are found in one run.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& text = rows[i].get_ref<const std::string&>();
        // A row of the wrong length is still searched for unknown characters, since the two
        // mistakes are separate; an empty row has none to search.
        if (const std::string fault = Engine::DataFileText::RowSizeFault(text, i, *shape); !fault.empty()) {
            check.Fault(fault);
            sound = false;
            if (text.empty())
                continue;
        }
        // One message per row is enough to find the typo.
        for (std::size_t x = 0; x < text.size(); ++x) {
            if (text[x] != kBlock && text[x] != kEmpty) {
                check.Fault("unknown character: " + Indexed(Indexed("rows", i), x) + " is " +
                            DescribeChar(text[x]) + ", expected '#' (block) or '.' (empty)");
                sound = false;
                break;
            }
        }
    }
    // The second pass indexes each row up to `width`, so it must not start unless the rows all
    // passed the first one.
    if (!sound)
        return false;

    piece.width = static_cast<int>(width);
    piece.height = static_cast<int>(rows.size());
    piece.map.assign(width * rows.size(), 0);
    int blocks = 0;
    // With rows "#." and "##", y = 0 reads rows[1] and sets map entries 0 and 1; y = 1 reads
    // rows[0] and sets entry 2 but leaves entry 3. The map becomes 1, 1, 1, 0.
    for (int y = 0; y < piece.height; ++y) {
        // Piece row y is text row height-1-y: the text shows the top row first.
        const auto& text = rows[static_cast<std::size_t>(piece.height - 1 - y)].get_ref<const std::string&>();
        for (int x = 0; x < piece.width; ++x) {
            const bool block = text[static_cast<std::size_t>(x)] == kBlock;
            piece.map[static_cast<std::size_t>(x + y * piece.width)] = block;
            blocks += block;
        }
    }
    // Tested before the borders: a piece without blocks would otherwise be reported as several
    // empty borders instead of one plain mistake.
    if (blocks == 0) {
        check.Fault("empty piece: the rows have no '#' (block)");
        return false;
    }
    return CheckBorders(piece, check);
}

// Counts again from the finished map, because ReadRows tells its caller only whether the map is
// sound.
int CountBlocks(const GamePieceDefinition& piece) {
    int n = 0;
    for (auto b : piece.map)
        n += b != 0;
    return n;
}

// Pieces by name: the first entry of each name (null when that entry is faulty), with its number.
using PieceIndex = std::map<std::string, std::pair<const GamePieceDefinition*, int>, std::less<>>;

// Reads one piece and carries on after a fault, so that all its fields are checked in one go. The
// piece is stored only when it has no fault, but its name goes into the index either way unless an
// earlier entry holds it.
void ReadPieceEntry(const Json& entry, int number, PiecePack& pack, PieceIndex& index, EntryChecker& check) {
    if (!entry.is_object()) {
        check.Fault("expected an object with \"name\", \"score\", \"colors\" and \"rows\"");
        return;
    }
    GamePieceDefinition piece;
    piece.name = ReadName(entry, check);
    // The later entry takes the blame for a shared name. The first one keeps its place in the
    // index, even when it is faulty itself.
    bool duplicate = false;
    if (!piece.name.empty()) {
        const auto earlier = index.find(piece.name);
        if (earlier != index.end()) {
            check.Fault("duplicate name, " + Earlier("piece", earlier->second.second, piece.name) +
                        " has it already");
            duplicate = true;
        }
    }
    CheckKeys(entry, {"name", "score", "colors", "rows"}, "\"name\", \"score\", \"colors\" and \"rows\"",
              check);

    // Stays false for a missing, non-integer or out-of-range score, so that such a score does not
    // also bring a mismatch warning.
    bool haveScore = false;
    // The tests form one chain and give at most one message. ReadInt has to come before the range
    // tests because it fills piece.score.
    const auto score = entry.find("score");
    if (score == entry.end())
        check.Fault("missing \"score\"");
    else if (!ReadInt(*score, piece.score))
        check.Fault("\"score\" must be an integer");
    else if (piece.score < 0)
        check.Fault("\"score\" is " + std::to_string(piece.score) + ", a piece cannot take points away");
    else if (piece.score > kMaxPieceScore)
        check.Fault("\"score\" is " + std::to_string(piece.score) + ", at most " +
                    std::to_string(kMaxPieceScore) + " allowed");
    else
        haveScore = true;

    ReadColors(entry, piece, check);
    const bool haveMap = ReadRows(entry, piece, check);
    // The comparison needs both values in order. A score of 5 on rows with 3 blocks gives a
    // warning and no fault, so the piece is still stored.
    if (haveMap && haveScore) {
        const int blocks = CountBlocks(piece);
        if (piece.score != blocks)
            check.Warn("score mismatch: score is " + std::to_string(piece.score) + " but the rows have " +
                       std::to_string(blocks) + (blocks == 1 ? " block" : " blocks"));
    }

    // Modes name the first piece of each name; a faulty one stays known so they are not told the
    // name is unknown.
    const std::string name = piece.name;
    // Stays null for a faulty piece. ReadModePieces relies on this to tell a name that exists but
    // cannot be used from one that nobody defined.
    const GamePieceDefinition* kept = nullptr;
    if (!check.Faulty()) {
        // The index keeps the address of the stored piece. Adding at the end of a deque leaves
        // earlier elements where they are; a vector could move them and leave the index dangling.
        // The move also empties `piece`, which is why its name was copied before.
        pack.pieces.push_back(std::move(piece));
        kept = &pack.pieces.back();
    }
    if (!name.empty() && !duplicate)
        index.emplace(name, std::make_pair(kept, number));
}

void ReadPiece(const Json& entry, int number, const std::string& fileName, PiecePack& pack,
               PieceIndex& index) {
    // A new checker for each entry keeps a fault in one piece from holding back the next, while
    // the messages of all of them gather in the pack's lists.
    EntryChecker check(fileName, "piece", number, pack.errors, &pack.warnings);
    Engine::DataFileText::ReadEntry(check, [&] { ReadPieceEntry(entry, number, pack, index, check); });
}

// The profile's fields in declaration order, with their JSON keys.
struct ProfileField {
    const char* key;
    // A pointer to member, so that `profile.*f.field` reaches the right id in a loop without a
    // branch for each platform.
    std::string SocialProfile::*field;
};
// ReadModeEntry uses a position in this table as the position in ModeIndex::leaderboards too, so a
// new field must enlarge both arrays.
constexpr std::array<ProfileField, 6> kProfileFields{{
    {"iosLeaderboardId", &SocialProfile::iosLeaderboardId},
    {"macosLeaderboardId", &SocialProfile::macosLeaderboardId},
    {"webglLeaderboardId", &SocialProfile::webglLeaderboardId},
    {"androidLeaderboardId", &SocialProfile::androidLeaderboardId},
    {"windowsLeaderboardId", &SocialProfile::windowsLeaderboardId},
    {"tvosLeaderboardId", &SocialProfile::tvosLeaderboardId},
}};
// Must match a key in the table above: ReadProfile demands the id whose key equals this text, and
// would demand none if nothing matched.
constexpr const char* kUsedProfileKey = "androidLeaderboardId";

// The earlier mode that claimed a value.
struct Seen {
    int number;
    std::string name;
};

// What earlier modes already claimed: names, display names and leaderboard ids per platform.
struct ModeIndex {
    std::map<std::string, Seen, std::less<>> names;
    std::map<std::string, Seen, std::less<>> displayNames;
    // One map for each row of kProfileFields, at the same position. Two modes clash over an id
    // only within one platform, so an id may be repeated across platforms.
    std::array<std::map<std::string, Seen, std::less<>>, 6> leaderboards;
};

// Goes through the profile twice: first over the keys in the file, to find unknown ones, then over
// the table, to find missing or bad ids and store the good ones.
void ReadProfile(const Json& entry, GameMode& mode, EntryChecker& check) {
    const auto profile = entry.find("profile");
    if (profile == entry.end()) {
        check.Fault("missing \"profile\"");
        return;
    }
    if (!profile->is_object()) {
        check.Fault("\"profile\" must be an object of leaderboard ids");
        return;
    }
    for (const auto& item : profile->items()) {
        bool known = false;
        for (const auto& f : kProfileFields)
            known = known || item.key() == f.key;
        if (!known)
            check.Fault(
                "unknown key " + Quote(item.key()) +
                " in \"profile\", expected \"androidLeaderboardId\" and optionally \"iosLeaderboardId\", "
                "\"macosLeaderboardId\", \"webglLeaderboardId\", \"windowsLeaderboardId\" and "
                "\"tvosLeaderboardId\"");
    }
    for (const auto& f : kProfileFields) {
        // Compares the text of the keys; `==` on two `const char*` would compare addresses.
        const bool used = std::strcmp(f.key, kUsedProfileKey) == 0;
        const auto value = profile->find(f.key);
        if (value == profile->end()) {
            if (used)
                check.Fault("missing \"profile." + std::string(f.key) + "\", the leaderboard id in use");
            continue;
        }
        // An optional id may be an empty string, which counts as not given; the id in use may not.
        // The type is tested first because get_ref throws on a value that is not a string.
        if (!value->is_string() || (used && value->get_ref<const std::string&>().empty())) {
            check.Fault("\"profile." + std::string(f.key) + "\" must be a " + (used ? "non-empty " : "") +
                        "string");
            continue;
        }
        mode.profile.*f.field = value->get<std::string>();
    }
}

// The optional "timeLimit": seconds, more than 0 and at most kMaxTimeLimit.
void ReadTimeLimit(const Json& entry, GameMode& mode, EntryChecker& check) {
    const auto limit = entry.find("timeLimit");
    if (limit == entry.end())
        return;
    // The 0 for a value that is not a number avoids the exception get<double>() would throw. With
    // the limit at 3600, the values 0, -5 and 3600.5 are refused and 3600 is accepted.
    const double seconds = limit->is_number() ? limit->get<double>() : 0.0;
    if (!limit->is_number() || !(seconds > 0.0) || seconds > kMaxTimeLimit) {
        check.Fault("\"timeLimit\" must be a number of seconds above 0 and at most " +
                    std::to_string(static_cast<int>(kMaxTimeLimit)));
        return;
    }
    mode.timeLimit = static_cast<float>(seconds);
}

void ReadBoardSize(const Json& entry, GameMode& mode, EntryChecker& check) {
    const auto size = entry.find("gameBoardSize");
    if (size == entry.end()) {
        check.Fault("missing \"gameBoardSize\"");
        return;
    }
    int w = 0, h = 0;
    // The order of the tests matters: the elements may be indexed only once the value is known to
    // be an array of two, and w and h hold the file's values only after ReadInt has filled them.
    if (!size->is_array() || size->size() != 2 || !ReadInt((*size)[0], w) || !ReadInt((*size)[1], h) ||
        w < 1 || h < 1) {
        check.Fault("\"gameBoardSize\" must be [width, height] with two positive integers");
        return;
    }
    mode.gameBoardSize = {w, h};
}

// Resolves the mode's piece names. Returns false when a named piece is faulty: the piece's own
// message tells why, so the mode is left out without one more.
bool ReadModePieces(const Json& entry, GameMode& mode, const PieceIndex& pieces, EntryChecker& check) {
    const auto names = entry.find("gamePieceDefinitions");
    if (names == entry.end()) {
        check.Fault("missing \"gamePieceDefinitions\"");
        // True here does not mean the list is good. The fault just reported already keeps the mode
        // out; false is kept for the case that gets no message.
        return true;
    }
    // Doubles as the loop condition, so a value that is not an array is never indexed and the
    // search ends at the first element that is not a string.
    bool strings = names->is_array();
    for (std::size_t i = 0; strings && i < names->size(); ++i)
        strings = (*names)[i].is_string();
    if (!strings) {
        check.Fault("\"gamePieceDefinitions\" must be an array of piece names");
        return true;
    }
    if (names->empty()) {
        check.Fault("\"gamePieceDefinitions\" is empty, a mode needs at least one piece");
        return true;
    }
    // If a mode lists "a" and "b" and "b" is faulty, the mode gets just "a" and the result is
    // false, so the caller drops it rather than let it run with a shortened list.
    bool allSound = true;
    for (std::size_t i = 0; i < names->size(); ++i) {
        const auto& name = (*names)[i].get_ref<const std::string&>();
        const auto found = pieces.find(name);
        if (found == pieces.end()) {
            check.Fault("unknown piece: " + Indexed("gamePieceDefinitions", i) + " is " + Quote(name) +
                        ", no piece has that name");
            continue;
        }
        if (found->second.first == nullptr)
            allSound = false;
        else
            mode.gamePieceDefinitions.push_back(found->second.first);
    }
    return allSound;
}

// Records `value` as claimed by this mode, or reports the earlier mode that claimed it.
void Claim(std::map<std::string, Seen, std::less<>>& claimed, const std::string& value, int number,
           const std::string& modeName, const std::string& what, EntryChecker& check) {
    // An empty value is either an optional id left out or a field whose fault has been reported,
    // so modes may share it freely.
    if (value.empty())
        return;
    const auto earlier = claimed.find(value);
    if (earlier != claimed.end()) {
        check.Fault("duplicate " + what + ", " +
                    Earlier("mode", earlier->second.number, earlier->second.name) + " has it already");
        return;
    }
    // The first mode to use a value keeps it, even if that mode is later left out for another
    // fault. A third mode with the same value is therefore also pointed to the first.
    claimed.emplace(value, Seen{number, modeName});
}

// Reads one mode against the finished piece index. Fields that fail keep their defaults and
// reading goes on, so a mode with several faults reports them together; the decision to store it
// comes last.
void ReadModeEntry(const Json& entry, int number, const PieceIndex& pieces, PiecePack& pack, ModeIndex& index,
                   EntryChecker& check) {
    if (!entry.is_object()) {
        check.Fault("expected an object with \"name\", \"displayName\", \"gameBoardSize\", \"profile\" and "
                    "\"gamePieceDefinitions\"");
        return;
    }
    GameMode mode;
    mode.name = ReadName(entry, check);
    Claim(index.names, mode.name, number, mode.name, "name", check);
    CheckKeys(entry,
              {"name", "displayName", "description", "gameBoardSize", "timeLimit", "profile",
               "gamePieceDefinitions"},
              "\"name\", \"displayName\", \"description\", \"gameBoardSize\", \"timeLimit\", \"profile\" "
              "and \"gamePieceDefinitions\"",
              check);

    // A display name that is missing, empty or too long leaves mode.displayName empty, and Claim
    // then passes over it, so one mistake does not lead to a second message.
    const auto displayName = entry.find("displayName");
    if (displayName == entry.end())
        check.Fault("missing \"displayName\"");
    else if (!displayName->is_string() || displayName->get_ref<const std::string&>().empty())
        check.Fault("\"displayName\" must be a non-empty string");
    else if (CheckTextLength(displayName->get_ref<const std::string&>(), "displayName",
                             Engine::DataFileText::kMaxNameLength, check))
        mode.displayName = displayName->get<std::string>();
    // The high-score keys store the display name, so two modes must not share one.
    Claim(index.displayNames, mode.displayName, number, mode.name, "displayName " + Quote(mode.displayName),
          check);

    const auto description = entry.find("description");
    if (description != entry.end()) {
        if (!description->is_string())
            check.Fault("\"description\" must be a string");
        else if (CheckTextLength(description->get_ref<const std::string&>(), "description",
                                 Engine::DataFileText::kMaxDescriptionLength, check))
            mode.description = description->get<std::string>();
    }

    ReadBoardSize(entry, mode, check);
    ReadTimeLimit(entry, mode, check);
    ReadProfile(entry, mode, check);
    // The ids are claimed after ReadProfile has stored them, each in the map of its own platform.
    // Those that were missing or bad are still empty and claim nothing.
    for (std::size_t i = 0; i < kProfileFields.size(); ++i) {
        const auto& f = kProfileFields[i];
        const std::string& id = mode.profile.*f.field;
        Claim(index.leaderboards[i], id, number, mode.name,
              "leaderboard id " + Quote(id) + " (profile." + f.key + ")", check);
    }
    const bool piecesSound = ReadModePieces(entry, mode, pieces, check);

    // Both tests are needed: a mode that names a faulty piece has no fault of its own, yet its
    // list of pieces is incomplete.
    if (!check.Faulty() && piecesSound)
        pack.modes.push_back(std::move(mode));
}

void ReadMode(const Json& entry, int number, const std::string& fileName, const PieceIndex& pieces,
              PiecePack& pack, ModeIndex& index) {
    // The entry's claims live in `index`, outside this checker, so they carry over to the modes
    // that follow.
    EntryChecker check(fileName, "mode", number, pack.errors, &pack.warnings);
    Engine::DataFileText::ReadEntry(check, [&] { ReadModeEntry(entry, number, pieces, pack, index, check); });
}

// The named top-level array, or null after reporting why there is none to read.
const Json* TopArray(const Json& doc, const char* key, const std::string& fileName, PiecePack& pack) {
    const auto found = doc.find(key);
    if (found == doc.end() || !found->is_array()) {
        pack.errors.push_back(fileName + ": expected an object with \"pieces\" and \"modes\" arrays");
        return nullptr;
    }
    if (found->empty()) {
        pack.errors.push_back(fileName + ": the \"" + key + "\" array is empty");
        return nullptr;
    }
    // Points into `doc`, so the caller must keep the document alive while it walks the array.
    return &*found;
}

} // namespace

// A plain search in file order. In a parsed pack the names are unique, because a duplicate is a
// fault and is not stored, so the first hit is the sole one.
const GamePieceDefinition* PiecePack::FindPiece(std::string_view name) const {
    for (const auto& piece : pieces)
        if (piece.name == name)
            return &piece;
    return nullptr;
}

const GameMode* PiecePack::FindMode(std::string_view name) const {
    for (const auto& mode : modes)
        if (mode.name == name)
            return &mode;
    return nullptr;
}

// Builds a new list on each call. Its pointers lead into `modes`, so they must not be used after
// the pack is gone.
std::vector<const GameMode*> PiecePack::ModeList() const {
    std::vector<const GameMode*> list;
    for (const auto& mode : modes)
        list.push_back(&mode);
    return list;
}

PiecePack ParsePiecePack(std::string_view text, const std::string& fileName) {
    PiecePack pack;
    const auto parsed = Engine::DataFileText::ParseDocument(text, fileName, pack.errors);
    if (!parsed)
        return pack;
    const Json& doc = *parsed;
    if (!doc.is_object()) {
        pack.errors.push_back(fileName + ": expected an object with \"pieces\" and \"modes\" arrays");
        return pack;
    }
    // An unknown key is reported but does not stop the parse; the two arrays are still read if
    // they are there.
    for (const auto& item : doc.items()) {
        if (item.key() != "pieces" && item.key() != "modes")
            pack.errors.push_back(fileName + ": unknown key " + Quote(item.key()) +
                                  ", expected only \"pieces\" and \"modes\"");
    }
    // Without pieces the modes are not read at all, since each name they list would be reported as
    // unknown on top of the real cause.
    const Json* pieces = TopArray(doc, "pieces", fileName, pack);
    if (!pieces)
        return pack;
    // Needed only during the parse. The modes take over the piece pointers, which lead into the
    // pack and not into this map.
    PieceIndex pieceIndex;
    int number = 0;
    for (const auto& entry : *pieces)
        ReadPiece(entry, ++number, fileName, pack, pieceIndex);

    const Json* modes = TopArray(doc, "modes", fileName, pack);
    if (!modes)
        return pack;
    ModeIndex modeIndex;
    // Modes are numbered from 1 again, because the number in a message is the position within its
    // own array.
    number = 0;
    for (const auto& entry : *modes)
        ReadMode(entry, ++number, fileName, pieceIndex, pack, modeIndex);
    return pack;
}

// The path also serves as the file name in the messages. A read failure gives a pack with that one
// error and no pieces or modes, so callers handle it like any other bad pack.
PiecePack LoadPiecePack(const std::string& path) {
    std::string text, error;
    if (!Engine::DataFileText::ReadDataFile(path, text, error)) {
        PiecePack pack;
        pack.errors.push_back(error);
        return pack;
    }
    return ParsePiecePack(text, path);
}

} // namespace Tolvane
