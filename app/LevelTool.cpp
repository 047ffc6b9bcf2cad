// tolvane-levels: makes and checks the path puzzle's level packs.
//   generate  writes a new pack (deterministic for a seed)
//   verify    checks every level of a pack and proves it solvable; one line per fault, exit 1 on any
//   solve     prints a solution path of one level
//   stats     measures every level's difficulty: one line per level, a summary per band
// Usage errors exit 2; faults of the file or of a level exit 1.

#include "app/GuardedMain.h"
#include "pathpuzzle/LevelDifficulty.h"
#include "pathpuzzle/LevelGenerator.h"
#include "pathpuzzle/LevelPack.h"
#include "pathpuzzle/PathSolver.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Tolvane;

// The same value GuardedMain returns for an escaped exception, so a caller sees a thrown failure
// as a fault and not as a usage error.
constexpr int kExitFault = 1;
constexpr int kExitUsage = 2;

// "8x10"; whole numbers that fit an int (the generator checks the range).
std::optional<Engine::Int2> ParseSize(const std::string& text) {
    // For "8x10" the first from_chars stops at the 'x' with w = 8 and the second must end exactly
    // at the end of the text with h = 10. A number too large for int sets ec and is refused. A
    // minus sign does parse, so "-3x4" passes here and is left to the generator's range check.
    int w = 0;
    int h = 0;
    const char* end = text.data() + text.size();
    const auto first = std::from_chars(text.data(), end, w);
    // The test against end has to come before the dereference: for "8" the number uses up the
    // whole text and there is no character left to look at.
    if (first.ec != std::errc() || first.ptr == end || *first.ptr != 'x')
        return std::nullopt;
    const auto second = std::from_chars(first.ptr + 1, end, h);
    // Requiring ptr == end rejects trailing text such as "8x10cm".
    if (second.ec != std::errc() || second.ptr != end)
        return std::nullopt;
    return Engine::Int2{w, h};
}

// CLI11 takes an empty string from a validator as acceptance and other text as the error message.
// The check runs while the command line is parsed, which is what lets Run dereference ParseSize's
// result later without testing it.
const CLI::Validator kSizeText(
    [](std::string& text) { return ParseSize(text) ? std::string() : "expected WIDTHxHEIGHT, e.g. 8x10"; },
    "WxH");

// GaveUp breaks out of the switch to the tail, the one case that needs numbers: how long the
// search ran and how many nodes it visited. It means neither solvable nor unsolvable has been
// shown, yet Verify counts it as a fault all the same.
std::string Describe(const PathSolveResult& result) {
    switch (result.status) {
    case PathSolveStatus::Solved:
        return "solved";
    case PathSolveStatus::Unsolvable:
        return "unsolvable: no path from the start covers every cell";
    case PathSolveStatus::GaveUp:
        break;
    }
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", result.seconds);
    return "unknown: undecided after " + std::string(seconds) + " s (" + std::to_string(result.nodes) +
           " nodes)";
}

// Measures every level, on as many threads as the machine offers (at most 8).
std::vector<LevelDifficulty> MeasureAll(const std::vector<GameBoardDefinition>& levels) {
    // Sized before any thread starts, so the vector never reallocates and each worker writes only
    // elements it has claimed; that is why no lock is needed.
    std::vector<LevelDifficulty> out(levels.size());
    std::atomic<std::size_t> next{0};
    // hardware_concurrency may return 0 when the count is unknown, and the max keeps one worker
    // then: 0 gives 1, 4 gives 4, 32 gives 8.
    const unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            // The atomic increment reads and claims an index in one step, so no level is measured
            // twice. Threads draw levels one at a time instead of taking fixed slices, so a slow
            // level holds up only its own thread. Each worker stops at the first index past the
            // end.
            for (std::size_t i; (i = next++) < levels.size();)
                out[i] = MeasureDifficulty(levels[i]);
        });
    // The workers hold references to out, next and levels, so all of them must finish before this
    // function returns.
    for (auto& thread : pool)
        thread.join();
    return out;
}

