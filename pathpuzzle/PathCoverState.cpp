#include "pathpuzzle/PathCoverState.h"

#include <algorithm>

namespace Tolvane {

PathCoverState::PathCoverState(const GameBoardDefinition& level)
    : m_width(level.width), m_height(level.height), m_cellOf(level.map.size(), kNone) {
    for (int y = 0; y < level.height; ++y) {
        for (int x = 0; x < level.width; ++x) {
            if (level.HasBlock(x, y)) {
                m_cellOf[static_cast<std::size_t>(x + y * level.width)] = static_cast<int>(m_pos.size());
                m_pos.push_back({x, y});
            }
        }
    }
    const auto n = m_pos.size();
    m_neighbours.resize(n);
    m_colour.resize(n);
    m_visited.assign(n, 0);
    m_freeDegree.assign(n, 0);
    m_seen.assign(n, 0);
    m_disc.assign(n, 0);
    m_low.assign(n, 0);
    m_forced.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const auto p = m_pos[i];
        m_colour[i] = static_cast<std::uint8_t>((p.x + p.y) & 1);
        ++m_unvisitedOfColour[m_colour[i]];
        auto& list = m_neighbours[i];
        list.fill(kNone);
        int k = 0;
        const std::array<Engine::Int2, 4> steps{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
        for (const auto d : steps) {
            const int m = CellAt(p + d);
            if (m != kNone)
                list[static_cast<std::size_t>(k++)] = m;
        }
        m_freeDegree[i] = k;
    }
    m_remaining = static_cast<int>(n);
}

int PathCoverState::CellAt(Engine::Int2 p) const {
    if (p.x < 0 || p.y < 0 || p.x >= m_width || p.y >= m_height)
        return kNone;
    return m_cellOf[static_cast<std::size_t>(p.x + p.y * m_width)];
}

void PathCoverState::Visit(int cell) {
    const auto ci = static_cast<std::size_t>(cell);
    m_visited[ci] = 1;
    --m_unvisitedOfColour[m_colour[ci]];
    for (const int m : m_neighbours[ci])
        if (m != kNone)
            --m_freeDegree[static_cast<std::size_t>(m)];
    --m_remaining;
    m_path.push_back(cell);
}

void PathCoverState::Unvisit() {
    const int cell = m_path.back();
    const auto ci = static_cast<std::size_t>(cell);
    m_visited[ci] = 0;
    ++m_unvisitedOfColour[m_colour[ci]];
    for (const int m : m_neighbours[ci])
        if (m != kNone)
            ++m_freeDegree[static_cast<std::size_t>(m)];
    ++m_remaining;
    m_path.pop_back();
}

// Cells at odd distance from the head have the other colour, so the colours of the rest must
// balance.
bool PathCoverState::ColoursFit(int head) const {
    const int other = m_unvisitedOfColour[1 - m_colour[static_cast<std::size_t>(head)]];
    const int same = m_remaining - other;
    return other == same || other == same + 1;
}

bool PathCoverState::Coverable(int head) {
    if (m_remaining == 0)
        return true;
    if (!ColoursFit(head))
        return false;
    // The last cell's colour follows from how many cells are left.
    const int headColour = m_colour[static_cast<std::size_t>(head)];
    m_endColour = (m_remaining & 1) ? 1 - headColour : headColour;
    if (!ForcedStepsFit(head))
        return false;
    return CutRegionsFit(head, nullptr);
}

bool PathCoverState::RegionsFit(int head, const std::vector<std::uint8_t>& steps) {
    if (m_remaining == 0)
        return true;
    const int headColour = m_colour[static_cast<std::size_t>(head)];
    m_endColour = (m_remaining & 1) ? 1 - headColour : headColour;
    return CutRegionsFit(head, steps.data());
}

// One depth-first pass from the head finds the cut cells. A region that only a cell v joins to the
// head's side must be the end of the path (it can be entered from v once and never left), so such
// regions must nest, and each must have the colours of a path that enters it from v and ends with
// the end colour.
bool PathCoverState::CutRegionsFit(int head, const std::uint8_t* steps) {
    ++m_stamp;
    m_time = 0;
    m_cutRegions.clear();
    m_headCell = head;
    m_headChildren = 0;
    m_steps = steps;
    Explore(head, kNone);
    // Some cells cannot be reached, or only through the head, which the path has just left.
    if (m_time != m_remaining + 1 || m_headChildren > 1)
        return false;
    if (m_cutRegions.empty())
        return true;
    for (const auto& region : m_cutRegions)
        if (!region.fits)
            return false;
    std::sort(m_cutRegions.begin(), m_cutRegions.end(),
              [](const CutRegion& a, const CutRegion& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < m_cutRegions.size(); ++i)
        if (m_cutRegions[i].last > m_cutRegions[i - 1].last)
            return false; // two separate regions would both need the end
    return true;
}

// Ways in and out of each unvisited cell: its unvisited neighbours, plus the head.
int PathCoverState::Degree(int cell, int head) const {
    const auto ci = static_cast<std::size_t>(cell);
    int degree = m_freeDegree[ci];
    for (const int m : m_neighbours[ci])
        if (m == head)
            ++degree;
    return degree;
}

// A cell that is not the path's end uses two of its ways, so a cell with only two (or one, the
// end) forces those steps. The end is the one dead end when there is one, and always has the end
// colour. No cell can take more than two forced steps, the head no more than one.
bool PathCoverState::ForcedStepsFit(int head) {
    int deadEnd = kNone;
    for (std::size_t i = 0; i < m_visited.size(); ++i) {
        if (m_visited[i])
            continue;
        const int degree = Degree(static_cast<int>(i), head);
        if (degree == 0)
            return false;
        if (degree == 1) {
            if (deadEnd != kNone || m_colour[i] != m_endColour)
                return false;
            deadEnd = static_cast<int>(i);
        }
    }
    m_touched.clear();
    bool fits = true;
    for (std::size_t i = 0; i < m_visited.size() && fits; ++i) {
        if (m_visited[i])
            continue;
        const int cell = static_cast<int>(i);
        const int degree = Degree(cell, head);
        const bool mayEnd = m_colour[i] == m_endColour && (deadEnd == kNone || deadEnd == cell);
        if (degree > 2 || (degree == 2 && mayEnd))
            continue;
        for (const int m : m_neighbours[i]) {
            if (m == kNone || (m_visited[static_cast<std::size_t>(m)] && m != head))
                continue;
            auto& forced = m_forced[static_cast<std::size_t>(m)];
            if (forced == 0)
                m_touched.push_back(m);
            if (++forced > (m == head ? 1 : 2))
                fits = false;
        }
    }
    for (const int m : m_touched)
        m_forced[static_cast<std::size_t>(m)] = 0;
    return fits;
}

// Tarjan's low-link walk over the head and the unvisited cells (over the allowed steps only, when
// given); returns the colour counts of the subtree of `v`.
PathCoverState::Counts PathCoverState::Explore(int v, int parent) {
    const auto vi = static_cast<std::size_t>(v);
    m_seen[vi] = m_stamp;
    m_disc[vi] = m_low[vi] = m_time++;
    Counts total;
    ++total.colour[m_colour[vi]];
    for (std::size_t k = 0; k < m_neighbours[vi].size(); ++k) {
        const int w = m_neighbours[vi][k];
        if (w == kNone || w == parent || (m_steps && !(m_steps[vi] & (1u << k))))
            continue;
        const auto wi = static_cast<std::size_t>(w);
        if (m_visited[wi] && w != m_headCell)
            continue;
        if (m_seen[wi] == m_stamp) {
            m_low[vi] = std::min(m_low[vi], m_disc[wi]);
            continue;
        }
        const int first = m_time;
        if (v == m_headCell)
            ++m_headChildren;
        const Counts sub = Explore(w, v);
        total.colour[0] += sub.colour[0];
        total.colour[1] += sub.colour[1];
        m_low[vi] = std::min(m_low[vi], m_low[wi]);
        if (v != m_headCell && m_low[wi] >= m_disc[vi]) {
            // The subtree of w hangs on v alone. Entered from v, its cells alternate starting with
            // the colour other than v's.
            const int cv = m_colour[vi];
            const int a = sub.colour[1 - cv];
            const int b = sub.colour[cv];
            const bool fits = (a == b + 1 && 1 - cv == m_endColour) || (a == b && cv == m_endColour);
            m_cutRegions.push_back({first, m_time - 1, fits});
        }
    }
    return total;
}

} // namespace Tolvane
