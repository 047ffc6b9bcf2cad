/*
 * Rates a level by searching the ways to cover its cells in one line from the start. One walker
 * holds the board state and steps forward and back through it: Solutions counts finishes,
 * random-play odds and traps, FewestExits tests a simple habit, and ForcedRun follows the opening
 * moves that leave no choice. The two searches remember results per state and stop at a state
 * budget. DifficultyScore folds the measurements into one number, and RankCorrelationWithOrder
 * tells how closely a list of values rises along its order.
 */
#include "pathpuzzle/LevelDifficulty.h"

#include "pathpuzzle/LevelPack.h"
#include "pathpuzzle/PathCoverState.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <unordered_map>

namespace Tolvane {

namespace {

constexpr int kNone = PathCoverState::kNone;
// Half the maximum leaves room to add to it without overflow.
constexpr int kNoLine = std::numeric_limits<int>::max() / 2;
// Rounds up to whole words: a side of 10 would need 100 bits, so two words.
constexpr std::size_t kWords = (kMaxLevelSide * kMaxLevelSide + 63) / 64;

// What can still be done depends on which cells are covered and where the head is, not on the
// order they were covered in. Different routes to the same position therefore share one memo
// entry.
struct Key {
    std::array<std::uint64_t, kWords> visited{};
    int head = kNone;
    bool operator==(const Key&) const = default;
};
struct KeyHash {
    std::size_t operator()(const Key& k) const {
        std::uint64_t h = static_cast<std::uint64_t>(k.head) * 0x9E3779B97F4A7C15ull;
        for (const auto w : k.visited)
            h = (h ^ w) * 0xBF58476D1CE4E5B9ull + (h >> 29);
        return static_cast<std::size_t>(h ^ (h >> 31));
    }
};

// What can be said of finishing from one state.
struct Outlook {
    std::uint64_t solutions = 0; // saturating at the cap
    double scribble = 0.0;       // chance a random scribble finishes from here
    int traps = kNoLine;         // fewest traps on a way to finish
};

// Meant for one Measure call: ForcedRun leaves its steps on the state, and the memos and give-up
// flags are not reset. The options are held by reference and must outlive the walker.
class DifficultyWalk {
public:
    DifficultyWalk(const GameBoardDefinition& level, const LevelDifficultyOptions& options)
        : m_options(options), m_state(level) {}

    LevelDifficulty Measure(const GameBoardDefinition& level) {
        LevelDifficulty d;
        d.cells = m_state.CellCount();
        d.cap = m_options.solutionCap;
        const int start = m_state.CellAt(level.start);
        if (start == kNone) {
            // A trap count of -1 marks a level with no known finish, and DifficultyScore gives it
            // 0.
            d.traps = -1;
            return d;
        }
        Step(start);
        if (m_state.Coverable(start)) {
            const Outlook all = Solutions(start);
            d.solutions = all.solutions;
            d.scribble = all.scribble;
            d.traps = all.traps >= kNoLine ? -1 : all.traps;
            // The second search gets the full state budget of its own.
            m_states = 0;
            d.fewestExits = FewestExits(start);
            d.fewestExitsExact = !m_gaveUpExits;
            // Runs last because it does not take its steps back, while the searches need the state
            // at the start cell.
            d.forcedRun = ForcedRun(start);
        } else {
            d.traps = -1;
        }
        d.capped = m_gaveUp || d.solutions >= m_options.solutionCap;
        if (d.capped)
            d.solutions = std::max(d.solutions, std::uint64_t{1});
        d.score = DifficultyScore(d);
        return d;
    }

private:
    // Keeps the board state and the key's bits in step. Each Step in a search is matched by a
    // Back, whose XOR flips the same bit off again.
    void Step(int cell) {
        m_state.Visit(cell);
        const auto c = static_cast<std::size_t>(cell);
        m_key.visited[c / 64] ^= std::uint64_t{1} << (c % 64);
    }
    void Back() {
        // The cell must be read before Unvisit removes it from the path.
        const auto c = static_cast<std::size_t>(m_state.Path().back());
        m_key.visited[c / 64] ^= std::uint64_t{1} << (c % 64);
        m_state.Unvisit();
    }
    int FreeNeighbours(int head, std::array<int, 4>& out) const {
        int k = 0;
        for (const int m : m_state.Neighbours(head))
            if (m != kNone && !m_state.Visited(m))
                out[static_cast<std::size_t>(k++)] = m;
        return k;
    }

