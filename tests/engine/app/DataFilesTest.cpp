/*
 * Checks where the game looks for its data: a given root is tried before the installed share
 * folder, and a folder counts only if it holds the probe file. The tests work in a temporary
 * folder named after the process id, so parallel runs do not collide.
 */
#include "engine/app/DataFiles.h"

#include <gtest/gtest.h>

#include <fstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class DataFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("tolvane-datafiles-" + std::to_string(::getpid()));
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(DataFilesTest, GivenRootComesFirstThenTheShareFolderBesideTheExecutable) {
    const std::vector<fs::path> roots = Engine::DataFiles::Candidates(root);
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0], root);
    EXPECT_EQ(roots[1], Engine::DataFiles::ExecutableDir().parent_path() / "share" / "tolvane");
}

TEST_F(DataFilesTest, RootIsTheFirstCandidateHoldingTheProbeFile) {
    EXPECT_NE(Engine::DataFiles::FindRoot(root, "levels.json"), root) << "an empty folder is no data root";
    // The temporary stream closes at the end of the statement, so the file exists before the next
    // lookup.
    std::ofstream(root / "levels.json") << "{}";
    EXPECT_EQ(Engine::DataFiles::FindRoot(root, "levels.json"), root);
    EXPECT_TRUE(Engine::DataFiles::FindRoot({}, "no-such-probe.json").empty());
}

} // namespace
