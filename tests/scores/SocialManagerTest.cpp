/*
 * Checks how high scores are kept and how reports reach the leaderboard service. A report goes to
 * the service whatever its value, while the local best is stored in Prefs under the board id plus
 * ".highscore" and changes only when beaten. The fixture wipes Prefs before each test and steps
 * the runtime by hand, since a report's callback is delivered by a later frame. The static sorting
 * and profile helpers need no scene and are tested without the fixture.
 */
#include "scores/SocialManager.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Prefs.h"
#include "platform/SandboxLeaderboardService.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Tolvane;

namespace {
struct SocialFixture : ::testing::Test {
    Runtime rt;
    Platform::SandboxLeaderboardService service{rt};
    SocialManager* social = nullptr;
    void SetUp() override {
        Prefs::DeleteAll();
        social = rt.CreateObject("social")->AddComponent<SocialManager>();
    }
};
} // namespace

TEST_F(SocialFixture, EmptyStoreReadsZeroAndTheLocalRecord) {
    EXPECT_EQ(social->GetHighScore("x"), 0);
    ScoreRecord r = social->GetLocalUserScore("x");
    EXPECT_EQ(r.leaderboardId, "x");
    EXPECT_EQ(r.value, 0);
    EXPECT_EQ(r.rank, -1);
    EXPECT_EQ(r.userId, "High Score");
}

TEST_F(SocialFixture, ReportsRaiseTheHighScoreOnlyWhenBeatenAndAlwaysReachTheService) {
    social->ReportScore(120, "board", nullptr);
    social->ReportScore(80, "board", nullptr);
    EXPECT_EQ(social->GetHighScore("board"), 120);
    ASSERT_EQ(service.Reports().size(), 2u);
    // 80 does not beat 120 and leaves the stored best alone, yet it is still passed on as the
    // second report.
    EXPECT_EQ(service.Reports()[1].value, 80);
    Prefs::SetInt("board.highscore", 120);
    social->ReportScore(120, "board", nullptr);
    EXPECT_EQ(Prefs::GetInt("board.highscore", 0), 120);
}

TEST_F(SocialFixture, HighScoreKeepsTheLowThirtyTwoBits) {
    // 5,000,000,000 - 4,294,967,296 = 705,032,704: the value is cut to 32 bits, not clamped.
    social->SetHighScore("big", 5'000'000'000LL);
    EXPECT_EQ(Prefs::GetInt("big.highscore", 0), 705'032'704);
    EXPECT_EQ(social->GetHighScore("big"), 705'032'704);
    social->SetHighScore("neg", 3'000'000'000LL); // low bits above 2^31 read back negative
    // 3,000,000,000 - 4,294,967,296 = -1,294,967,296.
    EXPECT_EQ(social->GetHighScore("neg"), -1'294'967'296LL);
    social->ClearHighScore("big");
    EXPECT_EQ(social->GetHighScore("big"), 0);
}

TEST_F(SocialFixture, ReportCallbackAnswersTrueInALaterFrame) {
    int calls = 0;
    bool result = false;
    social->ReportScore(10, "board", [&](bool ok) {
        ++calls;
        result = ok;
    });
    // Nothing may be called inside ReportScore itself; the first step delivers the answer and the
    // second shows it is not delivered again.
    EXPECT_EQ(calls, 0);
    rt.Step(0.02f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(result);
    rt.Step(0.02f);
    EXPECT_EQ(calls, 1);
}

TEST_F(SocialFixture, AuthenticateAnswersFalseAtOnce) {
    int calls = 0;
    social->Authenticate([&](bool ok) {
        ++calls;
        EXPECT_FALSE(ok);
    });
    // No frame has run, so the callback was called from within Authenticate. A null callback is
    // accepted too.
    EXPECT_EQ(calls, 1);
    social->Authenticate(nullptr);
    EXPECT_FALSE(social->Authenticated());
}

TEST(SocialManager, SortScoresPutsTheHighestFirstAndProfilesMatchExactly) {
    ScoreRecord a, b;
    a.value = 5;
    b.value = 9;
    // The result is a comparator's sign: 1 places a (5) after b (9), which gives descending order.
    EXPECT_EQ(SocialManager::SortScores(a, b), 1);
    EXPECT_EQ(SocialManager::SortScores(b, a), -1);
    EXPECT_EQ(SocialManager::SortScores(a, a), 0);

    ScoreRecord s;
    s.userId = "u1";
    EXPECT_FALSE(SocialManager::GetProfile(s, {}).has_value());
    // "U1" is passed over because case counts, and of the two "u1" entries the earlier one wins.
    auto p = SocialManager::GetProfile(s, {{"U1", "wrong case"}, {"u1", "first"}, {"u1", "second"}});
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->userName, "first");
}
