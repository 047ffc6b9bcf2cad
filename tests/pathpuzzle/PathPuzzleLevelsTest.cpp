// Levels and progress: starting, completing, stepping back and forth, and the stored keys.
#include "tests/pathpuzzle/PathPuzzleFixture.h"

#include <gmock/gmock.h>

using namespace Engine;
using TestSupport::FullLevels;
using TestSupport::PathPuzzleTest;
using Tolvane::PathPuzzle;
using Keys = std::vector<std::string>;

namespace {

// The default of -100 is a value no test stores, so a missing key fails the comparison instead of
// passing as 0 or -1.
int StoredCurrent() {
    return Prefs::GetInt("pathpuzzle.current.level", -100);
}
int StoredHighest() {
    return Prefs::GetInt("pathpuzzle.highest.level", -100);
}
// Counts from 1, so index 3 is stored as 4.
int StoredNumber() {
    return Prefs::GetInt("pathpuzzle.current.level.number", -100);
}
// Despite its key this is a fraction, the highest index plus one over the number of levels:
// highest 4 of ten levels gives 0.5.
float StoredProgress() {
    return Prefs::GetFloat("pathpuzzle.highest.level.number", -100.0f);
}

// Writes the preferences directly, past the clamping in SetCurrentLevelIndex, so tests can also
// plant values outside the list.
void StoreProgress(int current, int highest) {
    Prefs::SetInt("pathpuzzle.current.level", current);
    Prefs::SetInt("pathpuzzle.highest.level", highest);
}

} // namespace

// Uses Build rather than BuildAndStart because StartGame() has to run with its default argument,
// the variant that picks a music track.
TEST_F(PathPuzzleTest, FirstStartOnAFreshStorePlaysTheFirstLevelWithBothButtonsOff) {
    Build(FullLevels(10));
    rt.Step(0.02f);
    puzzle->StartGame();

    EXPECT_EQ(puzzle->CurrentLevelIndex(), 0);
    // -1 stands for no level completed. It is below the current index 0, which is why the next
    // button stays off.
    EXPECT_EQ(PathPuzzle::HighestLevelIndex(), -1);
    EXPECT_EQ(StoredNumber(), 1);
    EXPECT_FALSE(prevButton->Interactable());
    EXPECT_FALSE(nextButton->Interactable());
    EXPECT_EQ(puzzle->CurrentLevel().name, "L0");
    EXPECT_FALSE(puzzle->IsGameComplete());
    // Compares addresses: the board points at the very object CurrentLevel returns, not at a copy.
    EXPECT_EQ(board->gameBoardDefinition, &puzzle->CurrentLevel());
    EXPECT_EQ(board->Width(), 3);
    // Either colour is right, so the test does not depend on which one was picked.
    EXPECT_THAT(pathColors, testing::Contains(puzzle->PathColor()));
    EXPECT_EQ(puzzle->Path(), std::vector<Int2>{Int2(0, 0)});
    EXPECT_EQ(Tile({0, 0}), "circle");
    EXPECT_EQ(TileColor({0, 0}), puzzle->PathColor());
    EXPECT_EQ(Tile({1, 0}), "normal");
    ASSERT_NE(audio->MusicSource(), nullptr) << "StartGame() picks a music track";
    EXPECT_EQ(audio->MusicSource()->Clip(), track);
    EXPECT_NE(background->GetComponent<SpriteRenderer>()->GetSprite(), nullptr);
}

// Completing index 0 of ten levels gives last level 1, highest index 0 and progress 1/10, then
// moves the current index to 1 and its number to 2.
TEST_F(PathPuzzleTest, CompletingTheFirstLevelStoresProgressAndReportsLevelOne) {
    BuildAndStart(FullLevels(10));
    puzzle->AdvanceLevel();

    EXPECT_EQ(Prefs::GetInt("pathpuzzle.total.level", 0), 10);
    EXPECT_EQ(Prefs::GetInt("pathpuzzle.last.level", 0), 1);
    EXPECT_EQ(PathPuzzle::HighestLevelIndex(), 0);
    EXPECT_FLOAT_EQ(StoredProgress(), 0.1f);
    EXPECT_EQ(puzzle->CurrentLevelIndex(), 1);
    EXPECT_EQ(StoredNumber(), 2);
    EXPECT_TRUE(puzzle->IsGameComplete());
    EXPECT_EQ(StateName(), "LevelComplete");
    // Writing highest 0 over the default read of 0 announces nothing; the rest in order.
    EXPECT_EQ(announced,
              (Keys{"pathpuzzle.total.level", "pathpuzzle.last.level", "pathpuzzle.highest.level.number",
                    "pathpuzzle.current.level", "pathpuzzle.current.level.number"}));

    ASSERT_EQ(leaderboard.Reports().size(), 1u);
    EXPECT_EQ(leaderboard.Reports()[0].leaderboardId, "path.levels");
    // The reported value is the highest index plus one, here 0 + 1.
    EXPECT_EQ(leaderboard.Reports()[0].value, 1);
    EXPECT_EQ(Prefs::GetInt("path.levels.highscore", 0), 1);
    // The report is recorded at once but confirmed in the log only by the next step, so the same
    // text is checked before and after it.
    EXPECT_FALSE(log.Contains("SCORE REPORTED: True"));
    rt.Step(0.02f);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "SCORE REPORTED: True"));
    EXPECT_TRUE(puzzle->IsGameComplete()) << "finished until the next start";
}

