/*
 * Checks the device-local score store from both sides: some tests write raw Prefs keys and read
 * them through the store, others call the store and read the keys back, which pins down the stored
 * layout. Users are a count plus numbered ids, with the current user's id kept separately, and
 * each board has its own count and numbered id and score entries. Reports go to the current user,
 * so a user has to be created or selected before a score can be recorded. The fixture empties
 * Prefs first, because everything the store remembers lives there.
 */
#include "scores/LocalSocialPlatform.h"

#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Engine;
using namespace Tolvane;
using Tolvane::SocialPlatforms::LocalSocialPlatform;

namespace {
struct LocalStoreFixture : ::testing::Test {
    LocalSocialPlatform store;
    void SetUp() override { Prefs::DeleteAll(); }

    // Writes one raw entry but not the board's count, which the test has to set itself before the
    // entry can load. Without a score the score key stays absent, which is different from storing
    // 0.
    void Entry(const std::string& board, int i, const std::string& id, std::optional<int> score) {
        Prefs::SetString(LocalSocialPlatform::EntryIdKey(board, i), id);
        if (score)
            Prefs::SetInt(LocalSocialPlatform::EntryScoreKey(board, i), *score);
    }
    // "user:value:rank" of every loaded entry, in order.
    std::vector<std::string> Ranked(const std::string& board) const {
        std::vector<std::string> out;
        for (const ScoreRecord& r : store.RankedScores(board))
            out.push_back(r.userId + ":" + std::to_string(r.value) + ":" + std::to_string(r.rank));
        return out;
    }
};
using Strings = std::vector<std::string>;
} // namespace

TEST_F(LocalStoreFixture, UsersAreAddedInOrderOnceEachAndTheNewestIsCurrent) {
    EXPECT_TRUE(store.Users().empty());
    EXPECT_EQ(store.CurrentUser(), "none");

    store.CreateUser("anna");
    EXPECT_EQ(Prefs::GetInt("users.count"), 1);
    EXPECT_EQ(Prefs::GetString("user0.id"), "anna");
    EXPECT_EQ(Prefs::GetString("current.userid"), "anna");

    store.CreateUser("ben");
    EXPECT_EQ(Prefs::GetInt("users.count"), 2);
    EXPECT_EQ(store.Users(), (Strings{"anna", "ben"}));
    EXPECT_EQ(store.CurrentUser(), "ben");

    // "anna" is already listed, so she is neither added again nor made current; switching back to
    // a known user takes SetCurrentUser.
    store.CreateUser("anna");
    EXPECT_EQ(Prefs::GetInt("users.count"), 2);
    EXPECT_EQ(store.CurrentUser(), "ben") << "an existing name changes nothing";
}

TEST_F(LocalStoreFixture, AMissingUserReadsNoneAndIsWrittenBackAsNone) {
    // The count says three but user1.id is left out, so the list has a hole that must keep its
    // place.
    Prefs::SetInt("users.count", 3);
    Prefs::SetString("user0.id", "anna");
    Prefs::SetString("user2.id", "ben");
    EXPECT_EQ(store.Users(), (Strings{"anna", "none", "ben"}));
    // Adding a user writes the whole list back, so the hole at index 1 becomes a stored "none" and
    // "cleo" goes to index 3.
    store.CreateUser("cleo");
    EXPECT_EQ(Prefs::GetString("user1.id", "absent"), "none");
    EXPECT_EQ(Prefs::GetString("user3.id"), "cleo");
    EXPECT_EQ(Prefs::GetInt("users.count"), 4);
    Prefs::SetInt("users.count", -2);
    EXPECT_TRUE(store.Users().empty());
}

TEST_F(LocalStoreFixture, EntriesLoadBestFirstWithConsecutiveRanks) {
    Entry("classic", 0, "anna", 5);
    Entry("classic", 1, "ben", 12);
    Entry("classic", 2, "cleo", 7);
    // A missing score reads as 0, so "dan" is still listed and ranked, here behind the 5.
    Entry("classic", 3, "dan", std::nullopt);
    Prefs::SetInt("classic.users.count", 4);
    EXPECT_EQ(Ranked("classic"), (Strings{"ben:12:1", "cleo:7:2", "anna:5:3", "dan:0:4"}));
    const std::vector<ScoreRecord> scores = store.RankedScores("classic");
    EXPECT_EQ(scores[0].leaderboardId, "classic");
    EXPECT_EQ(scores[0].formattedValue, "12");

    // The count alone decides how many entries are read: the other three are still stored, but
    // only anna's entry 0 loads, now with -40.
    Prefs::SetInt("classic.users.count", 1);
    Prefs::SetInt("classic.user0.score", -40);
    EXPECT_EQ(store.RankedScores("classic")[0].formattedValue, "-40");
    EXPECT_TRUE(store.RankedScores("other").empty());
}

TEST_F(LocalStoreFixture, AReportWritesTheCurrentUsersEntryAndKeepsItsBest) {
    std::vector<bool> answers;
    auto answer = [&answers](bool ok) { answers.push_back(ok); };
    store.ReportScore(30, "classic", answer);
    EXPECT_EQ(Prefs::GetInt("classic.users.count"), 0) << "nobody to record it for";

    store.CreateUser("anna");
    store.ReportScore(30, "classic", answer);
    // 20 is below the stored 30, so the entry keeps 30, yet the report still answers true. Later
    // the 50 replaces the 30 in the same entry, which is why the count stays at 2.
    store.ReportScore(20, "classic", answer);
    store.CreateUser("ben");
    store.ReportScore(45, "classic", answer);
    store.SetCurrentUser("anna");
    store.ReportScore(50, "classic", answer);
    EXPECT_EQ(answers, (std::vector<bool>{false, true, true, true, true}));
    EXPECT_EQ(Prefs::GetInt("classic.users.count"), 2);
    EXPECT_EQ(Ranked("classic"), (Strings{"anna:50:1", "ben:45:2"}));

    // The value does not fit the 32-bit integer that Prefs stores, so it is clamped to the largest
    // one instead of wrapping. The null callback is accepted too.
    store.ReportScore(5'000'000'000LL, "huge", nullptr);
    EXPECT_EQ(store.RankedScores("huge")[0].value, 2'147'483'647) << "kept at the store's limit";
}

TEST_F(LocalStoreFixture, TheRestOfTheSocialInterfaceIsEmpty) {
    // One flag serves all three calls, so a callback from any of them fails the test.
    bool called = false;
    store.Authenticate(nullptr, [&called](bool) { called = true; });
    store.LoadScores("classic", [&called](const std::vector<ScoreRecord>&) { called = true; });
    store.LoadUsers({"anna"}, [&called](const std::vector<ProfileRecord>&) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_EQ(store.localUser(), nullptr);
    EXPECT_EQ(store.CreateLeaderboard(), nullptr);
    Platform::SocialLeaderboard board;
    board.loading = true;
    EXPECT_TRUE(store.GetLoading(board));
}
