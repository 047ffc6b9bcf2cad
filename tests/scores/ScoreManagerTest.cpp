/*
 * Follows a score write through its effects: the value is stored and announced at once, while the
 * label catches up through a TextAnimation component added to its own object. That component
 * counts from the old score to the new one over three seconds and then removes itself. The manager
 * writes the stored score to the label on its first frame, so tests step once before they change
 * the score.
 */
#include "scores/ScoreManager.h"

#include "LabelFixture.h"
#include "engine/prefs/Prefs.h"
#include "scores/TextAnimation.h"

#include <string>
#include <vector>

using namespace Engine;
using namespace Tolvane;
using TestSupport::LabelScene;
using Texts = std::vector<std::string>;

namespace {

class Scores : public LabelScene {
protected:
    // A ScoreManager whose score label is the text on its own object (or none).
    ScoreManager* Manager(bool withText = true) {
        // Make sets `text` before it calls this function, so the manager gets the text just
        // created. Without it the text still exists but is not linked, and Shown() stays empty.
        return Make<ScoreManager>([&](ScoreManager& m) {
            if (withText)
                m.scoreText = text;
        });
    }
    Texts Frames(int n, float dt) {
        Texts out;
        for (int i = 0; i < n; ++i) {
            rt.Step(dt);
            out.push_back(Shown());
        }
        return out;
    }
    int Counting() const {
        // Each running count is one component on the label's object, so their number tells whether
        // a count is active.
        return static_cast<int>(text->GetSceneObject()->GetComponents<Tolvane::UI::TextAnimation>().size());
    }
    // Every key PlayerStats announces.
    Texts announced;
    void Listen() {
        stats->playerStatsUpdateEvent.AddListener([this](const std::string& k) { announced.push_back(k); });
    }
};

} // namespace

TEST_F(Scores, ReadsTheStoredScoreAndShowsItOnTheFirstFrame) {
    ScoreManager* scores = Manager();
    EXPECT_EQ(scores->Score(), 0) << "absent key";
    Prefs::SetInt("score", 1234567);
    EXPECT_EQ(scores->Score(), 1234567);
    EXPECT_EQ(Shown(), "") << "nothing before its first frame";
    rt.Step(0.02f);
    EXPECT_EQ(Shown(), "1,234,567");
    EXPECT_EQ(ScoreManager::Instance(), scores);
}

TEST_F(Scores, WritingStoresAnnouncesAndCountsTheLabelFromTheOldScoreOverThreeSeconds) {
    Prefs::SetInt("score", 1000);
    ScoreManager* scores = Manager();
    rt.Step(0.5f);
    ASSERT_EQ(Shown(), "1,000");
    // Listening starts after the preparation, so only the write under test is recorded.
    Listen();

    scores->SetScore(4000);
    EXPECT_EQ(Prefs::GetInt("score", -1), 4000) << "stored at once";
    EXPECT_EQ(announced, Texts{"score"});
    ASSERT_EQ(Counting(), 1);
    const auto* count = text->GetSceneObject()->GetComponent<Tolvane::UI::TextAnimation>();
    EXPECT_FLOAT_EQ(count->time, 3.0f);
    EXPECT_FLOAT_EQ(count->start, 1000.0f);
    EXPECT_FLOAT_EQ(count->end, 4000.0f);
    EXPECT_EQ(count->format, "{0:N0}");

    // 3,000 points over 3 s make 500 for each half-second frame.
    EXPECT_EQ(Frames(6, 0.5f), (Texts{"1,500", "2,000", "2,500", "3,000", "3,500", "4,000"}));
    EXPECT_EQ(Counting(), 1) << "exactly at the end it still runs";
    EXPECT_EQ(Frames(1, 0.5f), Texts{"4,000"});
    EXPECT_EQ(Counting(), 0) << "the count removes itself";
}

TEST_F(Scores, ResettingToZeroCountsDownAndAnUnchangedScoreIsNotAnnounced) {
    Prefs::SetInt("score", 300);
    ScoreManager* scores = Manager();
    rt.Step(0.02f);
    Listen();
    scores->SetScore(0);
    // Half of the three seconds brings 300 down to 150, and the second frame reaches 0.
    EXPECT_EQ(Frames(2, 1.5f), (Texts{"150", "0"}));
    EXPECT_EQ(announced, Texts{"score"});
    scores->SetScore(0);
    EXPECT_EQ(announced, Texts{"score"}) << "PlayerStats announces changes only";
}

TEST_F(Scores, WithoutALabelTheScoreIsStillStoredAndAnnounced) {
    ScoreManager* scores = Manager(false);
    rt.Step(0.02f);
    Listen();
    scores->SetScore(42);
    EXPECT_EQ(scores->Score(), 42);
    EXPECT_EQ(announced, Texts{"score"});
    // With no label linked, no count is started, not even on the text that shares the manager's
    // object.
    EXPECT_EQ(Counting(), 0);
    rt.Step(0.02f);
    EXPECT_EQ(Shown(), "");
}
