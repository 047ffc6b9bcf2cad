#pragma once
// Piece packs: the block puzzle's piece definitions and game modes as one readable JSON file,
// loaded into the objects the tray and the mode list point at.
//
// File format (piece rows are text with the TOP row first; '#' block, '.' empty):
//   {"pieces": [
//      {"name": "smallL-0", "score": 3, "colors": ["#e8553d", "#f2a93b"], "rows": [
//        "#.",
//        "##"]}
//    ],
//    "modes": [
//      {"name": "classic", "displayName": "Classic", "description": "Every piece.",
//       "gameBoardSize": [10, 10], "profile": {"androidLeaderboardId": "tolvane.block.classic"},
//       "gamePieceDefinitions": ["smallL-0"]}
//    ]}
// A piece's width is the length of every row, its height the number of rows; the loader turns the
// rows into the byte map (entry x + y * width, row 0 = the LAST text row), 1 for a block, 0 for a
// gap. Colours are "#rrggbb" or "#rrggbbaa". A mode names its pieces; the same name twice deals
// that piece twice as often. "description" and the profile's ids other than
// "androidLeaderboardId" are optional. data/README.md describes the format for authors.
//
// Every fault gets one message "<file>: piece <n> "<name>": <fault>" or
// "<file>: mode <n> "<name>": <fault>", n being the 1-based position in its array; faults of the
// file itself name only the file. A score that differs from the piece's block count is only a
// warning (a piece may be worth a bonus on purpose), with the same label.

#include "blockpuzzle/GamePieceDefinition.h"
#include "framework/GameMode.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace Tolvane {

// Largest width or height of a piece: the block puzzle's board is 10 x 10, a bigger piece could
// never be placed.
inline constexpr int kMaxPieceSide = 10;
// Highest score a piece may be worth: room for a bonus far above any block count, and far enough
// below the int range that a running score cannot be pushed over it by one file.
inline constexpr int kMaxPieceScore = 10000;
// Longest time limit of a timed mode, in seconds: an hour is already far beyond a quick round.
inline constexpr double kMaxTimeLimit = 3600.0;

// The loaded pack. Owns the definitions and modes; deques keep their addresses while the pack
// lives (and across a move), so GameMode::gamePieceDefinitions and GameManager::gameModes can
// point into it. Not copyable: a copy's modes would point into the original.
struct PiecePack {
    // The pieces that passed every check, in file order (all of them when `errors` is empty).
    std::deque<GamePieceDefinition> pieces;
    // The modes that passed every check and whose pieces all did, in file order.
    std::deque<GameMode> modes;
    // One message per fault; empty when the pack is sound.
    std::vector<std::string> errors;
    // Questionable but usable content (a score that is not the block count).
    std::vector<std::string> warnings;

    PiecePack() = default;
    PiecePack(const PiecePack&) = delete;
    PiecePack& operator=(const PiecePack&) = delete;
    PiecePack(PiecePack&&) = default;
    PiecePack& operator=(PiecePack&&) = default;

    bool Ok() const { return errors.empty(); }
    // Exact, case-sensitive lookups by the asset name; null when absent.
    const GamePieceDefinition* FindPiece(std::string_view name) const;
    const GameMode* FindMode(std::string_view name) const;
    // The modes in file order, as GameManager::gameModes takes them.
    std::vector<const GameMode*> ModeList() const;
};

// Reads and checks the pack at `path`; an unreadable file is one error.
PiecePack LoadPiecePack(const std::string& path);
// Checks the pack text; `fileName` only names the source in messages.
PiecePack ParsePiecePack(std::string_view text, const std::string& fileName);

} // namespace Tolvane