std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// A capped count is only a lower bound, so a count stopped at 50 reads ">=50".
std::string SolutionsText(const LevelDifficulty& d) {
    return d.capped ? ">=" + std::to_string(d.solutions) : std::to_string(d.solutions);
}

// Refuses a file with any load error, where Verify carries on with the levels that did load.
// Measurement is finished for the whole pack before the first table row is printed.
int Stats(const std::string& file) {
    const auto load = LoadLevelPack(file);
    if (!load.Ok()) {
        for (const auto& error : load.errors)
            std::cerr << error << "\n";
        return kExitFault;
    }
    const auto& levels = load.levels;
    // A copy, because a pack without bands gets one made up here that spans every level, and the
    // summary loop can then treat both kinds alike. A band's first is a zero-based index; the
    // printed level numbers add 1.
    auto bands = load.bands;
    if (bands.empty())
        bands.push_back({"all levels", 0, static_cast<int>(levels.size())});
    const auto measured = MeasureAll(levels);
    std::cout
        << "# solutions counted up to " << LevelDifficultyOptions{}.solutionCap
        << " (\">=\" when the count was capped); scribble and fewest-exits are chances of covering the "
           "level; traps: wrong-looking-right choices on the easiest line; forced: steps from the start "
           "with one possible move\n";
    std::cout << "level band  size  cells  solutions  scribble  fewest-exits  traps  forced  score\n";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const auto& l = levels[i];
        const auto& d = measured[i];
        char line[200];
        // The c_str() pointers come from temporaries that live until the end of this full
        // expression, so they are valid for the call but must not be kept. A "+" after
        // fewest-exits marks a value that is not exact.
        std::snprintf(line, sizeof line, "%5d %4d %5s %6d %10s %9s %13s %6d %7d %6s", static_cast<int>(i + 1),
                      BandNumberOfLevel(bands, static_cast<int>(i)),
                      (std::to_string(l.width) + "x" + std::to_string(l.height)).c_str(), d.cells,
                      SolutionsText(d).c_str(), Fixed(d.scribble, 6).c_str(),
                      (Fixed(d.fewestExits, 3) + (d.fewestExitsExact ? "" : "+")).c_str(), d.traps,
                      d.forcedRun, Fixed(d.score, 2).c_str());
        std::cout << line << "\n";
    }
    // Kept in pack order, since the rank correlation compares score with position; only the
    // per-band copies below are sorted.
    std::vector<double> scores;
    for (const auto& d : measured)
        scores.push_back(d.score);
    int lateHabit = 0;
    int lastUnique = 0;
    int lastCount = 0;
    // Packs with fewer than four bands use all they have, and the closing line prints this number
    // instead of a fixed 4.
    const std::size_t lastBands = std::min<std::size_t>(4, bands.size());
    for (std::size_t b = 0; b < bands.size(); ++b) {
        const auto& band = bands[b];
        std::vector<double> s;
        int unique = 0;
        int habit = 0;
        for (int i = band.first; i < band.first + band.count; ++i) {
            const auto& d = measured[static_cast<std::size_t>(i)];
            s.push_back(d.score);
            // A capped count doesn't prove uniqueness, so it is left out even if it stands at 1.
            unique += !d.capped && d.solutions == 1;
            habit += d.fewestExits > 0.0;
        }
        std::sort(s.begin(), s.end());
        // Index 2 is the third band, matching "after band 2" in the printed line; a pack of one or
        // two bands reports 0.
        if (b >= 2)
            lateHabit += habit;
        // With six bands and lastBands 4, this holds from index 2 on: 2 + 4 >= 6.
        if (b + lastBands >= bands.size()) {
            lastUnique += unique;
            lastCount += band.count;
        }
        double mean = 0.0;
        for (const double v : s)
            mean += v / static_cast<double>(s.size());
        // Relies on the sort above for the lowest, highest and median score. An even count takes
        // the upper of the two middle values: scores 1, 2, 3 and 10 give median 3 and mean 4.
        std::cout << "band " << b + 1 << " \"" << band.name << "\": levels " << band.first + 1 << "-"
                  << band.first + band.count << ", score " << Fixed(s.front(), 2) << " to "
                  << Fixed(s.back(), 2) << ", mean " << Fixed(mean, 2) << ", median "
                  << Fixed(s[s.size() / 2], 2) << ", unique " << unique << " of " << band.count
                  << ", fewest-exits solves " << habit << "\n";
    }
    std::cout << "pack: " << levels.size() << " levels in " << bands.size()
              << " bands, rank correlation of order "
              << "and score " << Fixed(RankCorrelationWithOrder(scores), 3) << ", fewest-exits solves "
              << lateHabit << " levels after band 2, unique solutions in the last " << lastBands
              << " bands: " << lastUnique << " of " << lastCount << "\n";
    return 0;
}

