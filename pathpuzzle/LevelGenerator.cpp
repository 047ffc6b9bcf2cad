#include "pathpuzzle/LevelGenerator.h"

#include "pathpuzzle/LevelPack.h"
#include "pathpuzzle/PathSolver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <random>
#include <set>

namespace Tolvane {

namespace {

// Candidates per level before settling for a level that repeats an earlier one.
constexpr int kAttempts = 2000;
// Search budget for proving a candidate; a candidate that needs more is simply drawn again.
constexpr std::uint64_t kProofNodeLimit = 100'000;
// Cap of the trial-and-error measure; beyond it levels of a size simply count as equally hard.
constexpr std::uint64_t kDifficultyNodeCap = 200'000;

// Draws from mt19937 with our own arithmetic, so a seed gives the same pack with any standard
// library (the distributions of <random> give different numbers on different libraries).
class Draw {
public:
    explicit Draw(std::uint32_t seed) : m_engine(seed) {}
    // 0 <= result < n, for n >= 1.
    int Below(int n) {
        return static_cast<int>((static_cast<std::uint64_t>(m_engine()) * static_cast<std::uint64_t>(n)) >>
                                32);
    }

private:
    std::mt19937 m_engine;
};

// Every row and every column keeps a cell, so the board is as big as its size says.
bool SpansBoard(const GameBoardDefinition& level) {
    std::vector<std::uint8_t> row(static_cast<std::size_t>(level.height), 0);
    std::vector<std::uint8_t> column(static_cast<std::size_t>(level.width), 0);
    for (int y = 0; y < level.height; ++y)
        for (int x = 0; x < level.width; ++x)
            if (level.HasBlock(x, y))
                row[static_cast<std::size_t>(y)] = column[static_cast<std::size_t>(x)] = 1;
    return std::find(row.begin(), row.end(), 0) == row.end() &&
           std::find(column.begin(), column.end(), 0) == column.end();
}

// A rectangle of `size` with `holes` holes at random cells and a random start cell.
GameBoardDefinition Candidate(Engine::Int2 size, int holes, Draw& draw) {
    GameBoardDefinition level;
    level.width = size.x;
    level.height = size.y;
    const int area = size.x * size.y;
    level.map.assign(static_cast<std::size_t>(area), 1);
    for (int placed = 0; placed < holes;) {
        auto& cell = level.map[static_cast<std::size_t>(draw.Below(area))];
        if (cell != 0) {
            cell = 0;
            ++placed;
        }
    }
    level.blockCount = area - holes;
    int start = draw.Below(level.blockCount);
    for (int i = 0; i < area; ++i) {
        if (level.map[static_cast<std::size_t>(i)] != 0 && start-- == 0) {
            level.start = {i % size.x, i / size.x};
            break;
        }
    }
    return level;
}

// A solvable level of `size` with holes.x .. holes.y holes, not in `taken` when avoidable.
GameBoardDefinition MakeLevel(Engine::Int2 size, Engine::Int2 holes, std::set<std::string>& taken,
                              Draw& draw) {
    std::optional<GameBoardDefinition> repeat;
    for (int attempt = 0; attempt < kAttempts || (!repeat && attempt < 20 * kAttempts); ++attempt) {
        auto level = Candidate(size, holes.x + draw.Below(holes.y - holes.x + 1), draw);
        if (!SpansBoard(level) || SolvePath(level, kProofNodeLimit).status != PathSolveStatus::Solved)
            continue;
        auto key = FormatLevelPack({level});
        if (taken.insert(std::move(key)).second)
            return level;
        if (!repeat)
            repeat = std::move(level);
    }
    if (repeat)
        return *repeat; // tiny boards have only a few different levels
    // Never seen in practice, but keeps generation finite: a hole in the bottom-left corner and the
    // start beside it, covered row by row like a snake.
    GameBoardDefinition level;
    level.width = size.x;
    level.height = size.y;
    level.map.assign(static_cast<std::size_t>(size.x * size.y), 1);
    level.map[0] = 0;
    level.blockCount = size.x * size.y - 1;
    level.start = {1, 0};
    return level;
}

// The sizes from `from` to `to`, growing by one row or column at a time; the side that is further
// behind on its way grows first, height first on a tie (screens are portrait).
std::vector<Engine::Int2> SizeSteps(Engine::Int2 from, Engine::Int2 to) {
    std::vector<Engine::Int2> steps{from};
    auto size = from;
    while (size != to) {
        const auto progress = [](int at, int lo, int hi) {
            return hi == lo ? 2.0 : static_cast<double>(at - lo) / (hi - lo);
        };
        const double w = size.x == to.x ? 2.0 : progress(size.x, from.x, to.x);
        const double h = size.y == to.y ? 2.0 : progress(size.y, from.y, to.y);
        if (h <= w)
            ++size.y;
        else
            ++size.x;
        steps.push_back(size);
    }
    return steps;
}

} // namespace

std::string CheckGeneratorOptions(const LevelGeneratorOptions& options) {
    const auto side = [](Engine::Int2 s) { return std::to_string(s.x) + "x" + std::to_string(s.y); };
    if (options.count < 1)
        return "count must be at least 1 (got " + std::to_string(options.count) + ")";
    for (const auto s : {options.minSize, options.maxSize}) {
        if (s.x < 2 || s.y < 2 || s.x > kMaxLevelSide || s.y > kMaxLevelSide)
            return "size " + side(s) + " is out of range: width and height must be 2 to " +
                   std::to_string(kMaxLevelSide);
    }
    if (options.minSize.x > options.maxSize.x || options.minSize.y > options.maxSize.y)
        return "the smallest size " + side(options.minSize) + " is larger than the largest size " +
               side(options.maxSize);
    return {};
}

std::vector<GameBoardDefinition> GenerateLevels(const LevelGeneratorOptions& options) {
    Draw draw(options.seed);
    std::set<std::string> taken;
    const auto sizes = SizeSteps(options.minSize, options.maxSize);
    std::vector<GameBoardDefinition> levels;
    std::vector<std::uint64_t> difficulty;
    // Each size gets a share of the pack that grows with its side length: enough small levels to
    // learn the rules, more of the big ones where there is more to find.
    std::vector<double> shareEnd;
    double total = 0.0;
    for (const auto size : sizes)
        shareEnd.push_back(total += std::sqrt(static_cast<double>(size.x * size.y)));
    for (int i = 0; i < options.count; ++i) {
        const double at = (i + 0.5) / options.count * total;
        const auto step = static_cast<std::size_t>(std::upper_bound(shareEnd.begin(), shareEnd.end(), at) -
                                                   shareEnd.begin());
        const auto size = sizes[std::min(step, sizes.size() - 1)];
        const int area = size.x * size.y;
        levels.push_back(MakeLevel(size, {1, std::max(1, area / 5)}, taken, draw));
        difficulty.push_back(SolvePath(levels.back(), kDifficultyNodeCap, PathSearchOrder::Fixed).nodes);
    }

    // Within a run of one size, easier levels first.
    std::vector<std::size_t> order(levels.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::size_t begin = 0;
    while (begin < order.size()) {
        std::size_t end = begin + 1;
        while (end < order.size() && levels[end].width == levels[begin].width &&
               levels[end].height == levels[begin].height)
            ++end;
        std::stable_sort(order.begin() + static_cast<std::ptrdiff_t>(begin),
                         order.begin() + static_cast<std::ptrdiff_t>(end),
                         [&](std::size_t a, std::size_t b) { return difficulty[a] < difficulty[b]; });
        begin = end;
    }

    std::vector<GameBoardDefinition> pack;
    pack.reserve(levels.size());
    for (const auto index : order) {
        pack.push_back(std::move(levels[index]));
        char name[16];
        std::snprintf(name, sizeof name, "%03d", static_cast<int>(pack.size()));
        pack.back().name = name;
    }
    return pack;
}

} // namespace Tolvane
