#include "pathpuzzle/LevelGenerator.h"

#include "pathpuzzle/LevelDifficulty.h"
#include "pathpuzzle/LevelTutorial.h"
#include "pathpuzzle/PathSolver.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <random>
#include <set>
#include <thread>
#include <tuple>

namespace Tolvane {

namespace {

// Candidates measured at a time (in parallel), and the most a band may draw before it settles
// for what it has.
constexpr int kBatch = 64;
constexpr int kAttemptsPerLevel = 400;
// Search budget for proving a candidate; one that needs more is simply drawn again.
constexpr std::uint64_t kProofNodeLimit = 50'000;

const char* const kBandNames[] = {"First steps", "Warm-up", "Corners", "Pockets",    "Walls",
                                  "Corridors",   "Knots",   "Mazes",   "Labyrinths", "Masters"};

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
    bool Chance(int percent) { return Below(100) < percent; }

private:
    std::mt19937 m_engine;
};

std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    std::uint64_t x =
        (static_cast<std::uint64_t>(a) << 32) ^ (static_cast<std::uint64_t>(b) * 0x9E3779B1u) ^ c;
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53ull;
    return static_cast<std::uint32_t>(x ^ (x >> 33));
}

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

void Hole(GameBoardDefinition& level, int x, int y) {
    if (x >= 0 && y >= 0 && x < level.width && y < level.height)
        level.map[static_cast<std::size_t>(x + y * level.width)] = 0;
}

// Holes as a designer draws them: walls, pockets, notches from the edge and single cells.
void AddFeature(GameBoardDefinition& level, Draw& draw) {
    const int w = level.width;
    const int h = level.height;
    const int x = draw.Below(w);
    const int y = draw.Below(h);
    switch (draw.Below(6)) {
    case 0:
    case 1: { // a wall, across or up
        const int length = 2 + draw.Below(std::max(1, std::min(w, h) / 2));
        const bool across = draw.Chance(50);
        for (int i = 0; i < length; ++i)
            Hole(level, across ? x + i : x, across ? y : y + i);
        break;
    }
    case 2: { // a pocket: a 2 x 2 block or an L of three
        const bool full = draw.Chance(50);
        Hole(level, x, y);
        Hole(level, x + 1, y);
        Hole(level, x, y + 1);
        if (full)
            Hole(level, x + 1, y + 1);
        break;
    }
    case 3: { // a notch that reaches in from an edge
        const int length = 1 + draw.Below(std::max(1, std::min(w, h) / 3));
        switch (draw.Below(4)) {
        case 0:
            for (int i = 0; i < length; ++i)
                Hole(level, i, y);
            break;
        case 1:
            for (int i = 0; i < length; ++i)
                Hole(level, w - 1 - i, y);
            break;
        case 2:
            for (int i = 0; i < length; ++i)
                Hole(level, x, i);
            break;
        default:
            for (int i = 0; i < length; ++i)
                Hole(level, x, h - 1 - i);
            break;
        }
        break;
    }
    default: // a single cell
        Hole(level, x, y);
        break;
    }
}

