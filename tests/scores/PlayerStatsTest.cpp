/*
 * Checks the static reads and writes of PlayerStats over Prefs, together with the change event of
 * the instance in the scene. A write stores its value first and then announces the key if the
 * value differs from the old one, with an absent key counting as the type's default. Tests prepare
 * state with raw Prefs writes, which announce nothing, so the recorded keys come from PlayerStats
 * alone. The last tests cover broken or extreme stored numbers, and one separate test covers the
 * notification flags.
 */
#include "scores/PlayerStats.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Prefs.h"
#include "scores/NotificationManager.h"

#include <gtest/gtest.h>
#include <limits>

using namespace Engine;
using namespace Tolvane;
using Lines = std::vector<std::string>;

namespace {
struct StatsFixture : ::testing::Test {
    Runtime rt;
    PlayerStats* stats = nullptr;
    Lines announced;
    void SetUp() override {
        Prefs::DeleteAll();
        stats = rt.CreateObject("stats")->AddComponent<PlayerStats>();
        // Keys are recorded in the order they are announced, so tests can check the sequence and
        // spot duplicates.
        stats->playerStatsUpdateEvent.AddListener(
            [this](const std::string& key) { announced.push_back(key); });
    }
};
} // namespace

TEST_F(StatsFixture, DefaultsOnAnEmptyStore) {
    EXPECT_EQ(PlayerStats::UserLevel(), 0);
    EXPECT_EQ(PlayerStats::UserExp(), 0);
    EXPECT_EQ(PlayerStats::UserExpPerLevel(), 2000);
    EXPECT_EQ(PlayerStats::MaxLevel(), 1000);
    EXPECT_TRUE(PlayerStats::BannerAdsEnabled());
    EXPECT_FLOAT_EQ(PlayerStats::UserExpNormalized(), 0.0f);
}

TEST_F(StatsFixture, ExperienceRollsOverIntoLevelsAnnouncingLevelFirst) {
    Prefs::SetInt("user.exp_per_level", 100);
    Prefs::SetInt("user.exp", 30);
    // The argument replaces the stored 30 instead of adding to it: 250 at 100 per level gives two
    // levels with 50 left, where adding would leave 80.
    PlayerStats::SetUserExp(250);
    EXPECT_EQ(PlayerStats::UserLevel(), 2);
    EXPECT_EQ(PlayerStats::UserExp(), 50);
    // Since the level comes first, a listener that reacts to "user.exp" can already read the new
    // level.
    EXPECT_EQ(announced, (Lines{"user.level", "user.exp"}));
}

TEST_F(StatsFixture, ExactlyOneLevelOfExperienceGainsNoLevel) {
    // The roll-over needs more than a full level: 2000 of 2000 stays at level 0 with a full bar,
    // and 2001 gives level 1 with 1 left over.
    PlayerStats::SetUserExp(2000);
    EXPECT_EQ(PlayerStats::UserLevel(), 0);
    EXPECT_FLOAT_EQ(PlayerStats::UserExpNormalized(), 1.0f);
    PlayerStats::SetUserExp(2001);
    EXPECT_EQ(PlayerStats::UserLevel(), 1);
    EXPECT_EQ(PlayerStats::UserExp(), 1);
}

TEST_F(StatsFixture, WritesAnnounceOnlyChanges) {
    // An absent integer already reads as 0, so this creates the key without counting as a change.
    PlayerStats::SetInt("score", 0);
    EXPECT_TRUE(Prefs::HasKey("score"));
    EXPECT_TRUE(announced.empty());
    PlayerStats::SetInt("score", 5);
    PlayerStats::SetInt("score", 5);
    EXPECT_EQ(announced, (Lines{"score"}));

    announced.clear();
    // The same holds for an absent string and "". Of the three writes only the first "Ada" is
    // announced.
    PlayerStats::SetString("name", "");
    PlayerStats::SetString("name", "Ada");
    PlayerStats::SetString("name", "Ada");
    PlayerStats::AddInt("score", 3);
    EXPECT_EQ(announced, (Lines{"name", "score"}));
    EXPECT_EQ(PlayerStats::GetInt("score", 0), 8);
}

TEST_F(StatsFixture, ListenersSeeTheNewValue) {
    int seen = -1;
    // The listener reads the value back through PlayerStats, which gives 42 only if it was stored
    // before the event was raised.
    stats->playerStatsUpdateEvent.AddListener(
        [&](const std::string&) { seen = PlayerStats::GetInt("score", 0); });
    PlayerStats::SetInt("score", 42);
    EXPECT_EQ(seen, 42);
}

TEST_F(StatsFixture, BoolsReadTrueOnlyForAStoredOne) {
    // The default of true applies only to an absent key; a stored 2 is present but is not 1, so it
    // reads false.
    Prefs::SetInt("flag", 2);
    EXPECT_FALSE(PlayerStats::GetBool("flag", true));
    EXPECT_TRUE(PlayerStats::GetBool("absent", true));
    PlayerStats::SetBool("flag", true);
    EXPECT_EQ(Prefs::GetInt("flag", 0), 1);
    EXPECT_EQ(announced, (Lines{"flag"}));
    announced.clear();
    PlayerStats::SetBool("other", false); // the default into an absent key: stored, not announced
    EXPECT_TRUE(Prefs::HasKey("other"));
    EXPECT_TRUE(announced.empty());
    Prefs::SetInt("ads.enabled", 2);
    EXPECT_FALSE(PlayerStats::BannerAdsEnabled());
    PlayerStats::SetBannerAdsEnabled(true);
    EXPECT_TRUE(announced.empty());
}