// No step runs between the completion and the checks, so positions and velocities are still those
// of the launch.
TEST_F(PathPuzzleTest, CompletionBurstsFifteenWhiteParticlesUpAndSideways) {
    BuildAndStart(FullLevels(10));
    puzzle->AdvanceLevel();

    EXPECT_EQ(ActiveParticles(), PathPuzzle::kCompletionParticles);
    const Vec3 centre = cameraController->CenterScreen();
    for (const auto& record : pool->GetBucket(particleTemplate, false)->pool) {
        SceneObject* p = record.sceneObject.Get();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetComponent<SpriteRenderer>()->Color(), Colors::White);
        EXPECT_FLOAT_EQ(p->GetTransform().Position().x, centre.x);
        EXPECT_FLOAT_EQ(p->GetTransform().Position().y, centre.y);
        auto* body = p->GetComponent<Rigidbody2D>();
        // Mass 1: the impulse is the velocity.
        EXPECT_GE(body->Velocity().x, -2.0f);
        EXPECT_LE(body->Velocity().x, 2.0f);
        EXPECT_GE(body->Velocity().y, 3.0f);
        EXPECT_LE(body->Velocity().y, 10.0f);
        // A spin impulse of at most 5 divided by the inertia gives radians per second, while the
        // body reports degrees. With an inertia of 0.5 the limit would be 10 radians, about 573
        // degrees; the factor below allows for rounding.
        const float maxSpin = glm::degrees(5.0f / body->Inertia());
        EXPECT_LE(std::abs(body->AngularVelocity()), maxSpin * 1.0001f);
    }
}

// Index 2 is completed while 5 is the highest, so the last level becomes 3 and the current index
// 3, but progress stays at 0.6 and the report is 5 + 1 = 6.
TEST_F(PathPuzzleTest, ReplayingAnOlderLevelKeepsTheHighestAndReportsIt) {
    StoreProgress(2, 5);
    Prefs::SetFloat("pathpuzzle.highest.level.number", 0.6f);
    BuildAndStart(FullLevels(10));
    puzzle->AdvanceLevel();

    EXPECT_EQ(StoredHighest(), 5);
    EXPECT_FLOAT_EQ(StoredProgress(), 0.6f);
    EXPECT_EQ(puzzle->CurrentLevelIndex(), 3);
    EXPECT_EQ(StoredNumber(), 4);
    EXPECT_EQ(Prefs::GetInt("pathpuzzle.last.level", 0), 3);
    ASSERT_EQ(leaderboard.Reports().size(), 1u);
    EXPECT_EQ(leaderboard.Reports()[0].value, 6);
}

// The completed index equals the highest. The stored 0.0 must be replaced by 5/10, so an equal
// index has to count as well as a greater one.
TEST_F(PathPuzzleTest, RepeatingTheHighestLevelRewritesItsProgress) {
    StoreProgress(4, 4);
    Prefs::SetFloat("pathpuzzle.highest.level.number", 0.0f);
    BuildAndStart(FullLevels(10));
    puzzle->AdvanceLevel();
    EXPECT_EQ(StoredHighest(), 4);
    EXPECT_FLOAT_EQ(StoredProgress(), 0.5f);
    EXPECT_EQ(puzzle->CurrentLevelIndex(), 5);
}

// Index 9 is the last of ten: the highest rises from 8 to 9, progress reaches 10/10, and the
// current index stays at 9 because there is no level 10.
TEST_F(PathPuzzleTest, CompletingTheLastLevelEndsTheGameAndStaysThere) {
    StoreProgress(9, 8);
    BuildAndStart(FullLevels(10));
    puzzle->AdvanceLevel();

    EXPECT_EQ(StateName(), "GameComplete");
    EXPECT_EQ(StoredCurrent(), 9);
    EXPECT_EQ(StoredNumber(), 10);
    EXPECT_FLOAT_EQ(StoredProgress(), 1.0f);
    EXPECT_EQ(leaderboard.Reports().back().value, 10);

    // Starting again also clears the completed flag that AdvanceLevel set.
    puzzle->StartGame(false);
    EXPECT_EQ(puzzle->CurrentLevel().name, "L9") << "the next start replays the last level";
    EXPECT_FALSE(puzzle->IsGameComplete());
}

