#pragma once
// The state of a path being laid over a level's cells, with the cuts every search over it shares:
// the cells still to cover must be reachable from the head in one piece, at most one of them may be
// a dead end (it must be the last cell) and it must have the colour (x + y parity) the path length
// dictates, the two colours must balance, no cell may be forced into more than two steps (a cell
// with two ways left uses both unless it is the end), and every region that hangs on one cut cell
// must be the path's end, so such regions must nest. Every cut is a necessary condition: a state
// that fails one has no way to cover the rest.

#include "blockpuzzle/GameBoardDefinition.h"
#include "engine/core/Types.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Tolvane {

class PathCoverState {
public:
    static constexpr int kNone = -1;

    // The cells of `level`'s map, numbered 0..n-1 in map order; nothing visited yet.
    explicit PathCoverState(const GameBoardDefinition& level);

    int CellCount() const { return static_cast<int>(m_pos.size()); }
    // The cell at `p`, or kNone for a hole or a point off the board.
    int CellAt(Engine::Int2 p) const;
    Engine::Int2 Position(int cell) const { return m_pos[static_cast<std::size_t>(cell)]; }
    // Up to four neighbour cells, left, right, down, up; kNone where there is none.
    const std::array<int, 4>& Neighbours(int cell) const {
        return m_neighbours[static_cast<std::size_t>(cell)];
    }
    bool Visited(int cell) const { return m_visited[static_cast<std::size_t>(cell)] != 0; }
    // The cell's colour on the checkerboard, (x + y) parity: every step changes it.
    int Colour(int cell) const { return m_colour[static_cast<std::size_t>(cell)]; }
    // Unvisited neighbours of `cell`.
    int FreeDegree(int cell) const { return m_freeDegree[static_cast<std::size_t>(cell)]; }
    int Remaining() const { return m_remaining; }
    // The visited cells in the order they were visited.
    const std::vector<int>& Path() const { return m_path; }

    // Appends `cell` to the path / takes the last cell off again.
    void Visit(int cell);
    void Unvisit();

    // Whether the unvisited cells may still be covered by a path that leaves `head` (the last
    // visited cell). False is a proof that they cannot.
    bool Coverable(int head);
    // The colour part of Coverable alone: a path from `head` alternates colours, so those of the
    // unvisited cells must balance.
    bool ColoursFit(int head) const;
    // The connectivity and cut-cell part of Coverable over a subset of the steps between cells:
    // bit k of steps[cell] allows the step to the cell's k-th neighbour (set on both cells). With
    // the steps no way of finishing can take left out, false is a proof as well.
    bool RegionsFit(int head, const std::vector<std::uint8_t>& steps);

private:
    struct Counts {
        int colour[2] = {0, 0};
    };
    struct CutRegion {
        int first; // discovery times covered by the region's subtree
        int last;
        bool fits;
    };

    bool CutRegionsFit(int head, const std::uint8_t* steps);
    int Degree(int cell, int head) const;
    bool ForcedStepsFit(int head);
    Counts Explore(int v, int parent);

    int m_width = 0;
    int m_height = 0;
    std::vector<int> m_cellOf; // map index -> cell
    std::vector<Engine::Int2> m_pos;
    std::vector<std::array<int, 4>> m_neighbours;
    std::vector<std::uint8_t> m_colour;
    std::vector<std::uint8_t> m_visited;
    std::vector<int> m_freeDegree;
    std::vector<int> m_path;
    int m_remaining = 0;
    int m_unvisitedOfColour[2] = {0, 0};

    // Scratch of Coverable.
    std::vector<std::uint32_t> m_seen;
    std::uint32_t m_stamp = 0;
    std::vector<int> m_disc;
    std::vector<int> m_low;
    std::vector<CutRegion> m_cutRegions;
    int m_time = 0;
    int m_headCell = kNone;
    int m_headChildren = 0;
    const std::uint8_t* m_steps = nullptr; // allowed steps of the walk, all when null
    std::vector<int> m_forced;             // forced steps into each cell, zero between checks
    std::vector<int> m_touched;
    int m_endColour = 0;
};

} // namespace Tolvane