    // Every way to finish from `head`, which passed the checks.
    Outlook Solutions(int head) {
        if (m_state.Remaining() == 0)
            return {1, 1.0, 0};
        m_key.head = head;
        if (const auto hit = m_memo.find(m_key); hit != m_memo.end())
            return hit->second;
        // Finished positions and memo hits return earlier, so the budget counts only newly
        // expanded states. Once it is spent, each deeper call returns an empty outlook and the
        // recursion unwinds quickly.
        if (++m_states > m_options.stateBudget)
            m_gaveUp = true;
        if (m_gaveUp)
            return {};

        std::array<int, 4> next{};
        const int count = FreeNeighbours(head, next);
        Outlook here;
        int plausible = 0; // moves the checks allow
        int good = 0;      // moves that lead to a solution
        int bestTraps = kNoLine;
        for (int i = 0; i < count; ++i) {
            const int cell = next[static_cast<std::size_t>(i)];
            Step(cell);
            if (m_state.Coverable(cell)) {
                ++plausible;
                const Outlook sub = Solutions(cell);
                here.solutions = std::min(m_options.solutionCap, here.solutions + sub.solutions);
                // Divides by all free neighbours, including those the checks refute, since a
                // random player may pick them too. With three neighbours, one refuted and the
                // others at 1.0 and 0.5, the chance is 0.5.
                here.scribble += sub.scribble / count;
                if (sub.solutions > 0) {
                    ++good;
                    bestTraps = std::min(bestTraps, sub.traps);
                }
            }
            Back();
        }
        // A trap is a move that passes the checks yet leads to no solution; moves refuted at once
        // do not count. A state adds one trap at most: with three plausible moves, two of them
        // good with 1 and 0 traps below, the result is 0 + 1.
        if (good > 0)
            here.traps = bestTraps + (plausible > good ? 1 : 0);
        // The deeper calls overwrote the head, so it is set again before storing; the visited bits
        // are already restored by Back. Results cut short by the budget are not stored.
        m_key.head = head;
        if (!m_gaveUp)
            m_memo.emplace(m_key, here);
        return here;
    }

    // The chance that the fewest-exits rule finishes from `head`.
    double FewestExits(int head) {
        if (m_state.Remaining() == 0)
            return 1.0;
        m_key.head = head;
        if (const auto hit = m_exitsMemo.find(m_key); hit != m_exitsMemo.end())
            return hit->second;
        if (++m_states > m_options.stateBudget)
            m_gaveUpExits = true;
        if (m_gaveUpExits)
            return 0.0;
        std::array<int, 4> next{};
        const int count = FreeNeighbours(head, next);
        // Starts above four, the most neighbours a cell can have.
        int fewest = 5;
        for (int i = 0; i < count; ++i)
            fewest = std::min(fewest, m_state.FreeDegree(next[static_cast<std::size_t>(i)]));
        int ties = 0;
        double chance = 0.0;
        for (int i = 0; i < count; ++i) {
            const int cell = next[static_cast<std::size_t>(i)];
            if (m_state.FreeDegree(cell) != fewest)
                continue;
            ++ties;
            Step(cell);
            // A state the checks refute cannot be finished, by this rule or any other.
            if (m_state.Coverable(cell))
                chance += FewestExits(cell);
            Back();
        }
        chance = ties > 0 ? chance / ties : 0.0;
        m_key.head = head;
        if (!m_gaveUpExits)
            m_exitsMemo.emplace(m_key, chance);
        return chance;
    }

