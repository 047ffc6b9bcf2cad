#pragma once
// BlockAutoplay: a player bot for the block puzzle. It picks a tray piece and a place for it —
// the one that clears the most lines, then the snuggest — and drags it there with scripted pointer
// input, the same path a person's mouse takes; it plays until the game is over, prints the score
// and starts the next game.

#include "engine/core/Component.h"
#include "engine/core/Types.h"

#include <cstdio>
#include <vector>

namespace Tolvane {

class GameBoard;
class GamePiece;
class GamePieceSlot;
class Puzzle;

class BlockAutoplay : public Engine::Component {
public:
    std::FILE* output = stdout;

    void Update() override;
    int GamesPlayed() const { return m_games; }

private:
    bool HandlePanels();
    void Play(Puzzle& puzzle);
    // Value of placing the piece at `pos`: lines cleared first, then cells it touches.
    int Value(const GameBoard& board, const GamePiece& piece, Engine::Int2 pos);
    Engine::Vec2 WorldToScreen(Engine::Vec3 world) const;

    // The drag in progress: from the tray place to the board cell, one step a frame.
    Engine::Vec2 m_from{0.0f};
    Engine::Vec2 m_to{0.0f};
    int m_step = -1; // -1: no drag
    int m_waitFrames = 0;
    int m_games = 0;
    int m_unlockedFrames = 0; // frames the "unlocked" panel has been read
    std::vector<char> m_full; // Value's scratch board, kept so a move search does not allocate
    bool m_reported = false;
};

} // namespace Tolvane
