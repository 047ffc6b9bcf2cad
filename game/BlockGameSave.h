#pragma once
// The block game in progress, kept in Prefs under kBlockSaveKey as one JSON text (mode, score, the
// colour of every occupied cell, the pieces on the tray), written whenever it changes, so a game
// survives quitting and even a crash (the store commits every frame). A save that cannot be read is
// kept aside under kBlockSaveKey + ".unreadable" with a warning, and a new game starts.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Types.h"

#include <optional>
#include <string>
#include <vector>

namespace Tolvane {

class GameBoard;
struct GameMode;
class GamePieceSlot;
class Puzzle;

inline constexpr const char* kBlockSaveKey = "blockpuzzle.save";

struct BlockGameState {
    std::string mode; // the mode's displayName
    int score = 0;
    int width = 0, height = 0;
    std::vector<std::optional<Engine::Rgba>> cells; // x + y * width; empty for a free cell
    struct Piece {
        std::string name;
        Engine::Rgba color;
        bool operator==(const Piece&) const = default;
    };
    std::vector<std::optional<Piece>> tray; // per tray place; empty for an empty place
    bool operator==(const BlockGameState&) const = default;
};

namespace BlockGameSave {

std::string Encode(const BlockGameState& state);
// Null (and `error` says why) when the text is not a save of this shape.
std::optional<BlockGameState> Decode(const std::string& text, std::string& error);
// What a running game looks like now, written over `out` (its buffers are reused).
void Capture(const Puzzle& puzzle, const std::string& mode, int score, BlockGameState& out);
// The stored save, or null (an unreadable one is moved aside with a warning).
std::optional<BlockGameState> Load();
void Clear();
// Puts a saved game on a freshly started controller: blocks onto the board, pieces onto the tray,
// the score. False (nothing changed) when the save does not fit this board or mode.
bool Apply(const BlockGameState& state, Puzzle& puzzle, const GameMode& mode,
           const Engine::TemplateRef& blockTemplate);

} // namespace BlockGameSave

// Writes the save of the game on its object's Puzzle whenever it changes, until Stop().
class BlockGameSaver : public Engine::Component {
public:
    Engine::Handle<Puzzle> puzzle;
    std::string mode;

    void Stop() { m_stopped = true; }
    void LateUpdate() override;

private:
    std::optional<BlockGameState> m_last; // what was written last; the text is made only on a change
    BlockGameState m_now;                 // this frame's capture
    bool m_stopped = false;
};

} // namespace Tolvane
