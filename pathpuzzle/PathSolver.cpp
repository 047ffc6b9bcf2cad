#include "pathpuzzle/PathSolver.h"

#include "pathpuzzle/LevelSearchMemo.h"
#include "pathpuzzle/PathCoverState.h"
#include "pathpuzzle/PathSolverMatching.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <numeric>
#include <random>

namespace Tolvane {

namespace {

constexpr int kNone = PathCoverState::kNone;
// Nodes of the first run; later runs get Luby multiples of it (1 1 2 1 1 2 4 ...).
constexpr std::uint64_t kRestartUnit = 4096;
// How often the clock and the cancel flag are read.
constexpr std::uint64_t kCheckEvery = 512;

std::uint64_t Luby(std::uint64_t i) {
    // The i-th term (1-based) of 1 1 2 1 1 2 4 1 1 2 1 1 2 4 8 ...
    for (std::uint64_t k = 1;; ++k) {
        const std::uint64_t full = (std::uint64_t{1} << k) - 1;
        if (i == full)
            return std::uint64_t{1} << (k - 1);
        if (i < full)
            return Luby(i - ((std::uint64_t{1} << (k - 1)) - 1));
    }
}

class PathSearch {
public:
    PathSearch(const GameBoardDefinition& level, const PathSolveOptions& options)
        : m_options(options), m_state(level), m_matching(m_state), m_memo(m_state.CellCount()),
          m_rank(static_cast<std::size_t>(m_state.CellCount())), m_began(std::chrono::steady_clock::now()) {
        std::iota(m_rank.begin(), m_rank.end(), 0);
    }

    PathSolveResult Run(const GameBoardDefinition& level) {
        PathSolveResult result;
        if (Begin(level)) {
            const bool restarts = m_options.order == PathSearchOrder::MostConstrainedFirst;
            std::mt19937 shuffle(1);
            bool found = false;
            for (std::uint64_t run = 1;; ++run) {
                m_runLimit = restarts ? m_nodes + Luby(run) * kRestartUnit : kPathSolverNodeLimit;
                m_runOut = false;
                found = Search(m_state.Path().back());
                if (found || !m_runOut || m_stopped)
                    break;
                // Another tie break among equally constrained cells for the next run.
                std::shuffle(m_rank.begin(), m_rank.end(), shuffle);
            }
            if (found) {
                result.status = PathSolveStatus::Solved;
                for (const int cell : m_state.Path())
                    result.path.push_back(m_state.Position(cell));
            } else {
                result.status = m_stopped ? PathSolveStatus::GaveUp : PathSolveStatus::Unsolvable;
            }
        }
        result.nodes = m_nodes;
        result.seconds = Elapsed();
        return result;
    }

private:
    // Lays the prefix (or the start alone); false when it is not a path from the start.
    bool Begin(const GameBoardDefinition& level) {
        auto prefix = m_options.prefix;
        if (prefix.empty())
            prefix.push_back(level.start);
        if (prefix.front() != level.start)
            return false;
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            const int cell = m_state.CellAt(prefix[i]);
            if (cell == kNone || m_state.Visited(cell))
                return false;
            if (i > 0) {
                const auto d = glm::abs(prefix[i] - prefix[i - 1]);
                if (d.x + d.y != 1)
                    return false;
            }
            m_state.Visit(cell);
            m_memo.Toggle(cell);
        }
        m_matching.Begin();
        return true;
    }

