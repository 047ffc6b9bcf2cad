// The shipped pieces and modes: the usual shapes are all there (the L shapes in all four turns),
// each worth its block count, and the modes differ as their names promise.

#include "blockpuzzle/PiecePack.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace Tolvane {
namespace {

struct Shape {
    int width;
    int height;
    std::vector<std::uint8_t> map; // entry x + y * width, row 0 at the bottom
    bool operator==(const Shape&) const = default;
};

// A width x height shape whose blocks are the cells where `block(x, y)` holds.
template <typename F> Shape Make(int width, int height, F block) {
    Shape s{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            s.map.push_back(block(x, y) ? 1 : 0);
    return s;
}

// A quarter turn counter-clockwise: cell (x, y) goes to (height - 1 - y, x).
Shape Turn(const Shape& s) {
    Shape t{s.height, s.width, std::vector<std::uint8_t>(s.map.size(), 0)};
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            t.map[static_cast<std::size_t>((s.height - 1 - y) + x * t.width)] =
                s.map[static_cast<std::size_t>(x + y * s.width)];
    return t;
}

std::string Describe(const Shape& s) {
    std::string text;
    for (int y = s.height - 1; y >= 0; --y) {
        for (int x = 0; x < s.width; ++x)
            text += s.map[static_cast<std::size_t>(x + y * s.width)] ? '#' : '.';
        text += y > 0 ? "/" : "";
    }
    return text;
}

int Blocks(const GamePieceDefinition& piece) {
    int n = 0;
    for (auto b : piece.map)
        n += b != 0;
    return n;
}

double MeanBlocks(const GameMode& mode) {
    double sum = 0;
    for (const auto* piece : mode.gamePieceDefinitions)
        sum += Blocks(*piece);
    return sum / static_cast<double>(mode.gamePieceDefinitions.size());
}

class ShippedPiecesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pack.Ok()) << pack.errors.front();
        ASSERT_TRUE(pack.warnings.empty()) << pack.warnings.front();
    }

    bool Has(const Shape& shape) const {
        for (const auto& piece : pack.pieces)
            if (Shape{piece.width, piece.height, piece.map} == shape)
                return true;
        return false;
    }

    PiecePack pack = LoadPiecePack(TOLVANE_PIECES_FILE);
};

TEST_F(ShippedPiecesTest, UsualShapesArePresent) {
    std::vector<Shape> wanted;
    for (int n = 1; n <= 5; ++n) {
        wanted.push_back(Make(n, 1, [](int, int) { return true; }));
        wanted.push_back(Make(1, n, [](int, int) { return true; }));
    }
    for (int n = 2; n <= 3; ++n)
        wanted.push_back(Make(n, n, [](int, int) { return true; }));
    for (const auto& shape : wanted)
        EXPECT_TRUE(Has(shape)) << "missing " << Describe(shape);
}

TEST_F(ShippedPiecesTest, EveryLShapeComesInFourTurns) {
    // Small L: three blocks in a 2 x 2 square; large L: five blocks with arms of three.
    for (int side : {2, 3}) {
        Shape shape = Make(side, side, [](int x, int y) { return x == 0 || y == 0; });
        std::set<std::string> turns;
        for (int turn = 0; turn < 4; ++turn) {
            turns.insert(Describe(shape));
            EXPECT_TRUE(Has(shape)) << "missing " << Describe(shape);
            shape = Turn(shape);
        }
        EXPECT_EQ(turns.size(), 4u) << "four different turns";
    }
}

TEST_F(ShippedPiecesTest, ScoreIsTheBlockCountAndThereAreSeveralColours) {
    for (const auto& piece : pack.pieces) {
        SCOPED_TRACE(piece.name);
        EXPECT_EQ(piece.score, Blocks(piece));
        EXPECT_GE(piece.colors.size(), 2u);
        for (const auto& c : piece.colors)
            EXPECT_EQ(c.a, 1.0f) << "blocks are opaque until dimmed";
    }
}

TEST_F(ShippedPiecesTest, ModesHaveTheirOwnLeaderboardsAndPieceSizes) {
    ASSERT_GE(pack.modes.size(), 3u);
    std::set<std::string> ids;
    for (const auto& mode : pack.modes) {
        SCOPED_TRACE(mode.name);
        EXPECT_FALSE(mode.profile.LeaderboardId().empty());
        ids.insert(mode.profile.LeaderboardId());
        for (const auto* piece : mode.gamePieceDefinitions) {
            EXPECT_LE(piece->width, mode.gameBoardSize.x) << piece->name;
            EXPECT_LE(piece->height, mode.gameBoardSize.y) << piece->name;
        }
    }
    EXPECT_EQ(ids.size(), pack.modes.size());

    // The first mode is the one a new run starts with: it deals every piece.
    const auto* classic = pack.FindMode("classic");
    const auto* easy = pack.FindMode("easy");
    const auto* expert = pack.FindMode("expert");
    ASSERT_TRUE(classic && easy && expert);
    EXPECT_EQ(&pack.modes.front(), classic);
    const std::set<const GamePieceDefinition*> dealt(classic->gamePieceDefinitions.begin(),
                                                     classic->gamePieceDefinitions.end());
    EXPECT_EQ(dealt.size(), pack.pieces.size());
    EXPECT_LT(MeanBlocks(*easy), MeanBlocks(*classic));
    EXPECT_LT(MeanBlocks(*classic), MeanBlocks(*expert));
    EXPECT_EQ(classic->timeLimit, 0.0f);
}

TEST_F(ShippedPiecesTest, BlitzIsTheOneTimedModeAndDealsLikeClassic) {
    const auto* blitz = pack.FindMode("blitz");
    const auto* classic = pack.FindMode("classic");
    ASSERT_TRUE(blitz && classic);
    EXPECT_GT(blitz->timeLimit, 0.0f);
    EXPECT_EQ(blitz->gamePieceDefinitions, classic->gamePieceDefinitions);
    for (const auto& mode : pack.modes) {
        if (&mode != blitz) {
            EXPECT_EQ(mode.timeLimit, 0.0f) << mode.name;
        }
    }
}

} // namespace
} // namespace Tolvane
