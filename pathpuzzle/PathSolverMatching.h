#pragma once
// The path's steps still to take, relaxed to a matching the solver keeps beside the search: every
// cell still to cover takes two steps, the head and the end one, and a step joins neighbours of
// opposite colours. The end's colour is fixed by the cell count, so the other colour's cells must
// each get exactly their steps from neighbours that can still take one (a b-matching that
// saturates that colour). Any path that finishes the level is such a matching, so a state without
// one is dead; this catches shortages spread over many cells that no local count sees. The
// matching is repaired by augmenting paths as the head moves and undone step by step on the way
// back.

#include "pathpuzzle/PathCoverState.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Tolvane {

class PathSolverMatching {
public:
    // Reads `state` for cells, neighbours and what is visited; keeps a reference to it.
    explicit PathSolverMatching(const PathCoverState& state);

    // Starts over from the state as it is now: no steps, every cell short of its steps.
    void Begin();
    // The head has just moved one cell (the state's Visit is done): the old head's step and the
    // new head's second one go. Undone by Retreat.
    void Advance();
    // Fills every cell that is short of steps; false when that is impossible (the state is dead).
    bool Repair();
    // Undoes the last Advance and every repair after it.
    void Retreat();
    // After a successful Repair: the steps that some full matching takes, as a bit per neighbour
    // slot on both cells. A step outside them is in no way of finishing the level either, so what
    // must hold of the board (one piece, cut cells) must hold of these steps alone.
    const std::vector<std::uint8_t>& UsableSteps();

private:
    int Capacity(int cell) const { return m_capacity[static_cast<std::size_t>(cell)]; }
    int Load(int cell) const;
    // Of the colour that takes exactly its steps (not the end's).
    bool Exact(int cell) const { return m_exact[static_cast<std::size_t>(cell)] != 0; }
    void Flip(int cell, int slot);
    void Drop(int cell, int slot);
    bool Augment(int root);
    void Strongly(int v);

    const PathCoverState& m_state;
    std::vector<std::array<std::uint8_t, 4>> m_back; // slot of a cell in its neighbour's list
    std::vector<std::uint8_t> m_links;               // the steps at a cell, one bit per slot
    std::vector<std::uint8_t> m_capacity; // steps a cell takes: 2, the head 1, the rest of the path 0
    std::vector<std::uint8_t> m_exact;
    int m_endColour = 0;
    std::vector<int> m_short; // cells that may be short of steps, to repair
    struct Flipped {
        int cell;
        int slot;
    };
    std::vector<Flipped> m_log;       // every change since Begin, to undo
    std::vector<std::size_t> m_marks; // log length before each Advance

    // Scratch of Augment.
    std::vector<std::uint32_t> m_seen;
    std::uint32_t m_stamp = 0;
    std::vector<Flipped> m_from; // how the search reached a cell: the cell and slot it came over
    std::vector<int> m_queue;

    // Scratch of UsableSteps: strongly connected parts of the matching's residual graph, whose
    // last node (index CellCount()) stands for the room left at cells of the end colour.
    std::vector<std::uint8_t> m_usable;
    std::vector<int> m_order;
    std::vector<int> m_low;
    std::vector<int> m_part;
    std::vector<int> m_stack;
    std::vector<std::uint8_t> m_stacked;
    int m_counter = 0;
    int m_parts = 0;
};

} // namespace Tolvane
