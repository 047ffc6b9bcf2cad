// Writing a whole file: replaced in one piece, never half-written, failures named.

#include "engine/app/Application.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// A missing file reads as an empty string, so an empty result does not prove that the file exists.
std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Directory order is unspecified, hence the sort. Every entry is listed, so a temporary file left
// behind makes a comparison fail.
std::vector<std::string> Listing(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class WriteAllBytes : public ::testing::Test {
protected:
    fs::path m_dir;

    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "tolvane-app-write-XXXXXX").string();
        // mkdtemp writes the final name over the X characters, so it needs a writable buffer and
        // `name` holds the real path afterwards.
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        m_dir = name;
        // mkdtemp lets only the owner in. The test that gives up root still has to reach its files
        // as another user, so read and execute are opened to all.
        fs::permissions(m_dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
    }
    void TearDown() override {
        std::error_code ignored;
        // A directory without write permission would keep its entries from being deleted, so the
        // owner's rights are added back first. Errors are ignored, because a throw here would hide
        // the result of the test.
        for (const auto& entry : fs::recursive_directory_iterator(m_dir, ignored))
            if (entry.is_directory(ignored))
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(m_dir, ignored);
    }
};

TEST_F(WriteAllBytes, WritesEveryByte) {
    // Zero and line-ending bytes would show any treatment as text, and the loop brings the size to
    // 100011 bytes. The cast keeps the low eight bits: i = 37 gives 259, stored as 3.
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0xFF};
    for (int i = 0; i < 100000; ++i)
        png.push_back(static_cast<std::uint8_t>(i * 7));
    LogCapture log;
    ASSERT_TRUE(Application::WriteAllBytes(m_dir / "bg-0.png", png));
    const std::string back = ReadFile(m_dir / "bg-0.png");
    EXPECT_EQ(std::vector<std::uint8_t>(back.begin(), back.end()), png);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(WriteAllBytes, ReplacesTheFileAndLeavesNothingElseBehind) {
    ASSERT_TRUE(Application::WriteAllBytes(m_dir / "bg-0.png", Bytes("the first, longer content")));
    // Shorter than the first content on purpose: writing over the old file without cutting it
    // would leave the old tail behind.
    ASSERT_TRUE(Application::WriteAllBytes(m_dir / "bg-0.png", Bytes("second")));
    EXPECT_EQ(ReadFile(m_dir / "bg-0.png"), "second");
    ASSERT_TRUE(Application::WriteAllBytes(m_dir / "bg-0.png", {}));
    // The size is asked for instead of reading the text, since file_size throws if the file is
    // missing. Empty content must still give a file.
    EXPECT_EQ(fs::file_size(m_dir / "bg-0.png"), 0u);
    EXPECT_EQ(Listing(m_dir), std::vector<std::string>{"bg-0.png"});
}

TEST_F(WriteAllBytes, TakesANameWithSpaces) {
    fs::create_directory(m_dir / "Source Assets");
    ASSERT_TRUE(Application::WriteAllBytes(m_dir / "Source Assets" / "bg-1.png", Bytes("x")));
    EXPECT_EQ(ReadFile(m_dir / "Source Assets" / "bg-1.png"), "x");
}

struct FailureCase {
    const char* name;
    const char* path; // below the test directory
    const char* reason;
};

// Lets googletest print the path of a case instead of its raw bytes.
std::ostream& operator<<(std::ostream& os, const FailureCase& c) {
    return os << c.path;
}

class WriteAllBytesFailure : public WriteAllBytes, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(WriteAllBytesFailure, ReportsThePathAndTheReason) {
    // All cases share this tree. The directory is not empty, so the case that targets it has
    // something to lose.
    fs::create_directory(m_dir / "dir");
    { std::ofstream(m_dir / "dir" / "keep.bin") << "kept"; }
    { std::ofstream(m_dir / "plain-file") << "plain"; }
    const fs::path path = m_dir / GetParam().path;
    LogCapture log;
    EXPECT_FALSE(Application::WriteAllBytes(path, Bytes("new")));
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"Application.WriteAllBytes: could not write '" + path.string() +
                                       "': " + GetParam().reason});
    // Nothing that was there is lost, and no temporary file is left.
    EXPECT_EQ(Listing(m_dir), (std::vector<std::string>{"dir", "plain-file"}));
    EXPECT_EQ(Listing(m_dir / "dir"), std::vector<std::string>{"keep.bin"});
    EXPECT_EQ(ReadFile(m_dir / "dir" / "keep.bin"), "kept");
    EXPECT_EQ(ReadFile(m_dir / "plain-file"), "plain");
}

// A missing parent directory is reported, not created. The names are kept apart from the paths
// because googletest allows no slashes or dashes in test names.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteAllBytesFailure,
    ::testing::Values(FailureCase{"MissingDirectory", "missing/bg-0.png", "No such file or directory"},
                      FailureCase{"ParentIsAFile", "plain-file/bg-0.png", "Not a directory"},
                      FailureCase{"TargetIsADirectory", "dir", "Is a directory"}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty path has a message of its own, not the text of a system error.
TEST(WriteAllBytesPath, AnEmptyPathIsReported) {
    LogCapture log;
    EXPECT_FALSE(Application::WriteAllBytes("", Bytes("x")));
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"Application.WriteAllBytes: could not write '': no path given"});
}

// Permissions do not stop root, so the check runs in a child that gives up root first.
using WriteAllBytesDeathTest = WriteAllBytes;

TEST_F(WriteAllBytesDeathTest, AnUnwritableDirectoryIsReportedAndItsFileKept) {
    const fs::path locked = m_dir / "locked";
    fs::create_directory(locked);
    { std::ofstream(locked / "save.bin") << "old"; }
    // Only the directory loses its write bit. The write has to fail because no new entry can be
    // made there, even for an owner who could still open save.bin itself.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // The exit code tells the outcomes apart: 3 if root could not be given up, 1 if the write
    // succeeded, 2 if the old file changed or something was left beside it, and 0 as expected. The
    // group is changed before the user, since the right to do so goes with root.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                std::_Exit(3);
            const bool written = Application::WriteAllBytes(locked / "save.bin", Bytes("new"));
            const bool kept = ReadFile(locked / "save.bin") == "old" &&
                              Listing(locked) == std::vector<std::string>{"save.bin"};
            std::_Exit(written ? 1 : kept ? 0 : 2);
        },
        ::testing::ExitedWithCode(0),
        "\\[error\\] Application\\.WriteAllBytes: could not write '.*/locked/save\\.bin': Permission denied");
}

} // namespace
