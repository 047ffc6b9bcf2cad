// tolvane-levels: makes and checks the path puzzle's level packs.
//   generate  writes a new pack (deterministic for a seed)
//   verify    checks every level of a pack and proves it solvable; one line per fault, exit 1 on any
//   solve     prints a solution path of one level
// Usage errors exit 2; faults of the file or of a level exit 1.

#include "pathpuzzle/LevelGenerator.h"
#include "pathpuzzle/LevelPack.h"
#include "pathpuzzle/PathSolver.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Tolvane;

constexpr int kExitFault = 1;
constexpr int kExitUsage = 2;

std::optional<Engine::Int2> ParseSize(const std::string& text) {
    int w = 0;
    int h = 0;
    int used = 0;
    if (std::sscanf(text.c_str(), "%dx%d%n", &w, &h, &used) != 2 || used != static_cast<int>(text.size()))
        return std::nullopt;
    return Engine::Int2{w, h};
}

const CLI::Validator kSizeText(
    [](std::string& text) { return ParseSize(text) ? std::string() : "expected WIDTHxHEIGHT, e.g. 8x10"; },
    "WxH");

std::string Describe(const PathSolveResult& result) {
    switch (result.status) {
    case PathSolveStatus::Solved:
        return "solved";
    case PathSolveStatus::Unsolvable:
        return "unsolvable: no path from the start covers every cell";
    case PathSolveStatus::GaveUp:
        break;
    }
    return "unknown: the solver gave up after " + std::to_string(result.nodes) + " nodes";
}

int Generate(const LevelGeneratorOptions& options, const std::string& out) {
    if (const auto problem = CheckGeneratorOptions(options); !problem.empty()) {
        std::cerr << "generate: " << problem << "\n";
        return kExitUsage;
    }
    const auto levels = GenerateLevels(options);
    std::string error;
    if (!SaveLevelPack(out, levels, error)) {
        std::cerr << error << "\n";
        return kExitFault;
    }
    std::cout << "wrote " << levels.size() << " levels (seed " << options.seed << ") to " << out << "\n";
    return 0;
}

int Verify(const std::string& file) {
    const auto load = LoadLevelPack(file);
    int faults = static_cast<int>(load.errors.size());
    for (const auto& error : load.errors)
        std::cerr << error << "\n";
    for (std::size_t i = 0; i < load.levels.size(); ++i) {
        const auto& level = load.levels[i];
        const auto result = SolvePath(level);
        if (result.status == PathSolveStatus::Solved && PathCoversLevel(level, result.path))
            continue;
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
    std::vector<int> step(level.map.size(), 0);
    for (std::size_t i = 0; i < result.path.size(); ++i) {
        const auto p = result.path[i];
        line += (i == 0 ? "" : " ") + std::to_string(p.x) + "," + std::to_string(p.y);
        step[static_cast<std::size_t>(p.x + p.y * level.width)] = static_cast<int>(i + 1);
    }
    std::cout << line << "\n";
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

} // namespace

int main(int argc, char** argv) {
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

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : kExitUsage;
    }

    if (generate->parsed()) {
        options.minSize = *ParseSize(minSize);
        options.maxSize = *ParseSize(maxSize);
        return Generate(options, out);
    }
    if (verify->parsed())
        return Verify(verifyFile);
    if (solve->parsed())
        return Solve(solveFile, level);
    // Checked here rather than by the parser, so that a misspelt command is named as such.
    std::cerr << "A subcommand is required: generate, verify or solve\n" << app.help();
    return kExitUsage;
}