    // Steps from the start while the checks allow exactly one move.
    int ForcedRun(int head) {
        int run = 0;
        for (;;) {
            std::array<int, 4> next{};
            const int count = FreeNeighbours(head, next);
            int only = kNone;
            int plausible = 0;
            for (int i = 0; i < count; ++i) {
                const int cell = next[static_cast<std::size_t>(i)];
                Step(cell);
                if (m_state.Coverable(cell)) {
                    ++plausible;
                    only = cell;
                }
                Back();
            }
            if (plausible != 1)
                return run;
            Step(only);
            head = only;
            ++run;
        }
    }

    const LevelDifficultyOptions& m_options;
    PathCoverState m_state;
    Key m_key;
    std::unordered_map<Key, Outlook, KeyHash> m_memo;
    std::unordered_map<Key, double, KeyHash> m_exitsMemo;
    std::uint64_t m_states = 0;
    bool m_gaveUp = false;
    bool m_gaveUpExits = false;
};

} // namespace

LevelDifficulty MeasureDifficulty(const GameBoardDefinition& level, const LevelDifficultyOptions& options) {
    // The side limit keeps cell numbers within the key's fixed bit set, and the map must hold one
    // entry per cell. The sides are checked first, so the product is formed only from small
    // positive values.
    if (level.width <= 0 || level.height <= 0 || level.width > kMaxLevelSide ||
        level.height > kMaxLevelSide ||
        level.map.size() != static_cast<std::size_t>(level.width * level.height)) {
        LevelDifficulty d;
        d.traps = -1;
        return d;
    }
    return DifficultyWalk(level, options).Measure(level);
}

double DifficultyScore(const LevelDifficulty& d) {
    if (d.traps < 0)
        return 0.0;
    // Size sets the scale; each trap on the easiest line costs a player a wrong turn; a scribble
    // or the fewest-exits habit that gets through makes a level feel easy; one solution means no
    // slack anywhere.
    const double size = std::log2(std::max(d.cells, 2));
    const double traps = std::log2(1.0 + d.traps);
    // The floor avoids the logarithm of zero and holds luck to 1 at most.
    const double luck = -std::log10(std::max(d.scribble, 1e-12)) / 12.0; // 0 .. 1
    const double habit = 1.0 - d.fewestExits;
    // One solution gives 1, a thousand or more give 0. A capped count is taken as plenty and gives
    // 0 too.
    const double slack =
        d.capped ? 0.0 : 1.0 - std::min(1.0, std::log10(static_cast<double>(d.solutions)) / 3.0);
    return size + 1.5 * traps + 1.5 * luck + 1.5 * habit + slack;
}

double RankCorrelationWithOrder(const std::vector<double>& values) {
    const std::size_t n = values.size();
    if (n < 2)
        return 1.0;
    // Average ranks for ties.
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    std::vector<double> rank(n);
    for (std::size_t i = 0; i < n;) {
        // Finds the run i..j of equal values and gives each the middle rank: 1, 3, 3, 7 get the
        // ranks 0, 1.5, 1.5 and 3.
        std::size_t j = i;
        while (j + 1 < n && values[order[j + 1]] == values[order[i]])
            ++j;
        for (std::size_t k = i; k <= j; ++k)
            rank[order[k]] = (static_cast<double>(i) + static_cast<double>(j)) / 2.0;
        i = j + 1;
    }
    // Pearson correlation of the ranks with 0..n-1.
    const double mean = (static_cast<double>(n) - 1.0) / 2.0;
    double sxy = 0.0, sxx = 0.0, syy = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(i) - mean;
        const double y = rank[i] - mean;
        sxy += x * y;
        sxx += x * x;
        syy += y * y;
    }
    // Equal values throughout leave no spread in the ranks and would divide by zero, so they count
    // as no correlation. The ranks 0, 1.5, 1.5, 3 give 4.5 / sqrt(5 * 4.5), about 0.95.
    return syy == 0.0 ? 0.0 : sxy / std::sqrt(sxx * syy);
}

} // namespace Tolvane
