/*
 * Checks a label that counts from one number to another over a given time and then removes its own
 * component. Init sets duration, range and format; after that each runtime step advances the count
 * by scaled time, and the fixture records the text shown after every frame. Whether the component
 * is still on the object tells whether the count is running.
 */
#include "scores/TextAnimation.h"

#include "LabelFixture.h"

#include <string>
#include <vector>

using namespace Engine;
using TestSupport::LabelScene;
using Tolvane::UI::TextAnimation;
using Texts = std::vector<std::string>;

namespace {
class Counter : public LabelScene {
protected:
    TextAnimation* Count(float time, float start, float end, const std::string& format = "{0:N0}") {
        return Make<TextAnimation>([&](TextAnimation& a) { a.Init(time, start, end, format); });
    }
    bool Running() const { return text->GetSceneObject()->GetComponent<TextAnimation>() != nullptr; }
    Texts Frames(int n, float dt) {
        Texts out;
        for (int i = 0; i < n; ++i) {
            rt.Step(dt);
            out.push_back(Shown());
        }
        return out;
    }
};
} // namespace

TEST_F(Counter, ConstructionDefaultsAndInit) {
    TextAnimation a;
    EXPECT_FLOAT_EQ(a.time, 1.0f);
    EXPECT_FLOAT_EQ(a.start, 1.0f);
    EXPECT_FLOAT_EQ(a.end, 1.0f);
    EXPECT_EQ(a.format, "{0:N0}");
    a.Init(3.0f, 10.0f, 20.0f, "{0:D2}");
    EXPECT_FLOAT_EQ(a.time, 3.0f);
    EXPECT_FLOAT_EQ(a.start, 10.0f);
    EXPECT_FLOAT_EQ(a.end, 20.0f);
    EXPECT_EQ(a.format, "{0:D2}");
}

TEST_F(Counter, CountsFromStartToEndAndRemovesItselfAfterTheFirstFramePastTheEnd) {
    Count(3.0f, 0.0f, 100.0f);
    // A third of the way per second: 100 * 0.5 / 3 = 16.67 shows as 16, then 33.3 as 33, then 50.
    EXPECT_EQ(Frames(3, 0.5f), (Texts{"16", "33", "50"})) << "whole numbers, truncated";
    EXPECT_EQ(Frames(3, 0.5f), (Texts{"66", "83", "100"}));
    EXPECT_TRUE(Running()) << "exactly at the end it still runs";
    // The elapsed time is now 3.5 s, past the end, so the value is held at 100 while the component
    // goes away.
    EXPECT_EQ(Frames(1, 0.5f), Texts{"100"});
    EXPECT_FALSE(Running());
    Frames(2, 0.5f);
    EXPECT_EQ(Shown(), "100");
}

TEST_F(Counter, GroupsDigitsAndEndsOnTheTruncatedEnd) {
    Count(1.0f, 1000.0f, 12345.9f);
    // 1000 + 11345.9 * 0.6 = 7807.54 gives "7,807". The second frame reaches 1.2 s and stops at
    // 12345.9, cut to 12,345.
    EXPECT_EQ(Frames(2, 0.6f), (Texts{"7,807", "12,345"}));
    EXPECT_FALSE(Running());
}

TEST_F(Counter, CountsInScaledTime) {
    Count(1.0f, 0.0f, 10.0f);
    rt.SetTimeScale(0.0f);
    EXPECT_EQ(Frames(2, 0.5f), (Texts{"0", "0"}));
    EXPECT_TRUE(Running());
    rt.SetTimeScale(2.0f);
    // Each 0.25 s frame counts as 0.5 s at double speed. The total is exactly 1 s, so the count
    // has not yet ended.
    EXPECT_EQ(Frames(2, 0.25f), (Texts{"5", "10"}));
    EXPECT_TRUE(Running());
}

TEST_F(Counter, ACountOfNoLengthEndsOnItsFirstFrame) {
    Count(0.0f, 5.0f, 9.0f);
    // With a duration of zero the end value must appear at once, without a division by zero
    // spoiling the text.
    EXPECT_EQ(Frames(1, 0.25f), Texts{"9"});
    EXPECT_FALSE(Running());
}

TEST_F(Counter, ValuesBeyondTheIntegerRangeSaturate) {
    Count(1.0f, -1e20f, 1e20f);
    // Frames of no length keep the count at its start, and -1e20 is clamped to the lowest 32-bit
    // integer; the end clamps to the highest.
    EXPECT_EQ(Frames(2, 0.0f), (Texts{"-2,147,483,648", "-2,147,483,648"}));
    EXPECT_EQ(Frames(1, 2.0f), Texts{"2,147,483,647"});
}
