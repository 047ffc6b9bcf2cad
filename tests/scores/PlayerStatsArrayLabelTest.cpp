/*
 * Checks a label that puts the values of several keys into one format string, with the position of
 * a key giving its placeholder number. Values stored through Prefs before the label is built
 * appear in its first text, while later writes go through PlayerStats, whose announcement makes
 * the label refresh. Integer labels accept one or two keys only; the other types pass on the whole
 * list.
 */
#include "scores/PlayerStatsArrayLabel.h"

#include "LabelFixture.h"

#include <string>
#include <vector>

using namespace Engine;
using namespace Tolvane;
using TestSupport::LabelScene;
using Keys = std::vector<std::string>;

namespace {
class ArrayLabel : public LabelScene {
protected:
    PlayerStatsArrayLabel* Label(PlayerStatsType type, Keys keys, const std::string& format) {
        return Make<PlayerStatsArrayLabel>([&](PlayerStatsArrayLabel& l) {
            l.statsType = type;
            l.keys = keys;
            l.format = format;
        });
    }
};
} // namespace

TEST_F(ArrayLabel, ConstructionDefaultsShowTheBoolOfKey) {
    // Built outside the scene, because only its initial field values are read.
    PlayerStatsArrayLabel defaults;
    EXPECT_EQ(defaults.keys, Keys{"key"});
    EXPECT_EQ(defaults.statsType, PlayerStatsType::BOOL);
    EXPECT_EQ(defaults.format, "{0:N0}");
    Make<PlayerStatsArrayLabel>([](PlayerStatsArrayLabel&) {});
    EXPECT_EQ(Shown(), "False");
}

TEST_F(ArrayLabel, TwoIntegersRefreshWhenEitherKeyIsAnnouncedOnly) {
    Prefs::SetInt("level", 3);
    Prefs::SetInt("levels", 1200);
    Label(PlayerStatsType::INT, {"level", "levels"}, "{0} of {1:N0}");
    EXPECT_EQ(Shown(), "3 of 1,200");
    PlayerStats::SetInt("level", 4);
    EXPECT_EQ(Shown(), "4 of 1,200");
    PlayerStats::SetInt("levels", 1300);
    EXPECT_EQ(Shown(), "4 of 1,300");
    // A marker text exposes any refresh: rewriting "4 of 1,300" with the same values would
    // otherwise go unnoticed.
    text->SetText("untouched");
    PlayerStats::SetInt("other", 1);
    EXPECT_EQ(Shown(), "untouched");
}

TEST_F(ArrayLabel, IntegerLabelsTakeOneOrTwoKeysAndIgnoreOtherCounts) {
    Prefs::SetInt("a", 1234);
    Label(PlayerStatsType::INT, {"a"}, "{0:N0}");
    EXPECT_EQ(Shown(), "1,234");

    for (const Keys& keys : {Keys{}, Keys{"a", "b", "c"}}) {
        SCOPED_TRACE(keys.size());
        Make<PlayerStatsArrayLabel>([&](PlayerStatsArrayLabel& l) {
            l.statsType = PlayerStatsType::INT;
            l.keys = keys;
            l.format = "{0}";
        });
        EXPECT_EQ(Shown(), "");
        // Each AddInt changes a value and so is announced. The label built earlier on "a" may
        // refresh, but Shown() reads the text of the newest one, which must stay empty.
        for (const char* key : {"a", "b", "c"})
            PlayerStats::AddInt(key, 1);
        EXPECT_EQ(Shown(), "") << "never changes";
    }
}

TEST_F(ArrayLabel, OtherTypesPassEveryKeyInOrder) {
    Prefs::SetFloat("x", 1.25f);
    Prefs::SetFloat("y", -2.0f);
    // The absent float reads as 0 and still fills its place, {2:F0}, so the later placeholders do
    // not shift.
    Label(PlayerStatsType::FLOAT, {"x", "y", "absent"}, "{0:F2}/{1:F1}/{2:F0}");
    EXPECT_EQ(Shown(), "1.25/-2.0/0");

    Prefs::SetString("first", "Ann");
    Prefs::SetString("last", "Lee");
    // {0} is the first key listed, "last". The absent "none" gives an empty string, leaving just
    // the final dot after "Ann".
    Label(PlayerStatsType::STRING, {"last", "first", "none"}, "{0}, {1}{2}.");
    EXPECT_EQ(Shown(), "Lee, Ann.");
    PlayerStats::SetString("none", "!");
    EXPECT_EQ(Shown(), "Lee, Ann!.");

    Prefs::SetInt("on", 1);
    // Only a stored 1 counts as true, so 2 shows False just like the absent "off".
    Prefs::SetInt("two", 2);
    Label(PlayerStatsType::BOOL, {"on", "two", "off"}, "{0} {1} {2}");
    EXPECT_EQ(Shown(), "True False False");
}
