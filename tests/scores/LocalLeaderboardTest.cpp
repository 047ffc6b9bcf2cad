// The local leaderboard: the sandbox service with the device-local store, as SocialManager sees it.

#include "engine/core/Runtime.h"
#include "engine/prefs/Prefs.h"
#include "platform/SandboxLeaderboardService.h"
#include "scores/LocalSocialPlatform.h"
#include "scores/SocialManager.h"
#include "tests/support/EnvScope.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Tolvane;
using TestSupport::EnvScope;

namespace {
// The runtime is declared before the service that holds on to it, so it is built first and
// destroyed last. Prefs are emptied for each test because the store keeps its users and scores
// there, and entries from one test would otherwise be ranked in the next. Connecting the store is
// left to the tests, since one of them needs a service that has none.
struct LocalBoardFixture : ::testing::Test {
    Runtime rt;
    Platform::SandboxLeaderboardService service{rt};
    SocialPlatforms::LocalSocialPlatform store;
    SocialManager* social = nullptr;
    void SetUp() override {
        Prefs::DeleteAll();
        social = rt.CreateObject("social")->AddComponent<SocialManager>();
    }
    void Frame() { rt.Step(1.0f / 60.0f); }
};
} // namespace

TEST_F(LocalBoardFixture, SignInSucceedsForTheLocalUserMadeOnFirstUse) {
    service.ConnectStore(&store, "Player");
    EXPECT_EQ(store.CurrentUser(), "Player");
    // A current user already exists, so the second name is ignored and does not join the list.
    service.ConnectStore(&store, "Someone else");
    EXPECT_EQ(store.Users(), std::vector<std::string>{"Player"}) << "made once";
    std::vector<bool> answers;
    social->Authenticate([&answers](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(answers.empty()) << "the service answers in a later frame";
    Frame();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(social->Authenticated());
    EXPECT_EQ(service.LocalUserId(), "Player");
}

TEST_F(LocalBoardFixture, ReportsAreRecordedAndLoadRankedWithTheirProfiles) {
    service.ConnectStore(&store, "anna");
    std::vector<bool> reported;
    social->ReportScore(40, "board", [&reported](bool ok) { reported.push_back(ok); });
    // Changing the name makes "ben" the current user, so the 90 goes into an entry of his own
    // instead of raising anna's 40.
    service.SetPlayerName("ben");
    social->ReportScore(90, "board", nullptr);
    // The two reports already hold entries 0 and 1, so the hand-made one takes index 2, and the
    // count must rise to 3 or it would not be loaded. It has no score, which reads as 0 and ranks
    // last.
    Prefs::SetString(SocialPlatforms::LocalSocialPlatform::EntryIdKey("board", 2), "ghost");
    Prefs::SetInt(SocialPlatforms::LocalSocialPlatform::EntryCountKey("board"), 3);
    Frame();
    EXPECT_EQ(reported, std::vector<bool>{true});

    std::vector<ScoreRecord> scores;
    std::vector<ProfileRecord> profiles;
    // The users are requested from inside the scores callback because they are looked up from the
    // loaded records. Each answer takes a frame, so two frames are needed before both lists are
    // filled.
    social->LoadScores("board", [&](const std::vector<ScoreRecord>& s) {
        scores = s;
        social->LoadUsers(s, [&profiles](const std::vector<ProfileRecord>& p) { profiles = p; });
    });
    Frame();
    Frame();
    ASSERT_EQ(scores.size(), 3u);
    EXPECT_EQ(scores[0].userId, "ben");
    EXPECT_EQ(scores[1].userId, "anna");
    EXPECT_EQ(scores[2].rank, 3);
    ASSERT_EQ(profiles.size(), 2u) << "an entry of no listed user has no profile";
    EXPECT_EQ(SocialManager::GetProfile(scores[1], profiles)->userName, "anna");
    EXPECT_FALSE(SocialManager::GetProfile(scores[2], profiles));
}

TEST_F(LocalBoardFixture, ThePlayerNameSwitchesToAListedUserOrMakesOne) {
    service.ConnectStore(&store, "anna");
    service.SetPlayerName("ben");
    // The blanks are stripped before the lookup, so this finds the listed "anna" and makes no
    // third user.
    service.SetPlayerName("  anna ");
    EXPECT_EQ(store.CurrentUser(), "anna");
    // A name of blanks cleans to nothing, and "none" is what the store reads for a missing user,
    // so neither can become a player.
    service.SetPlayerName("\t\n");
    service.SetPlayerName("none");
    EXPECT_EQ(store.CurrentUser(), "anna") << "nothing usable: unchanged";
    EXPECT_EQ(store.Users(), (std::vector<std::string>{"anna", "ben"}));
}

TEST(PlayerNames, AreCleanedForTheBoard) {
    // Control characters and outer blanks go, 26 letters are cut to 20, whole two-byte characters
    // stay, and a lead byte without its second byte is dropped.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"anna", "anna"},
        {" a\x01 b ", "a b"},
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrst"},
        {"\xc3\xa9l\xc3\xa9onore", "\xc3\xa9l\xc3\xa9onore"},
        {"cut\xc3", "cut"},
        {"", ""},
    };
    for (const auto& [raw, clean] : cases)
        EXPECT_EQ(Platform::CleanPlayerName(raw), clean) << raw;
}

TEST(PlayerNames, ComeFromTheSystemOrArePlayer) {
    {
        EnvScope user("USER", "sam");
        EXPECT_EQ(Platform::SystemUserName(), "sam");
    }
    // Both variables are overridden, so that a LOGNAME set on the machine running the test cannot
    // affect the fallback.
    EnvScope user("USER", nullptr);
    EnvScope logname("LOGNAME", nullptr);
    EXPECT_EQ(Platform::SystemUserName(), "Player");
}

TEST_F(LocalBoardFixture, WithoutAStoreSignInFailsAtOnceAndLoadsNeverAnswer) {
    // This starts as true so that a false at the end proves the callback ran; `loaded` starts as
    // false because its callback must not run.
    bool signedIn = true;
    bool loaded = false;
    social->Authenticate([&signedIn](bool ok) { signedIn = ok; });
    social->LoadScores("board", [&loaded](const std::vector<ScoreRecord>&) { loaded = true; });
    Frame();
    Frame();
    EXPECT_FALSE(signedIn);
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(social->Authenticated());
}
