#include "pathpuzzle/PathSolverMatching.h"

#include <algorithm>
#include <bit>

namespace Tolvane {

namespace {
constexpr int kNone = PathCoverState::kNone;
}

PathSolverMatching::PathSolverMatching(const PathCoverState& state)
    : m_state(state), m_back(static_cast<std::size_t>(state.CellCount())),
      m_links(static_cast<std::size_t>(state.CellCount()), 0),
      m_capacity(static_cast<std::size_t>(state.CellCount()), 0),
      m_exact(static_cast<std::size_t>(state.CellCount()), 0),
      m_seen(static_cast<std::size_t>(state.CellCount()), 0),
      m_from(static_cast<std::size_t>(state.CellCount()), Flipped{kNone, 0}) {
    for (int cell = 0; cell < state.CellCount(); ++cell) {
        const auto& list = state.Neighbours(cell);
        for (std::size_t k = 0; k < list.size(); ++k) {
            if (list[k] == kNone)
                continue;
            const auto& theirs = state.Neighbours(list[k]);
            for (std::size_t j = 0; j < theirs.size(); ++j)
                if (theirs[j] == cell)
                    m_back[static_cast<std::size_t>(cell)][k] = static_cast<std::uint8_t>(j);
        }
    }
    const auto nodes = static_cast<std::size_t>(state.CellCount()) + 1;
    m_queue.reserve(nodes);
    m_usable.assign(nodes - 1, 0);
    m_order.assign(nodes, -1);
    m_low.assign(nodes, 0);
    m_part.assign(nodes, 0);
    m_stacked.assign(nodes, 0);
    m_stack.reserve(nodes);
}

void PathSolverMatching::Begin() {
    std::fill(m_links.begin(), m_links.end(), std::uint8_t{0});
    m_log.clear();
    m_marks.clear();
    m_short.clear();
    const int head = m_state.Path().back();
    const int headColour = m_state.Colour(head);
    // A path alternates colours, so its last cell's colour follows from how many are left.
    m_endColour = (m_state.Remaining() & 1) ? 1 - headColour : headColour;
    for (int cell = 0; cell < m_state.CellCount(); ++cell) {
        const auto ci = static_cast<std::size_t>(cell);
        m_exact[ci] = m_state.Colour(cell) != m_endColour;
        m_capacity[ci] = !m_state.Visited(cell) ? 2 : cell == head && m_state.Remaining() > 0 ? 1 : 0;
        if (Exact(cell) && Capacity(cell) > 0)
            m_short.push_back(cell);
    }
}

int PathSolverMatching::Load(int cell) const {
    // Four slots: a table is quicker than a popcount the target may lack.
    constexpr std::array<std::uint8_t, 16> kSteps{0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
    return kSteps[m_links[static_cast<std::size_t>(cell)] & 15u];
}

void PathSolverMatching::Flip(int cell, int slot) {
    const auto ci = static_cast<std::size_t>(cell);
    const auto si = static_cast<std::size_t>(slot);
    const int other = m_state.Neighbours(cell)[si];
    m_links[ci] ^= static_cast<std::uint8_t>(1u << slot);
    m_links[static_cast<std::size_t>(other)] ^= static_cast<std::uint8_t>(1u << m_back[ci][si]);
}

// Takes the step at `slot` off `cell`; the neighbour may now be short.
void PathSolverMatching::Drop(int cell, int slot) {
    Flip(cell, slot);
    m_log.push_back({cell, slot});
    const int other = m_state.Neighbours(cell)[static_cast<std::size_t>(slot)];
    if (Exact(other))
        m_short.push_back(other);
}

void PathSolverMatching::Advance() {
    m_marks.push_back(m_log.size());
    const auto& path = m_state.Path();
    const int head = path.back();
    const int before = path[path.size() - 2];
    m_capacity[static_cast<std::size_t>(before)] = 0;
    m_capacity[static_cast<std::size_t>(head)] = m_state.Remaining() > 0 ? 1 : 0;
    for (int k = 0; k < 4; ++k)
        if (m_links[static_cast<std::size_t>(before)] & (1u << k))
            Drop(before, k);
    while (Load(head) > Capacity(head))
        Drop(head, std::countr_zero(static_cast<unsigned>(m_links[static_cast<std::size_t>(head)])));
    if (Exact(head))
        m_short.push_back(head);
}

bool PathSolverMatching::Repair() {
    while (!m_short.empty()) {
        const int cell = m_short.back();
        if (Load(cell) >= Capacity(cell))
            m_short.pop_back();
        else if (!Augment(cell))
            return false;
    }
    return true;
}

void PathSolverMatching::Retreat() {
    const auto& path = m_state.Path();
    m_capacity[static_cast<std::size_t>(path.back())] = 2;
    m_capacity[static_cast<std::size_t>(path[path.size() - 2])] = 1;
    const std::size_t mark = m_marks.back();
    m_marks.pop_back();
    while (m_log.size() > mark) {
        Flip(m_log.back().cell, m_log.back().slot);
        m_log.pop_back();
    }
    m_short.clear();
}

// Breadth-first search for an alternating path from `root` (short of a step) over a free step to
// a cell of the end colour, back over a taken step to a cell of root's colour, and so on, until a
// cell of the end colour has room; flipping the path gives root one more step and nobody fewer.
bool PathSolverMatching::Augment(int root) {
    if (++m_stamp == 0) {
        std::fill(m_seen.begin(), m_seen.end(), 0u);
        m_stamp = 1;
    }
    m_queue.clear();
    m_queue.push_back(root);
    m_seen[static_cast<std::size_t>(root)] = m_stamp;
    for (std::size_t i = 0; i < m_queue.size(); ++i) {
        const int from = m_queue[i];
        const auto& list = m_state.Neighbours(from);
        for (int k = 0; k < 4; ++k) {
            const int to = list[static_cast<std::size_t>(k)];
            if (to == kNone || (m_links[static_cast<std::size_t>(from)] & (1u << k)))
                continue;
            const auto ti = static_cast<std::size_t>(to);
            if (m_seen[ti] == m_stamp || Capacity(to) == 0)
                continue;
            m_seen[ti] = m_stamp;
            m_from[ti] = {from, k};
            if (Load(to) < Capacity(to)) {
                for (int cell = to;;) {
                    const Flipped take = m_from[static_cast<std::size_t>(cell)];
                    Flip(take.cell, take.slot);
                    m_log.push_back(take);
                    if (take.cell == root)
                        return true;
                    const Flipped give = m_from[static_cast<std::size_t>(take.cell)];
                    Flip(give.cell, give.slot);
                    m_log.push_back(give);
                    cell = give.cell;
                }
            }
            const auto& theirs = m_state.Neighbours(to);
            for (int j = 0; j < 4; ++j) {
                const int next = theirs[static_cast<std::size_t>(j)];
                if (!(m_links[ti] & (1u << j)) || m_seen[static_cast<std::size_t>(next)] == m_stamp)
                    continue;
                m_seen[static_cast<std::size_t>(next)] = m_stamp;
                m_from[static_cast<std::size_t>(next)] = {to, j};
                m_queue.push_back(next);
            }
        }
    }
    return false;
}

// A full matching can be changed into another only along cycles of its residual graph: a free
// step from a cell of the exact colour, a taken step back, and at the end colour a hop through the
// room that cells have left (from a cell with room to any cell with a step). So a step can be
// taken by some full matching exactly when it is taken now or both its cells are in one strongly
// connected part.
const std::vector<std::uint8_t>& PathSolverMatching::UsableSteps() {
    const int cells = m_state.CellCount();
    std::fill(m_order.begin(), m_order.end(), -1);
    m_counter = 0;
    m_parts = 0;
    m_stack.clear();
    for (int v = 0; v <= cells; ++v)
        if (m_order[static_cast<std::size_t>(v)] < 0 && (v == cells || Capacity(v) > 0))
            Strongly(v);
    for (int v = 0; v < cells; ++v) {
        const auto vi = static_cast<std::size_t>(v);
        std::uint8_t bits = 0;
        if (Capacity(v) > 0) {
            const auto& list = m_state.Neighbours(v);
            for (int k = 0; k < 4; ++k) {
                const int w = list[static_cast<std::size_t>(k)];
                if (w != kNone && Capacity(w) > 0 &&
                    ((m_links[vi] & (1u << k)) || m_part[vi] == m_part[static_cast<std::size_t>(w)]))
                    bits |= static_cast<std::uint8_t>(1u << k);
            }
        }
        m_usable[vi] = bits;
    }
    return m_usable;
}

// Tarjan's strongly connected parts, from node v (a cell, or the room node).
void PathSolverMatching::Strongly(int v) {
    const int cells = m_state.CellCount();
    const auto vi = static_cast<std::size_t>(v);
    m_order[vi] = m_low[vi] = m_counter++;
    m_stack.push_back(v);
    m_stacked[vi] = 1;
    const auto arc = [&](int w) {
        const auto wi = static_cast<std::size_t>(w);
        if (m_order[wi] < 0) {
            Strongly(w);
            m_low[vi] = std::min(m_low[vi], m_low[wi]);
        } else if (m_stacked[wi]) {
            m_low[vi] = std::min(m_low[vi], m_order[wi]);
        }
    };
    if (v == cells) {
        for (int w = 0; w < cells; ++w)
            if (!Exact(w) && Load(w) > 0)
                arc(w);
    } else {
        const auto& list = m_state.Neighbours(v);
        const bool exact = Exact(v);
        for (int k = 0; k < 4; ++k) {
            const int w = list[static_cast<std::size_t>(k)];
            if (w == kNone || Capacity(w) == 0)
                continue;
            // Free steps lead away from the exact colour, taken steps back to it.
            if (exact != static_cast<bool>(m_links[vi] & (1u << k)))
                arc(w);
        }
        if (!exact && Load(v) < Capacity(v))
            arc(cells);
    }
    if (m_low[vi] == m_order[vi]) {
        for (;;) {
            const int w = m_stack.back();
            m_stack.pop_back();
            m_stacked[static_cast<std::size_t>(w)] = 0;
            m_part[static_cast<std::size_t>(w)] = m_parts;
            if (w == v)
                break;
        }
        ++m_parts;
    }
}

} // namespace Tolvane