GameBoardDefinition Candidate(Engine::Int2 size, int density, Draw& draw) {
    GameBoardDefinition level;
    level.width = size.x;
    level.height = size.y;
    const int area = size.x * size.y;
    level.map.assign(static_cast<std::size_t>(area), 1);
    const int features = std::max(1, (area * (density + draw.Below(9))) / 100);
    for (int i = 0; i < features; ++i)
        AddFeature(level, draw);
    // Designers like symmetry: mirror left to right or turn half way round.
    const int symmetry = draw.Below(10);
    if (symmetry < 4) {
        for (int yy = 0; yy < size.y; ++yy)
            for (int xx = 0; xx < size.x; ++xx) {
                const int mx = size.x - 1 - xx;
                const int my = symmetry < 2 ? yy : size.y - 1 - yy;
                if (!level.HasBlock(xx, yy))
                    Hole(level, mx, my);
            }
    }
    if (level.CountBlocks() == area)
        Hole(level, draw.Below(size.x), draw.Below(size.y));
    level.blockCount = level.CountBlocks();
    if (level.blockCount < 2)
        return level;
    // The start: often where the board pinches (few neighbours), otherwise anywhere.
    std::vector<Engine::Int2> cells;
    int fewest = 5;
    const bool pinch = draw.Chance(50);
    for (int yy = 0; yy < size.y; ++yy)
        for (int xx = 0; xx < size.x; ++xx) {
            if (!level.HasBlock(xx, yy))
                continue;
            int degree = 0;
            for (const Engine::Int2 d :
                 {Engine::Int2{1, 0}, Engine::Int2{-1, 0}, Engine::Int2{0, 1}, Engine::Int2{0, -1}})
                degree += level.HasBlock(Engine::Int2{xx, yy} + d);
            if (pinch && degree < fewest) {
                fewest = degree;
                cells.clear();
            }
            if (!pinch || degree == fewest)
                cells.push_back({xx, yy});
        }
    level.start = cells[static_cast<std::size_t>(draw.Below(static_cast<int>(cells.size())))];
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

struct Measured {
    GameBoardDefinition level;
    LevelDifficulty difficulty;
    bool solvable = false;
};

// Never needed in practice, but keeps generation finite: a hole in the bottom-left corner and the
// start beside it, covered row by row like a snake.
Measured Snake(Engine::Int2 size) {
    Measured m;
    m.level.width = size.x;
    m.level.height = size.y;
    m.level.map.assign(static_cast<std::size_t>(size.x * size.y), 1);
    m.level.map[0] = 0;
    m.level.blockCount = size.x * size.y - 1;
    m.level.start = {1, 0};
    m.solvable = true;
    m.difficulty = MeasureDifficulty(m.level);
    return m;
}

struct BandRules {
    bool habitMustFail = false;     // the fewest-exits rule may not solve it
    std::uint64_t maxSolutions = 0; // 0: any number
};

bool Passes(const Measured& m, const BandRules& rules) {
    if (!m.solvable)
        return false;
    const auto& d = m.difficulty;
    if (rules.habitMustFail && (!d.fewestExitsExact || d.fewestExits > 0.0))
        return false;
    if (rules.maxSolutions > 0 && (d.capped || d.solutions > rules.maxSolutions))
        return false;
    return true;
}

bool Proven(const GameBoardDefinition& level, PathSolveResult* solved = nullptr) {
    PathSolveOptions proof;
    proof.nodeLimit = kProofNodeLimit;
    proof.timeBudgetSeconds = 0.0;
    auto result = SolvePath(level, proof);
    const bool ok = result.status == PathSolveStatus::Solved;
    if (solved)
        *solved = std::move(result);
    return ok;
}

// Narrows a level down towards `maxSolutions` solutions by cutting a solution short: its last one
// to three cells become holes, or its first cells do and the start moves along it. The cut path
// still covers the narrower level, and most other solutions break. Stops when the board would lose
// a whole row or column or get too sparse.
// Returns the last quick measure of the level.
LevelDifficulty Tighten(GameBoardDefinition& level, std::uint64_t maxSolutions, Draw& draw) {
    LevelDifficultyOptions quick;
    quick.solutionCap = 64;
    quick.stateBudget = 20'000;
    const int floor = level.width * level.height / 2;
    LevelDifficulty d;
    for (int round = 0; round < 40; ++round) {
        d = MeasureDifficulty(level, quick);
        if (!d.capped && d.solutions <= maxSolutions)
            return d;
        PathSolveResult solved;
        if (!Proven(level, &solved) || level.blockCount <= floor)
            return d;
        auto narrower = level;
        const auto& path = solved.path;
        const int cut = std::min(1 + draw.Below(3), static_cast<int>(path.size()) - 2);
        const bool fromStart = draw.Chance(30);
        for (int i = 0; i < cut; ++i) {
            const auto p = fromStart ? path[static_cast<std::size_t>(i)]
                                     : path[path.size() - 1 - static_cast<std::size_t>(i)];
            narrower.map[static_cast<std::size_t>(p.x + p.y * level.width)] = 0;
        }
        if (fromStart)
            narrower.start = path[static_cast<std::size_t>(cut)];
        narrower.blockCount = narrower.CountBlocks();
        if (!SpansBoard(narrower))
            return d;
        level = std::move(narrower);
    }
    return MeasureDifficulty(level, quick);
}

Measured Evaluate(Engine::Int2 size, int density, std::uint32_t seed, std::uint64_t maxSolutions) {
    Draw draw(seed);
    Measured m;
    m.level = Candidate(size, density, draw);
    if (m.level.blockCount < 2 || !SpansBoard(m.level) || !Proven(m.level))
        return m;
    m.solvable = true;
    if (maxSolutions > 0) {
        // Still too loose: the quick measure is enough to rank it as a spare.
        m.difficulty = Tighten(m.level, maxSolutions, draw);
        if (m.difficulty.capped || m.difficulty.solutions > maxSolutions)
            return m;
    }
    LevelDifficultyOptions options;
    options.stateBudget = 200'000;
    m.difficulty = MeasureDifficulty(m.level, options);
    return m;
}

// Measures candidates first .. first + count - 1 of a band on `threads` threads; the result only
// depends on the seeds.
std::vector<Measured> EvaluateBatch(const std::vector<Engine::Int2>& sizes, std::uint32_t seed, int band,
                                    int first, int density, std::uint64_t maxSolutions, int threads) {
    std::vector<Measured> out(static_cast<std::size_t>(kBatch));
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int i; (i = next++) < kBatch;) {
            const std::uint32_t s =
                Mix(seed, static_cast<std::uint32_t>(band), static_cast<std::uint32_t>(first + i));
            Draw pick(s ^ 0xA5A5A5A5u);
            const auto size = sizes[static_cast<std::size_t>(pick.Below(static_cast<int>(sizes.size())))];
            out[static_cast<std::size_t>(i)] = Evaluate(size, density, s, maxSolutions);
        }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (auto& thread : pool)
        thread.join();
    return out;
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
    if (options.bandSize < 1)
        return "band size must be at least 1 (got " + std::to_string(options.bandSize) + ")";
    return {};
}

