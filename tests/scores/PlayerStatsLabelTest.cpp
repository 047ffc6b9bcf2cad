/*
 * Follows a single-key label through its text, its colour and the number of listeners on the
 * PlayerStats event. An announced change either rewrites the text at once or, with animate on,
 * starts a count that moves forward with each runtime step. The colour fades to the active one
 * while the count runs and back to the inactive one when it ends, each fade taking half a second.
 * Values meant for the first text must be stored before the label is built, since it reads them
 * when it is enabled.
 */
#include "scores/PlayerStatsLabel.h"

#include "LabelFixture.h"
#include "engine/core/Log.h"

#include <vector>

using namespace Engine;
using namespace Tolvane;
using TestSupport::LabelScene;

namespace {

// The two colours differ in red, blue and alpha, so a fade that stops early or leaves out the
// alpha channel shows up in ExpectColor.
constexpr Rgba kActive{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Rgba kInactive{0.0f, 0.0f, 1.0f, 0.5f};

class StatsLabel : public LabelScene {
protected:
    PlayerStatsLabel* Label(PlayerStatsType type, const std::string& format = "{0:N0}",
                            const std::string& key = "score") {
        return Make<PlayerStatsLabel>([&](PlayerStatsLabel& l) {
            l.key = key;
            l.statsType = type;
            l.format = format;
        });
    }
    // An INT label on "score" that counts up over one second, red while counting, blue at rest.
    PlayerStatsLabel* Counting(bool fromZero = false, float duration = 1.0f) {
        // The format is not set here, so counts are shown with the default "{0:N0}".
        return Make<PlayerStatsLabel>([&](PlayerStatsLabel& l) {
            l.key = "score";
            l.statsType = PlayerStatsType::INT;
            l.animate = true;
            l.startFromZero = fromZero;
            l.duration = duration;
            l.activeColor = kActive;
            l.inactiveColor = kInactive;
        });
    }
    // Text after each of `n` frames of `dt`.
    std::vector<std::string> Frames(int n, float dt = 0.25f) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) {
            rt.Step(dt);
            out.push_back(Shown());
        }
        return out;
    }
    void ExpectColor(const Rgba& expected) {
        const Rgba c = text->Color();
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(c[i], expected[i], 1e-5f) << "channel " << i;
    }
};

} // namespace

TEST_F(StatsLabel, ConstructionDefaults) {
    PlayerStatsLabel label;
    EXPECT_EQ(label.key, "key");
    EXPECT_EQ(label.statsType, PlayerStatsType::BOOL);
    EXPECT_FALSE(label.animate);
    EXPECT_FALSE(label.startFromZero);
    EXPECT_FLOAT_EQ(label.duration, 1.0f);
    EXPECT_EQ(label.format, "{0:N0}");
}

TEST_F(StatsLabel, AnAnnouncedChangeRefreshesTheTextAtOnceAndOtherKeysLeaveItAlone) {
    Label(PlayerStatsType::INT);
    EXPECT_EQ(Shown(), "0");
    PlayerStats::SetInt("score", 1234);
    EXPECT_EQ(Shown(), "1,234") << "no frame needed";
    text->SetText("untouched");
    PlayerStats::SetInt("scores", 99);
    // Keys are compared whole and by case, so neither "scores" nor "Score" reaches a label on
    // "score".
    PlayerStats::SetInt("Score", 99);
    EXPECT_EQ(Shown(), "untouched");
    Prefs::SetInt("score", 5); // written past PlayerStats: not announced, not shown
    EXPECT_EQ(Shown(), "untouched");
}