// AdvanceLevel moves only the stored index. The loaded level and its two-cell path stay until the
// next StartGame, so the finished board remains in view.
TEST_F(PathPuzzleTest, AdvanceDoesNotStartTheNextLevel) {
    BuildAndStart(FullLevels(3));
    puzzle->MoveRight();
    puzzle->AdvanceLevel();
    EXPECT_EQ(puzzle->CurrentLevel().name, "L0");
    EXPECT_EQ(puzzle->Path().size(), 2u);
}

// Stored indices and the button states they should give. Prev needs a current index above 0; next
// needs a highest index no lower than the current one and a level after it.
struct ButtonCase {
    int current;
    int highest;
    bool prev;
    bool next;
};

TEST_F(PathPuzzleTest, ButtonsFollowTheCurrentAndHighestLevel) {
    const ButtonCase cases[] = {
        {0, -1, false, false}, {0, 0, false, true}, {3, 5, true, true},
        {3, 2, true, false},   {3, 3, true, true},  {9, 9, true, false},
    };
    Build(FullLevels(10));
    rt.Step(0.02f);
    // All cases share one scene, which works because StartGame reads the stored indices afresh.
    for (const auto& c : cases) {
        StoreProgress(c.current, c.highest);
        puzzle->StartGame(false);
        EXPECT_EQ(prevButton->Interactable(), c.prev) << c.current << "/" << c.highest;
        EXPECT_EQ(nextButton->Interactable(), c.next) << c.current << "/" << c.highest;
        EXPECT_EQ(StoredNumber(), c.current + 1);
    }
}

// Stored indices before the skip, the index expected after it, and whether the level was started
// anew.
struct SkipCase {
    int current;
    int highest;
    int expectedCurrent; // after SkipLevel
    bool restarted;
};

// A skip needs the current level completed and another one after it. With 3/2 the level is not
// completed, and with 9/9 nothing follows, so both stay put; 3/3 and 3/7 move on to 4.
TEST_F(PathPuzzleTest, SkipGoesOnlyPastCompletedLevelsAndNeverPastTheLast) {
    const SkipCase cases[] = {
        {3, 2, 3, false},
        {3, 3, 4, true},
        {3, 7, 4, true},
        {9, 9, 9, false},
    };
    Build(FullLevels(10));
    rt.Step(0.02f);
    for (const auto& c : cases) {
        StoreProgress(c.current, c.highest);
        puzzle->StartGame(false);
        puzzle->MoveRight(); // a path to tell a restart from nothing
        puzzle->SkipLevel();
        EXPECT_EQ(StoredCurrent(), c.expectedCurrent) << c.current << "/" << c.highest;
        EXPECT_EQ(puzzle->CurrentLevel().name, "L" + std::to_string(c.expectedCurrent));
        // A restart leaves only the start cell, while a refused skip keeps the two cells drawn by
        // MoveRight.
        EXPECT_EQ(puzzle->Path().size(), c.restarted ? 1u : 2u) << c.current << "/" << c.highest;
    }
    EXPECT_EQ(audio->MusicSource(), nullptr) << "stepping through levels keeps the music";
}

// From index 4 it steps to 3, stored as number 4. From index 0 there is nothing before, so the
// same level restarts.
TEST_F(PathPuzzleTest, PrevGoesOneBackAndRestartsTheFirstLevelAtTheStart) {
    StoreProgress(4, 6);
    BuildAndStart(FullLevels(10));
    puzzle->PrevLevel();
    EXPECT_EQ(puzzle->CurrentLevel().name, "L3");
    EXPECT_EQ(StoredNumber(), 4);

    StoreProgress(0, 6);
    puzzle->StartGame(false);
    // Puts (0, 1) on the path, so the checks below can see that PrevLevel cleared it.
    puzzle->MoveUp();
    puzzle->PrevLevel();
    EXPECT_EQ(StoredCurrent(), 0);
    EXPECT_EQ(puzzle->CurrentLevel().name, "L0");
    EXPECT_EQ(puzzle->Path(), std::vector<Int2>{Int2(0, 0)});
    EXPECT_EQ(Tile({0, 1}), "normal");
    EXPECT_EQ(audio->MusicSource(), nullptr);
}

// With ten levels it completes index 10 - 5 = 5, giving last level 6, highest index 5 and current
// index 6.
TEST_F(PathPuzzleTest, SkipToLastLevelCompletesFiveBeforeTheEnd) {
    BuildAndStart(FullLevels(10));
    puzzle->SkipToLastLevel();
    EXPECT_EQ(Prefs::GetInt("pathpuzzle.last.level", 0), 6);
    EXPECT_EQ(StoredHighest(), 5);
    EXPECT_EQ(StoredCurrent(), 6);
    EXPECT_EQ(StateName(), "LevelComplete");
}

