// Replays every committed fuzzing input (seed corpus and the crash cases found so far) through its
// loader in the normal build, so what the fuzzers once found stays fixed without clang.

#include "tests/fuzz/FuzzLoaders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Inputs(const char* loader) {
    std::vector<fs::path> files;
    for (const char* kind : {"corpus", "crashes"}) {
        const fs::path dir = fs::path(TOLVANE_FUZZ_DIR) / kind / loader;
        if (!fs::is_directory(dir))
            continue;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.is_regular_file())
                files.push_back(entry.path());
    }
    return files;
}

class CorpusReplayTest : public ::testing::TestWithParam<const char*> {};

TEST_P(CorpusReplayTest, EveryInputLoadsWithoutBreakingTheLoader) {
    const auto* loader = Tolvane::Fuzz::FindLoader(GetParam());
    ASSERT_NE(loader, nullptr);
    const auto files = Inputs(GetParam());
    EXPECT_FALSE(files.empty()) << "no seed files for " << GetParam();
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        EXPECT_NO_THROW(loader->load(text.str()));
    }
}

std::vector<const char*> LoaderNames() {
    std::vector<const char*> names;
    for (const auto* l = Tolvane::Fuzz::kLoaders; l->name; ++l)
        names.push_back(l->name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Loaders, CorpusReplayTest, ::testing::ValuesIn(LoaderNames()),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