    double Elapsed() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_began).count();
    }

    bool OutOfTime() {
        if (m_nodes > m_options.nodeLimit)
            return true;
        if (m_nodes % kCheckEvery != 1)
            return false; // checked on the first node and then every kCheckEvery
        if (m_options.cancel && m_options.cancel->load(std::memory_order_relaxed))
            return true;
        return m_options.timeBudgetSeconds > 0.0 && Elapsed() > m_options.timeBudgetSeconds;
    }

    void Step(int cell) {
        m_state.Visit(cell);
        m_memo.Toggle(cell);
        m_matching.Advance();
    }
    void Back() {
        m_matching.Retreat();
        m_memo.Toggle(m_state.Path().back());
        m_state.Unvisit();
    }

    bool Search(int head) {
        if (m_state.Remaining() == 0)
            return true;
        ++m_nodes;
        if (OutOfTime()) {
            m_stopped = true;
            return false;
        }
        if (m_nodes > m_runLimit) {
            m_runOut = true;
            return false;
        }
        // The matching covers dead ends and forced steps (a cell short of ways cannot get its two
        // steps), and the cut cells over the steps it can take are at least as strict as over all.
        // That last pass costs most, so a search that has not met a dead state yet goes on without
        // it: most solvable levels are one straight run.
        if (m_memo.KnownDead(head) || !m_state.ColoursFit(head) || !m_matching.Repair() ||
            ((m_metDead || m_nodes == 1) && !m_state.RegionsFit(head, m_matching.UsableSteps()))) {
            m_metDead = true;
            return false;
        }

        std::array<int, 4> next{};
        int count = 0;
        for (const int m : m_state.Neighbours(head))
            if (m != kNone && !m_state.Visited(m))
                next[static_cast<std::size_t>(count++)] = m;
        if (m_options.order == PathSearchOrder::MostConstrainedFirst) {
            // Insertion sort of at most four: fewest free exits first, then this run's tie break.
            const auto before = [this](int a, int b) {
                const int da = m_state.FreeDegree(a);
                const int db = m_state.FreeDegree(b);
                return da != db ? da < db
                                : m_rank[static_cast<std::size_t>(a)] < m_rank[static_cast<std::size_t>(b)];
            };
            for (int i = 1; i < count; ++i)
                for (int j = i; j > 0 && before(next[static_cast<std::size_t>(j)],
                                                next[static_cast<std::size_t>(j - 1)]);
                     --j)
                    std::swap(next[static_cast<std::size_t>(j)], next[static_cast<std::size_t>(j - 1)]);
        }
        for (int i = 0; i < count; ++i) {
            const int cell = next[static_cast<std::size_t>(i)];
            Step(cell);
            if (Search(cell))
                return true;
            Back();
            if (m_stopped || m_runOut)
                return false; // not proven: nothing is remembered
        }
        m_memo.MarkDead(head);
        m_metDead = true;
        return false;
    }

    const PathSolveOptions& m_options;
    PathCoverState m_state;
    PathSolverMatching m_matching;
    LevelSearchMemo m_memo;
    std::vector<int> m_rank; // tie break among cells with as many free exits
    std::chrono::steady_clock::time_point m_began;
    std::uint64_t m_nodes = 0;
    std::uint64_t m_runLimit = 0;
    bool m_metDead = false; // some state failed a cut: every state gets all of them from now on
    bool m_runOut = false;  // this run's node budget is spent; the next run starts over
    bool m_stopped = false; // time, node limit or cancel: undecided
};

bool SoundShape(const GameBoardDefinition& level) {
    return level.width > 0 && level.height > 0 &&
           level.map.size() == static_cast<std::size_t>(level.width) * static_cast<std::size_t>(level.height);
}

} // namespace

PathSolveResult SolvePath(const GameBoardDefinition& level, std::uint64_t nodeLimit, PathSearchOrder order) {
    PathSolveOptions options;
    options.nodeLimit = nodeLimit;
    options.order = order;
    return SolvePath(level, options);
}

PathSolveResult SolvePath(const GameBoardDefinition& level, const PathSolveOptions& options) {
    if (!SoundShape(level))
        return {};
    return PathSearch(level, options).Run(level);
}

bool PathCoversLevel(const GameBoardDefinition& level, const std::vector<Engine::Int2>& path) {
    if (!SoundShape(level) || path.empty() || path.front() != level.start)
        return false;
    std::vector<std::uint8_t> used(level.map.size(), 0);
    for (std::size_t i = 0; i < path.size(); ++i) {
        const auto p = path[i];
        if (!level.HasBlock(p))
            return false;
        auto& mark = used[static_cast<std::size_t>(p.x + p.y * level.width)];
        if (mark)
            return false;
        mark = 1;
        if (i > 0) {
            const auto d = glm::abs(p - path[i - 1]);
            if (d.x + d.y != 1)
                return false;
        }
    }
    return static_cast<int>(path.size()) == level.CountBlocks();
}

} // namespace Tolvane