GeneratedPack GeneratePack(const LevelGeneratorOptions& options) {
    GeneratedPack pack;
    std::set<std::string> taken;
    if (options.tutorial) {
        for (auto& level : TutorialLevels()) {
            if (static_cast<int>(pack.levels.size()) >= options.count)
                break;
            taken.insert(FormatLevelPack({level}));
            pack.levels.push_back(std::move(level));
        }
    }
    const int bandCount = (options.count + options.bandSize - 1) / options.bandSize;
    const auto steps = SizeSteps(options.minSize, options.maxSize);
    const int threads = std::max(1, options.threads);
    double previousMiddle = 0.0;
    for (int band = 0; band < bandCount; ++band) {
        const int first = band * options.bandSize;
        const int end = std::min(options.count, first + options.bandSize);
        LevelBand info;
        info.name = bandCount <= 10 ? kBandNames[band] : "Band " + std::to_string(band + 1);
        info.first = first;
        info.count = end - first;
        pack.bands.push_back(info);
        const int wanted = end - std::max(first, static_cast<int>(pack.levels.size()));
        if (wanted <= 0)
            continue;

        // The sizes of this band's share of the way from the smallest to the largest board.
        const double lo = static_cast<double>(band) / bandCount;
        const double hi = static_cast<double>(band + 1) / bandCount;
        const auto at = [&](double f) {
            return static_cast<std::size_t>(std::lround(f * static_cast<double>(steps.size() - 1)));
        };
        // Later bands also draw somewhat smaller boards: tight ones are easier to find there.
        std::vector<Engine::Int2> sizes(steps.begin() +
                                            static_cast<std::ptrdiff_t>(at(std::max(0.0, lo - 0.2 * lo))),
                                        steps.begin() + static_cast<std::ptrdiff_t>(at(hi)) + 1);
        BandRules rules;
        rules.habitMustFail = band >= 2;
        if (band >= bandCount / 2 && bandCount >= 4)
            rules.maxSolutions = 3;
        const bool preferUnique = band >= bandCount - 4 && bandCount >= 8;

        std::vector<Measured> pool;
        std::vector<Measured> spare; // solvable but outside the rules: used only if the band runs dry
        const int limit = kAttemptsPerLevel * wanted * (preferUnique ? 2 : 1);
        int drawn = 0;
        for (; drawn < limit && static_cast<int>(pool.size()) < 2 * wanted; drawn += kBatch) {
            for (auto& m : EvaluateBatch(sizes, options.seed, band, drawn, 6, rules.maxSolutions, threads)) {
                if (!m.solvable)
                    continue;
                auto key = FormatLevelPack({m.level});
                if (taken.count(key))
                    continue;
                if (Passes(m, rules)) {
                    taken.insert(std::move(key));
                    pool.push_back(std::move(m));
                } else if (spare.size() < static_cast<std::size_t>(4 * wanted) &&
                           Passes(m, {rules.habitMustFail, 0})) {
                    spare.push_back(std::move(m));
                }
            }
        }
        const auto byScore = [](const Measured& a, const Measured& b) {
            return a.difficulty.score < b.difficulty.score;
        };
        const std::size_t passed = pool.size();
        if (static_cast<int>(pool.size()) < wanted) {
            // Settle for the best of the rest rather than fail: the habit rule matters most, then
            // few solutions, then difficulty.
            std::sort(spare.begin(), spare.end(), [&](const Measured& a, const Measured& b) {
                const auto key = [&](const Measured& m) {
                    const bool habit = Passes(m, {rules.habitMustFail, 0});
                    const std::uint64_t solutions =
                        m.difficulty.capped ? ~std::uint64_t{0} : m.difficulty.solutions;
                    return std::make_tuple(habit, -static_cast<double>(solutions), m.difficulty.score);
                };
                return key(a) < key(b);
            });
            while (static_cast<int>(pool.size()) < wanted && !spare.empty()) {
                pool.push_back(std::move(spare.back()));
                spare.pop_back();
            }
        }
        if (pool.empty())
            pool.push_back(Snake(sizes.back()));
        // Tiny boards have only a few different levels: repeat them.
        for (std::size_t i = 0; static_cast<int>(pool.size()) < wanted; ++i)
            pool.push_back(pool[i]);
        std::sort(pool.begin(), pool.end(), byScore);
        // Start where the previous band's middle was, so bands rise without losing their easy end.
        std::size_t begin = static_cast<std::size_t>(
            std::lower_bound(pool.begin(), pool.end(), previousMiddle,
                             [](const Measured& m, double v) { return m.difficulty.score < v; }) -
            pool.begin());
        begin = std::min(begin, pool.size() - static_cast<std::size_t>(wanted));
        std::vector<Measured> chosen(pool.begin() + static_cast<std::ptrdiff_t>(begin),
                                     pool.begin() + static_cast<std::ptrdiff_t>(begin) + wanted);
        if (preferUnique) {
            // Swap in unique levels from outside the run: first those no easier than the level they
            // replace (the easiest of the run with more than one solution), then, while at most half
            // are unique, those nearest the previous band's middle.
            const auto unique = [](const Measured& m) {
                return !m.difficulty.capped && m.difficulty.solutions == 1;
            };
            std::vector<std::size_t> outside;
            for (std::size_t i = 0; i < pool.size(); ++i)
                if ((i < begin || i >= begin + static_cast<std::size_t>(wanted)) && unique(pool[i]))
                    outside.push_back(i);
            std::sort(chosen.begin(), chosen.end(), byScore);
            std::vector<std::uint8_t> used(pool.size(), 0);
            for (auto i = outside.rbegin(); i != outside.rend(); ++i) {
                auto other =
                    std::find_if(chosen.begin(), chosen.end(), [&](const Measured& c) { return !unique(c); });
                if (other == chosen.end() || other->difficulty.score > pool[*i].difficulty.score)
                    break;
                *other = pool[*i];
                used[*i] = 1;
            }
            std::stable_sort(outside.begin(), outside.end(), [&](std::size_t x, std::size_t y) {
                return std::abs(pool[x].difficulty.score - previousMiddle) <
                       std::abs(pool[y].difficulty.score - previousMiddle);
            });
            for (const std::size_t i : outside) {
                const auto count = std::count_if(chosen.begin(), chosen.end(), unique);
                if (used[i] || 2 * count > wanted + 2)
                    continue;
                auto other = std::find_if(chosen.rbegin(), chosen.rend(),
                                          [&](const Measured& c) { return !unique(c); });
                if (other == chosen.rend())
                    break;
                *other = pool[i];
                used[i] = 1;
            }
            std::sort(chosen.begin(), chosen.end(), byScore);
        }
        for (auto& m : chosen)
            pack.levels.push_back(std::move(m.level));
        previousMiddle = chosen[static_cast<std::size_t>(wanted / 2)].difficulty.score;
        if (options.progress)
            options.progress("band " + std::to_string(band + 1) + " \"" + info.name +
                             "\": " + std::to_string(passed) + " of " + std::to_string(drawn) +
                             " candidates passed its rules, " + std::to_string(wanted) + " taken");
    }
    if (bandCount >= 8)
        SortByDifficulty(pack.levels, pack.bands[static_cast<std::size_t>(bandCount - 4)].first,
                         static_cast<int>(pack.levels.size()));
    for (std::size_t i = 0; i < pack.levels.size(); ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "%03d", static_cast<int>(i + 1));
        pack.levels[i].name = name;
    }
    return pack;
}

void SortByDifficulty(std::vector<GameBoardDefinition>& levels, int first, int end) {
    std::vector<std::pair<double, GameBoardDefinition>> run;
    for (int i = first; i < end; ++i)
        run.emplace_back(MeasureDifficulty(levels[static_cast<std::size_t>(i)]).score,
                         std::move(levels[static_cast<std::size_t>(i)]));
    std::stable_sort(run.begin(), run.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (int i = first; i < end; ++i)
        levels[static_cast<std::size_t>(i)] = std::move(run[static_cast<std::size_t>(i - first)].second);
}

std::vector<GameBoardDefinition> GenerateLevels(const LevelGeneratorOptions& options) {
    return GeneratePack(options).levels;
}

} // namespace Tolvane
