// The board's moving gradient: the point's tour after a new board and the blend of every cell.

#include "tests/blockpuzzle/BoardFixture.h"

#include "blockpuzzle/PuzzleEffect.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Tolvane;

namespace {

constexpr Rgba kStart{0.0f, 0.0f, 1.0f, 1.0f};
// Alpha differs from kStart as well, so a blend that skips alpha is caught.
constexpr Rgba kEnd{1.0f, 0.0f, 0.0f, 0.5f};

struct EffectTest : TestSupport::BoardTest {
    PuzzleEffect* effect = nullptr;
    GameBoardDefinition definition;

    EffectTest() {
        Runtime::BuildScope scope(rt);
        effect = rt.CreateObject("Effect")->AddComponent<PuzzleEffect>();
        effect->gameBoard = board;
        effect->m_startColor = kStart;
        effect->m_endColor = kEnd;
        // Must be connected before Generate, since this event is what tells the effect about a new
        // board.
        board->gameBoardGenerated.AddPersistentListener(effect, &PuzzleEffect::OnGameBoardGenerated);
    }
    void Generate(GameBoardDefinition def) {
        // Kept in the fixture so the definition handed to the board outlives this call.
        definition = std::move(def);
        board->GenerateBoard(definition, true);
    }
    void Seconds(float s) {
        // Quarter steps are exact in binary, so 2 seconds is exactly 8 frames; other lengths round
        // up to a whole step.
        for (float t = 0.0f; t < s; t += 0.25f)
            rt.Step(0.25f);
    }
    Rgba Cell(int x, int y) const { return board->GetSlot(x, y)->background->Color(); }
};

void ExpectColor(const Rgba& actual, const Rgba& expected, const char* what) {
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << what << " component " << i;
}

} // namespace

TEST_F(EffectTest, TheGradientFollowsThePointFromTheLowerLeftToTheTopRight) {
    Generate(TestSupport::FullDefinition(8, 8));
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(effect->CurrentPosition().x, 4.0f);
    EXPECT_FLOAT_EQ(effect->CurrentPosition().y, 4.0f);
    ExpectColor(Cell(7, 7), kEnd, "a cell nearer the corner than the point");
    // The expected values fit the point's distance to the corner (8, 8) divided by the cell's,
    // capped at 1: here sqrt 32 / sqrt 128 = 0.5, and for cell (7, 7) sqrt 32 / sqrt 2 = 4,
    // capped.
    ExpectColor(Cell(0, 0), Engine::LerpV(kStart, kEnd, 0.5f), "sqrt 32 / sqrt 128");

    Seconds(2.0f);
    EXPECT_FLOAT_EQ(effect->CurrentPosition().x, 8.0f);
    for (const auto& slot : board->Slots())
        ExpectColor(slot->background->Color(), kStart, "the point at the corner");
}

TEST_F(EffectTest, HolesAddNoCellsAndANewBoardRestartsTheTour) {
    Generate(TestSupport::Definition(3, 2, {1, 0, 1, 1, 1, 0}));
    EXPECT_EQ(effect->m_spriteRenderers.size(), 4u);
    Seconds(6.0f);
    Generate(TestSupport::FullDefinition(8, 8));
    // 64 and not 68: the four cells of the old board must be dropped.
    EXPECT_EQ(effect->m_spriteRenderers.size(), 64u);
    Seconds(1.0f);
    // A full tour takes 4 seconds, so one second from a fresh start covers a quarter of 8.
    EXPECT_FLOAT_EQ(effect->CurrentPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(effect->CurrentPosition().y, 2.0f);
}

TEST(PuzzleEffectAlone, BeforeABoardItColoursNothingAndItsPointStays) {
    Runtime rt;
    auto* effect = rt.CreateObject("Effect")->AddComponent<PuzzleEffect>();
    // Ten seconds with neither a board nor its event.
    for (int i = 0; i < 40; ++i)
        rt.Step(0.25f);
    EXPECT_EQ(effect->CurrentPosition(), Vec2(0.0f));
}
