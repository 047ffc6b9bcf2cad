/*
 * Checks a label that reads one stored string each time it is enabled and does not follow later
 * changes. Its default text appears when the key is absent or holds a value of another type.
 */
#include "scores/PrefsLabel.h"

#include "LabelFixture.h"

using namespace Engine;
using namespace Tolvane;
using TestSupport::LabelScene;

namespace {
class PrefsText : public LabelScene {
protected:
    PrefsLabel* Label(const char* key) {
        return Make<PrefsLabel>([&](PrefsLabel& l) {
            l.key = key;
            l.defaultValue = "nobody";
        });
    }
};
} // namespace

TEST_F(PrefsText, ShowsTheStoredStringOnceWhenEnabled) {
    Prefs::SetString("highscore.gamemode", "Classic");
    PrefsLabel* label = Label("highscore.gamemode");
    EXPECT_EQ(Shown(), "Classic");
    // Written through PlayerStats, so the change is announced; the unchanged text shows that the
    // label does not listen.
    PlayerStats::SetString("highscore.gamemode", "Blitz");
    EXPECT_EQ(Shown(), "Classic") << "later changes are not followed";
    label->SetEnabled(false);
    label->SetEnabled(true);
    EXPECT_EQ(Shown(), "Blitz");
}

TEST_F(PrefsText, AnAbsentOrNonStringKeyShowsTheDefault) {
    Label("highscore.gamemode");
    EXPECT_EQ(Shown(), "nobody");
    Prefs::SetInt("current.score", 120);
    Label("current.score");
    EXPECT_EQ(Shown(), "nobody");
}

TEST_F(PrefsText, AnObjectWithoutATextIsLeftAlone) {
    // The scope stays open until the test returns, so the key is set before the label is
    // completed. The test passes by getting through that without a crash.
    Runtime::BuildScope scope(rt);
    auto* label = rt.CreateObject("bare")->AddComponent<PrefsLabel>();
    label->key = "k";
    SUCCEED();
}