// Options are checked before any work starts, so a bad combination exits as a usage error; a pack
// that can't be saved is a fault.
int Generate(const LevelGeneratorOptions& options, const std::string& out) {
    if (const auto problem = CheckGeneratorOptions(options); !problem.empty()) {
        std::cerr << "generate: " << problem << "\n";
        return kExitUsage;
    }
    // Copied because the caller's options are const. Progress goes to stderr so that stdout
    // carries only the final result line.
    auto withProgress = options;
    withProgress.progress = [](const std::string& line) { std::cerr << line << "\n"; };
    const auto pack = GeneratePack(withProgress);
    const auto& levels = pack.levels;
    std::string error;
    // Bands are passed on only when the pack exceeds one band's size: with a band size of 10, 10
    // levels are saved with an empty band list and 11 with the generated one.
    if (!SaveLevelPack(out, levels, error,
                       options.count > options.bandSize ? pack.bands : std::vector<LevelBand>{})) {
        std::cerr << error << "\n";
        return kExitFault;
    }
    std::cout << "wrote " << levels.size() << " levels (seed " << options.seed << ") to " << out << "\n";
    return 0;
}

int Verify(const std::string& file) {
    const auto load = LoadLevelPack(file);
    // Starts from the load errors, so a damaged file fails even if every level that could be read
    // turns out solvable.
    int faults = static_cast<int>(load.errors.size());
    for (const auto& error : load.errors)
        std::cerr << error << "\n";
    for (std::size_t i = 0; i < load.levels.size(); ++i) {
        const auto& level = load.levels[i];
        const auto result = SolvePath(level);
        // The solver's word is not enough: its path is checked separately against the level before
        // the level passes.
        if (result.status == PathSolveStatus::Solved && PathCoversLevel(level, result.path))
            continue;
        // Describe would say "solved" for a path that failed the coverage check, so that case gets
        // its own text.
        std::string what = Describe(result);
        if (result.status == PathSolveStatus::Solved)
            what = "the solver's path does not cover the level (solver fault)";
        std::cerr << LevelLabel(file, load.numbers[i], level.name) << ": " << what << "\n";
        ++faults;
    }
    if (faults > 0)
        return kExitFault;
    std::cout << file << ": " << load.levels.size() << " levels, every one solvable\n";
    return 0;
}

int Solve(const std::string& file, int number) {
    const auto load = LoadLevelPack(file);
    if (!load.Ok()) {
        for (const auto& error : load.errors)
            std::cerr << error << "\n";
        return kExitFault;
    }
    // The number is one-based and checked before the subtraction below turns it into an index. It
    // can only be checked after loading, yet it exits as a usage error because the command line is
    // at fault.
    if (number < 1 || number > static_cast<int>(load.levels.size())) {
        std::cerr << "solve: --level " << number << " is out of range: " << file << " has levels 1 to "
                  << load.levels.size() << "\n";
        return kExitUsage;
    }
    const auto& level = load.levels[static_cast<std::size_t>(number - 1)];
    const auto result = SolvePath(level);
    if (result.status != PathSolveStatus::Solved) {
        std::cerr << LevelLabel(file, number, level.name) << ": " << Describe(result) << "\n";
        return kExitFault;
    }
    // The path as x,y cells (row 0 at the bottom), then the board with each cell's step number.
    std::string line;
    // Cells are stored row by row at x + y * width, so on a board 8 wide, cell (3, 2) is index 19.
    // Steps count from 1, which leaves 0 to mean a cell the path doesn't visit, printed as ".".
    std::vector<int> step(level.map.size(), 0);
    for (std::size_t i = 0; i < result.path.size(); ++i) {
        const auto p = result.path[i];
        line += (i == 0 ? "" : " ") + std::to_string(p.x) + "," + std::to_string(p.y);
        step[static_cast<std::size_t>(p.x + p.y * level.width)] = static_cast<int>(i + 1);
    }
    std::cout << line << "\n";
    // Runs from the highest row down, since row 0 is the bottom of the board and text prints top
    // first.
    for (int y = level.height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < level.width; ++x) {
            const int s = step[static_cast<std::size_t>(x + y * level.width)];
            char cell[8];
            std::snprintf(cell, sizeof cell, "%4s", s == 0 ? "." : std::to_string(s).c_str());
            row += cell;
        }
        std::cout << row << "\n";
    }
    return 0;
}