TEST_F(StatsFixture, FloatsWithinOnePartInAMillionAreTheSame) {
    PlayerStats::SetFloat("f", 1.0f);
    // The first write took the key from absent to 1.0 and was announced, so the list is emptied
    // before the comparison begins.
    announced.clear();
    // The relative difference is about 5e-7, below one in a million, so the new value is stored
    // but not announced. The later step to 1.001 is about a thousandth and is.
    PlayerStats::SetFloat("f", 1.0000005f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("f", 0.0f), 1.0000005f);
    EXPECT_TRUE(announced.empty());
    PlayerStats::SetFloat("f", 1.001f);
    EXPECT_EQ(announced, (Lines{"f"}));
    EXPECT_TRUE(PlayerStats::Approximately(0.0f, 0.0f));
    // The tolerance scales with the values, so next to zero there is practically none and even
    // 1e-30 counts as different.
    EXPECT_FALSE(PlayerStats::Approximately(0.0f, 1e-30f));
}

TEST_F(StatsFixture, ArrayReadsKeepOrderAndLength) {
    Prefs::SetInt("a", 1);
    EXPECT_TRUE(PlayerStats::GetInt(std::vector<std::string>{}, 0).empty());
    // The absent "b" takes the default 9 in its own position, so results can be matched to keys by
    // index.
    EXPECT_EQ(PlayerStats::GetInt(std::vector<std::string>{"a", "b"}, 9), (std::vector<int>{1, 9}));
    EXPECT_EQ(PlayerStats::GetBool(std::vector<std::string>{"a", "b"}, false),
              (std::vector<bool>{true, false}));
}

TEST_F(StatsFixture, DeleteAllErasesEverythingSilently) {
    PlayerStats::SetInt("score", 3);
    // This key was written past PlayerStats; the erase takes it too, because it clears the whole
    // store and not just the player's values.
    Prefs::SetString("other.part", "x");
    announced.clear();
    stats->DeleteAll();
    EXPECT_EQ(PlayerStats::GetInt("score", 0), 0);
    EXPECT_FALSE(Prefs::HasKey("other.part"));
    EXPECT_TRUE(announced.empty());
}

TEST_F(StatsFixture, WithoutAnInstanceValuesAreStoredAndNothingIsAnnounced) {
    // The setters are static and work on the store directly; the instance is needed only for the
    // event.
    rt.Destroy(stats->GetSceneObject());
    PlayerStats::SetInt("score", 7);
    EXPECT_EQ(PlayerStats::GetInt("score", 0), 7);
    EXPECT_TRUE(announced.empty());
}

TEST(NotificationManager, FlagsSetResetAndClear) {
    Runtime rt;
    auto* n = rt.CreateObject("n")->AddComponent<NotificationManager>();
    EXPECT_FALSE(n->IsSet("new map"));
    // Resetting an unknown flag must not create a record of it.
    n->Reset("new map");
    EXPECT_FALSE(n->IsRecorded("new map"));
    n->SetNotification("new map");
    EXPECT_FALSE(n->IsSet("New map"));
    // Reading clears the flag, so the second call returns false, but the record stays: IsRecorded
    // tells "was set once" apart from "was not set".
    EXPECT_TRUE(n->IsSetAndClear("new map"));
    EXPECT_FALSE(n->IsSetAndClear("new map"));
    EXPECT_TRUE(n->IsRecorded("new map"));
}

TEST_F(StatsFixture, AddingToAStoredValueNearTheLimitsSaturates) {
    struct Case {
        int stored;
        int added;
        int expected;
        bool warned;
    };
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // The first two sums pass the limits and are held there with a warning. The largest plus the
    // smallest integer is exactly -1, which fits, so the size of the operands alone must not
    // trigger saturation.
    for (const Case& c : {Case{kMax - 1, 5, kMax, true}, Case{kMin + 1, -5, kMin, true},
                          Case{kMax, kMin, -1, false}, Case{10, 5, 15, false}}) {
        // A fresh capture for each case keeps one case's warning out of the next comparison.
        LogCapture capture(true);
        Prefs::SetInt("current.coins", c.stored);
        PlayerStats::AddInt("current.coins", c.added);
        EXPECT_EQ(Prefs::GetInt("current.coins"), c.expected) << c.stored << " + " << c.added;
        EXPECT_EQ(capture.Texts(LogLevel::Warning),
                  c.warned
                      ? Lines{"PlayerStats: \"current.coins\" saturated at " + std::to_string(c.expected)}
                      : Lines{});
    }
}

TEST_F(StatsFixture, AStoredExperiencePerLevelOfZeroGivesAnEmptyBar) {
    // Zero would mean dividing by zero and -3 would give a negative fill, so both read as 0 with a
    // warning.
    for (int perLevel : {0, -3}) {
        LogCapture capture(true);
        Prefs::SetInt("user.exp_per_level", perLevel);
        Prefs::SetInt("user.exp", 50);
        EXPECT_EQ(PlayerStats::UserExpNormalized(), 0.0f);
        EXPECT_EQ(capture.Texts(LogLevel::Warning),
                  Lines{"PlayerStats: \"user.exp_per_level\" is " + std::to_string(perLevel) +
                        ", not positive; the level bar reads empty"});
        PlayerStats::SetUserExp(70); // no roll-over, no division
        EXPECT_EQ(PlayerStats::UserExp(), 70);
    }
}