TEST_F(StatsLabel, EachTypeReadsAndFormatsItsOwnWay) {
    struct Case {
        PlayerStatsType type;
        const char* format;
        // Writes the raw value for the case; an empty function leaves the key absent. The lambdas
        // capture nothing, which is what lets them convert to a plain function pointer.
        void (*store)();
        const char* expected;
    };
    // 2.25 is exact in binary, so "2.3" shows that halves round away from zero. Bool labels ignore
    // the number format, and a type outside the enum gives an empty text.
    const Case cases[] = {
        {PlayerStatsType::INT, "{0:D3}", [] { Prefs::SetInt("k", 7); }, "007"},
        {PlayerStatsType::INT, "{0:N0}", [] { Prefs::SetInt("k", -1234567); }, "-1,234,567"},
        {PlayerStatsType::FLOAT, "{0:F1}", [] { Prefs::SetFloat("k", 2.25f); }, "2.3"},
        {PlayerStatsType::FLOAT, "{0:N0}", [] { Prefs::SetInt("k", 9); }, "0"}, // an int is no float
        {PlayerStatsType::STRING, "Hi {0}", [] { Prefs::SetString("k", "Ann"); }, "Hi Ann"},
        {PlayerStatsType::STRING, "[{0}]", [] {}, "[]"},
        {PlayerStatsType::BOOL, "{0:N0}", [] { Prefs::SetInt("k", 1); }, "True"},
        {PlayerStatsType::BOOL, "{0:N0}", [] { Prefs::SetInt("k", 2); }, "False"},
        {PlayerStatsType::BOOL, "{0:N0}", [] { Prefs::SetInt("k", -1); }, "False"},
        {PlayerStatsType::BOOL, "{0:N0}", [] {}, "False"},
        {static_cast<PlayerStatsType>(7), "{0:N0}", [] { Prefs::SetInt("k", 1); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // The order matters: the old value is cleared, the new one stored, and only then is the
        // label built, because these raw writes are not announced and a label built earlier would
        // not see them.
        Prefs::DeleteAll();
        c.store();
        PlayerStatsLabel* label = Label(c.type, c.format, "k");
        EXPECT_EQ(Shown(), c.expected);
        rt.Destroy(label->GetSceneObject());
    }
}

TEST_F(StatsLabel, ADisabledLabelStopsListeningAndRefreshesWhenEnabledAgain) {
    PlayerStatsLabel* label = Label(PlayerStatsType::INT);
    // The count is taken while the label is listening and compared relatively, so other listeners
    // on the event would not upset the test.
    const std::size_t listening = stats->playerStatsUpdateEvent.ListenerCount();
    label->SetEnabled(false);
    EXPECT_EQ(stats->playerStatsUpdateEvent.ListenerCount(), listening - 1);
    // Nobody hears this change, so the text stays at "0". Enabling reads the stored value again
    // and shows 42, and the 43 then proves that the label is listening once more.
    PlayerStats::SetInt("score", 42);
    EXPECT_EQ(Shown(), "0");
    label->SetEnabled(true);
    EXPECT_EQ(Shown(), "42");
    PlayerStats::SetInt("score", 43);
    EXPECT_EQ(Shown(), "43");
}

TEST_F(StatsLabel, CountsUpInWholeNumbersFlashingTheActiveColour) {
    Prefs::SetInt("score", 100);
    Counting();
    EXPECT_EQ(Shown(), "100");
    ExpectColor(Colors::White); // the scene's colour until something changes

    PlayerStats::SetInt("score", 200);
    EXPECT_EQ(Shown(), "100") << "the frames do the counting";
    // A quarter second of a one-second count covers a quarter of the way: 100 + 0.25 * 100 = 125.
    EXPECT_EQ(Frames(1), std::vector<std::string>{"125"});
    ExpectColor(LerpV(Colors::White, kActive, 0.5f)); // half of the 0.5 s fade
    EXPECT_EQ(Frames(3), (std::vector<std::string>{"150", "175", "200"}));
    ExpectColor(kActive); // the fade back starts on the frame the count ends
    Frames(1);
    ExpectColor(LerpV(kActive, kInactive, 0.5f));
    // The fade back needs only one of these frames to finish; the other two show that the text and
    // colour then hold still.
    EXPECT_EQ(Frames(3), (std::vector<std::string>{"200", "200", "200"}));
    ExpectColor(kInactive);
}

TEST_F(StatsLabel, CountedValuesAreTruncatedTowardZero) {
    Counting();
    PlayerStats::SetInt("score", 7);
    // The exact values are 1.75, 3.5, 5.25 and 7, and the fractions are cut off.
    EXPECT_EQ(Frames(4), (std::vector<std::string>{"1", "3", "5", "7"}));
    PlayerStats::SetInt("score", -7);
    // Going from 7 to -7 passes 3.5, 0 and -3.5. The last shows as -3, where rounding down would
    // give -4.
    EXPECT_EQ(Frames(4), (std::vector<std::string>{"3", "0", "-3", "-7"}));
}

TEST_F(StatsLabel, AChangeDuringACountRestartsFromTheValueBeforeThatCount) {
    Prefs::SetInt("score", 100);
    Counting();
    PlayerStats::SetInt("score", 200);
    EXPECT_EQ(Frames(2), (std::vector<std::string>{"125", "150"}));
    PlayerStats::SetInt("score", 300); // from 100 again, not from the 150 on screen
    // The restarted count covers 200 in a second, so its first quarter gives 100 + 50 = 150, the
    // same number that was already on screen.
    EXPECT_EQ(Frames(4), (std::vector<std::string>{"150", "200", "250", "300"}));
    PlayerStats::SetInt("score", 400); // the finished count moved the start to 300
    EXPECT_EQ(Frames(1), std::vector<std::string>{"325"});
}

TEST_F(StatsLabel, StartFromZeroCountsUpToTheStoredValueWhenEnabled) {
    Prefs::SetInt("score", 80);
    Counting(true);
    EXPECT_EQ(Shown(), "80") << "the first text is the stored value";
    // Each frame adds a quarter of 80, and the fifth one, past the end, stays at 80 instead of
    // overshooting.
    EXPECT_EQ(Frames(5, 0.25f), (std::vector<std::string>{"20", "40", "60", "80", "80"}));
}

TEST_F(StatsLabel, CountingFollowsScaledTime) {
    Counting();
    PlayerStats::SetInt("score", 100);
    // At scale 0 the frames still run but add no time to the count, so it waits rather than
    // ending.
    rt.SetTimeScale(0.0f);
    EXPECT_EQ(Frames(3), (std::vector<std::string>{"0", "0", "0"}));
    rt.SetTimeScale(0.5f);
    // Half-second frames at scale 0.5 advance the count by 0.25 s each, hence 25 and 50.
    EXPECT_EQ(Frames(2, 0.5f), (std::vector<std::string>{"25", "50"}));
}

TEST_F(StatsLabel, FloatLabelsCountInTheirFormat) {
    Prefs::SetFloat("ratio", 0.5f);
    Make<PlayerStatsLabel>([](PlayerStatsLabel& l) {
        l.key = "ratio";
        l.statsType = PlayerStatsType::FLOAT;
        l.animate = true;
        l.format = "{0:F2}";
    });
    EXPECT_EQ(Shown(), "0.50");
    PlayerStats::SetFloat("ratio", 1.5f);
    // No duration is set, so the default of one second applies and the first half-second frame
    // lands midway between 0.5 and 1.5. Float counts keep their fraction, unlike integer ones.
    EXPECT_EQ(Frames(2, 0.5f), (std::vector<std::string>{"1.00", "1.50"}));
}

TEST_F(StatsLabel, ACountOfNoLengthShowsTheNewValueAtOnce) {
    Counting(false, 0.0f);
    PlayerStats::SetInt("score", 55);
    // Read before any frame has run: with no length there is nothing to interpolate, so the final
    // value and the resting colour are both set during the announcement itself.
    EXPECT_EQ(Shown(), "55");
    ExpectColor(kInactive);
    Frames(2);
    EXPECT_EQ(Shown(), "55");
}

TEST_F(StatsLabel, WithoutPlayerStatsTheLabelShowsTheValueAndSaysItWillNotFollow) {
    rt.Destroy(stats->GetSceneObject());
    Prefs::SetInt("score", 3);
    // The capture has to start before the label is built, because the warning is logged while the
    // label is being enabled.
    LogCapture log;
    Label(PlayerStatsType::INT);
    EXPECT_EQ(Shown(), "3");
    EXPECT_EQ(
        log.Texts(LogLevel::Warning),
        std::vector<std::string>{
            "PlayerStatsLabel 'score': no PlayerStats in the scene, the label will not follow changes"});
}