// Here 3 - 5 is negative, so index 0 is completed instead and progress becomes 1/3.
TEST_F(PathPuzzleTest, SkipToLastLevelWithFewLevelsCompletesTheFirst) {
    BuildAndStart(FullLevels(3));
    puzzle->SkipToLastLevel();
    EXPECT_EQ(Prefs::GetInt("pathpuzzle.last.level", 0), 1);
    EXPECT_EQ(StoredHighest(), 0);
    EXPECT_EQ(StoredCurrent(), 1);
    EXPECT_FLOAT_EQ(StoredProgress(), 1.0f / 3.0f);
}

// Values are clamped to 0 through 9 for ten levels, so -3 becomes 0 and 10 becomes 9. This holds
// before any level has started.
TEST_F(PathPuzzleTest, WritesOfTheCurrentIndexStayInsideTheList) {
    Build(FullLevels(10));
    const std::pair<int, int> cases[] = {{-3, 0}, {0, 0}, {5, 5}, {9, 9}, {10, 9}, {100, 9}};
    for (auto [value, stored] : cases) {
        puzzle->SetCurrentLevelIndex(value);
        EXPECT_EQ(StoredCurrent(), stored) << value;
    }
    // The setter is static and has no level list to clamp against; -1 must also remain possible
    // for no completed level.
    PathPuzzle::SetHighestLevelIndex(-7);
    EXPECT_EQ(PathPuzzle::HighestLevelIndex(), -7) << "the highest index is stored as written";
}

// Covers progress saved with a longer list: 25 reads as 9 of ten levels, and the start writes 9
// back.
TEST_F(PathPuzzleTest, AStoredIndexBeyondAShortenedListIsClampedBeforeUse) {
    StoreProgress(25, 30);
    Build(FullLevels(10));
    EXPECT_EQ(puzzle->CurrentLevelIndex(), 9) << "read inside the list even before a start";
    rt.Step(0.02f);
    puzzle->StartGame(false);
    EXPECT_EQ(puzzle->CurrentLevel().name, "L9");
    EXPECT_EQ(StoredCurrent(), 9) << "the store is brought back into the list";
    EXPECT_EQ(StoredNumber(), 10);
    // Although the stored highest is 30, index 9 is the last level, so there is nothing to go on
    // to.
    EXPECT_FALSE(nextButton->Interactable());

    // The lower end is clamped in the same way, from -4 to 0.
    StoreProgress(-4, 30);
    puzzle->StartGame(false);
    EXPECT_EQ(puzzle->CurrentLevel().name, "L0");
    EXPECT_EQ(StoredCurrent(), 0);
}

TEST_F(PathPuzzleTest, AStartNeverKeepsThePreviousPath) {
    BuildAndStart(FullLevels(3));
    puzzle->MoveRight();
    puzzle->MoveUp();
    puzzle->StartGame(false);
    EXPECT_EQ(puzzle->Path(), std::vector<Int2>{Int2(0, 0)});
    EXPECT_EQ(puzzle->Head(), Int2(0, 0));
    EXPECT_EQ(Tile({0, 0}), "circle");
    EXPECT_EQ(Tile({1, 0}), "normal");
    EXPECT_EQ(Tile({1, 1}), "normal");

    // A press held over a level start stays held: dragging on draws the new level's path.
    Press({0, 0});
    // The pointer is still down here, and the start must not reset that, or the drag below would
    // draw nothing.
    puzzle->StartGame(false);
    EXPECT_TRUE(puzzle->IsMouseDown());
    DragTo({0, 1});
    EXPECT_EQ(puzzle->Path(), (std::vector<Int2>{{0, 0}, {0, 1}}));
}

TEST_F(PathPuzzleTest, ALevelWithoutLevelsOrColoursIsReportedNotPlayed) {
    Build({});
    rt.Step(0.02f);
    puzzle->StartGame(false);
    puzzle->AdvanceLevel();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PathPuzzle: no levels to play"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PathPuzzle: no levels to complete"));
    EXPECT_TRUE(puzzle->Path().empty());
    // This is the first key a completion announces, so its absence shows that AdvanceLevel stopped
    // before storing anything.
    EXPECT_FALSE(Prefs::HasKey("pathpuzzle.total.level"));

    // The list and the colours are read at the start, so changing them after Build takes effect
    // with the next StartGame.
    puzzle->gameLevels = FullLevels(2);
    puzzle->colors.clear();
    puzzle->StartGame(false);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "PathPuzzle: no path colours, drawing in white"));
    EXPECT_EQ(TileColor({0, 0}), Colors::White);
}
