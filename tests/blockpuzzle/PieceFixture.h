#pragma once
// Pieces on the test board: definitions written as text rows (top row first, '#' a block), a block
// template with a real sprite renderer, and a piece template carrying a GamePiece.

#include "blockpuzzle/GamePiece.h"
#include "tests/blockpuzzle/BoardFixture.h"

#include <string>
#include <vector>

namespace TestSupport {

inline constexpr int kBlockSortingOrder = 5;

// Rows are given top row first, as they look; the map stores row 0 (the bottom) first.
inline Tolvane::GamePieceDefinition Piece(std::vector<std::string> rows, int score = 0,
                                          std::vector<Engine::Rgba> colors = {{1.0f, 0.0f, 0.0f, 1.0f}}) {
    Tolvane::GamePieceDefinition d;
    d.height = static_cast<int>(rows.size());
    d.width = static_cast<int>(rows.front().size());
    d.score = score;
    d.colors = std::move(colors);
    d.map.assign(static_cast<std::size_t>(d.width * d.height), 0);
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x)
            d.map[static_cast<std::size_t>(x + y * d.width)] =
                rows[static_cast<std::size_t>(d.height - 1 - y)][static_cast<std::size_t>(x)] == '#' ? 1 : 0;
    return d;
}

class PieceTest : public BoardTest {
protected:
    Engine::TemplateRef blockTemplate = Engine::MakeTemplate("Block", [](Engine::SceneObject& o) {
        o.AddComponent<Engine::SpriteRenderer>()->SetSortingOrder(kBlockSortingOrder);
    });
    Engine::TemplateRef pieceTemplate = Engine::MakeTemplate("Piece", [this](Engine::SceneObject& o) {
        o.AddComponent<Tolvane::GamePiece>()->pieceTemplate = blockTemplate;
    });

    // A piece built from the definition at the scene root (the definition must outlive it).
    Tolvane::GamePiece* MakePiece(const Tolvane::GamePieceDefinition& d) {
        auto* piece = rt.Instantiate(*pieceTemplate)->GetComponent<Tolvane::GamePiece>();
        piece->Generate(d);
        return piece;
    }
    // Puts a loose block into every listed cell of the generated board.
    void Occupy(std::initializer_list<Engine::Int2> cells) {
        for (Engine::Int2 c : cells)
            board->GetSlot(c.x, c.y)->SetBlock(rt.Instantiate(*blockTemplate));
    }
    // Occupies every cell except the listed ones.
    void OccupyAllBut(std::initializer_list<Engine::Int2> freeCells) {
        for (int x = 0; x < board->Width(); ++x)
            for (int y = 0; y < board->Height(); ++y) {
                bool keep = false;
                for (Engine::Int2 c : freeCells)
                    keep = keep || c == Engine::Int2(x, y);
                if (!keep)
                    board->GetSlot(x, y)->SetBlock(rt.Instantiate(*blockTemplate));
            }
    }
};

} // namespace TestSupport