// The options are bound by reference to the locals here, so these must outlive the parse, which
// fills them in. Each default must be set before its capture_default_str call, which records the
// value of that moment for the help text.
int Run(int argc, char** argv) {
    CLI::App app{"Generates, verifies and solves path-puzzle level packs."};

    auto* generate =
        app.add_subcommand("generate", "Write a new level pack (the same seed gives the same pack)");
    LevelGeneratorOptions options;
    std::string minSize = "3x3";
    std::string maxSize = "8x10";
    std::string out;
    generate->add_option("--count", options.count, "Number of levels")->capture_default_str();
    generate->add_option("--seed", options.seed, "Random seed")->capture_default_str();
    generate->add_option("--min-size", minSize, "Size of the first levels")
        ->check(kSizeText)
        ->capture_default_str();
    generate->add_option("--max-size", maxSize, "Size of the last levels")
        ->check(kSizeText)
        ->capture_default_str();
    generate->add_option("--band-size", options.bandSize, "Levels per band of difficulty")
        ->capture_default_str();
    generate->add_flag("--tutorial", options.tutorial, "Open with the hand-made tutorial levels");
    // Set before the option is added so that the help shows this machine's thread count.
    options.threads = static_cast<int>(std::max(1u, std::min(8u, std::thread::hardware_concurrency())));
    generate
        ->add_option("--threads", options.threads, "Threads measuring candidates (does not change the pack)")
        ->capture_default_str();
    generate->add_option("-o,--out", out, "Level file to write")->required();

    auto* verify =
        app.add_subcommand("verify", "Check every level and prove it solvable; exit 1 on any fault");
    std::string verifyFile;
    verify->add_option("file", verifyFile, "Level file")->required();

    auto* solve = app.add_subcommand("solve", "Print a solution path of one level");
    std::string solveFile;
    int level = 0;
    solve->add_option("file", solveFile, "Level file")->required();
    solve->add_option("--level", level, "Level number, 1 for the first")->required();

    auto* stats =
        app.add_subcommand("stats", "Measure every level's difficulty; a line per level, a summary per band");
    std::string statsFile;
    stats->add_option("file", statsFile, "Level file")->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // exit prints the help or the error message. Help yields 0; CLI11's various nonzero codes
        // are all folded into the usage code.
        return app.exit(e) == 0 ? 0 : kExitUsage;
    }

    if (generate->parsed()) {
        // Dereferencing is sound here: text from the command line has passed kSizeText, and the
        // two defaults are well formed.
        options.minSize = *ParseSize(minSize);
        options.maxSize = *ParseSize(maxSize);
        return Generate(options, out);
    }
    if (verify->parsed())
        return Verify(verifyFile);
    if (solve->parsed())
        return Solve(solveFile, level);
    if (stats->parsed())
        return Stats(statsFile);
    // Checked here rather than by the parser, so that a misspelt command is named as such.
    std::cerr << "A subcommand is required: generate, verify, solve or stats\n" << app.help();
    return kExitUsage;
}

} // namespace

int main(int argc, char** argv) {
    return Tolvane::GuardedMain("tolvane-levels", argc, argv, Run);
}
