// Drawing the path: pointer drags and presses, direction steps, cut-back, the win step and the tile
// chosen for every path cell.
#include "tests/pathpuzzle/PathPuzzleFixture.h"

#include <map>

using namespace Engine;
using TestSupport::Definition;
using TestSupport::FullLevels;
using TestSupport::PathPuzzleTest;
using Tolvane::GameBoardDefinition;
using Tolvane::PathPuzzle;
using Cells = std::vector<Int2>;

namespace {

// A 3 x 3 board started in its centre: room for every tile.
std::vector<GameBoardDefinition> CentreStart() {
    // The centre has a neighbour on all four sides, so a first step in each direction has a cell
    // to land on. From a corner two of them would be refused.
    return FullLevels(1, 3, 3, {1, 1});
}

// 3 x 3, row 0 first, with a hole at (1, 1); eight cells, start (0, 0).
GameBoardDefinition Ring() {
    // Entry x + y * 3 is the cell (x, y), so the zero at index 4 is the hole at (1, 1). The cells
    // left over form a closed loop that can be covered in either direction.
    auto d = Definition(3, 3, {1, 1, 1, 1, 0, 1, 1, 1, 1});
    d.name = "ring";
    return d;
}

// Steps of the path head: L, R, U, D.
void Steps(PathPuzzle& puzzle, const std::string& moves) {
    // Letters other than these four are skipped, and a step the puzzle refuses passes silently, so
    // a test has to check the resulting path itself.
    for (char m : moves) {
        if (m == 'L')
            puzzle.MoveLeft();
        else if (m == 'R')
            puzzle.MoveRight();
        else if (m == 'U')
            puzzle.MoveUp();
        else if (m == 'D')
            puzzle.MoveDown();
    }
}

// The key is a std::pair of x and y because std::map needs an ordering, which pairs have built in.
struct TileCase {
    std::string moves;
    std::map<std::pair<int, int>, std::string> tiles; // every path cell; the rest must be normal
};

} // namespace

TEST_F(PathPuzzleTest, EveryPathCellShowsTheTileOfItsNeighbours) {
    // An end cell is named after the side of its one neighbour, a middle cell after both sides,
    // whatever the direction of travel. For "RU" the path is (1, 1), (2, 1), (2, 2): the middle
    // cell has neighbours above and to the left, hence "up-left". The longest case covers seven of
    // the nine cells, so none of them wins the level and freezes the path.
    const TileCase cases[] = {
        {"", {{{1, 1}, "circle"}}},
        {"R", {{{1, 1}, "circle-right"}, {{2, 1}, "circle-left"}}},
        {"L", {{{1, 1}, "circle-left"}, {{0, 1}, "circle-right"}}},
        {"U", {{{1, 1}, "circle-up"}, {{1, 2}, "circle-down"}}},
        {"D", {{{1, 1}, "circle-down"}, {{1, 0}, "circle-up"}}},
        {"RU", {{{1, 1}, "circle-right"}, {{2, 1}, "up-left"}, {{2, 2}, "circle-down"}}},
        {"RD", {{{1, 1}, "circle-right"}, {{2, 1}, "down-left"}, {{2, 0}, "circle-up"}}},
        {"LU", {{{1, 1}, "circle-left"}, {{0, 1}, "up-right"}, {{0, 2}, "circle-down"}}},
        {"LD", {{{1, 1}, "circle-left"}, {{0, 1}, "down-right"}, {{0, 0}, "circle-up"}}},
        {"LDRRUU",
         {{{1, 1}, "circle-left"},
          {{0, 1}, "down-right"},
          {{0, 0}, "up-right"},
          {{1, 0}, "horizontal"},
          {{2, 0}, "up-left"},
          {{2, 1}, "vertical"},
          {{2, 2}, "circle-down"}}},
    };
    BuildAndStart(CentreStart());
    for (const auto& c : cases) {
        // Restarting returns the path to the lone centre cell without building the board again.
        // Tiles left over from the case before would fail the "normal" check below.
        puzzle->StartGame(false);
        Steps(*puzzle, c.moves);
        // The table has one entry for each path cell and a path does not visit a cell twice, so
        // the size of the map is also the expected path length.
        ASSERT_EQ(puzzle->Path().size(), c.tiles.size()) << c.moves;
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y) {
                auto it = c.tiles.find({x, y});
                if (it == c.tiles.end()) {
                    EXPECT_EQ(Tile({x, y}), "normal") << c.moves << " (" << x << "," << y << ")";
                } else {
                    EXPECT_EQ(Tile({x, y}), it->second) << c.moves << " (" << x << "," << y << ")";
                    EXPECT_EQ(TileColor({x, y}), puzzle->PathColor()) << c.moves;
                }
            }
    }
}

// A straight piece needs a cell with neighbours on opposite sides, so the run has to be three
// cells long. From a corner it fits along both edges.
TEST_F(PathPuzzleTest, AStraightRunFromTheCornerShowsItsMiddlePiece) {
    BuildAndStart(FullLevels(1));
    Steps(*puzzle, "RR");
    EXPECT_EQ(Tile({0, 0}), "circle-right");
    EXPECT_EQ(Tile({1, 0}), "horizontal");
    EXPECT_EQ(Tile({2, 0}), "circle-left");
    puzzle->StartGame(false);
    Steps(*puzzle, "UU");
    EXPECT_EQ(Tile({0, 0}), "circle-up");
    EXPECT_EQ(Tile({0, 1}), "vertical");
    EXPECT_EQ(Tile({0, 2}), "circle-down");
}

TEST_F(PathPuzzleTest, DraggingExtendsThePathCellByCell) {
    BuildAndStart(FullLevels(1));
    Draw({{0, 0}, {1, 0}, {1, 1}});
    // Draw leaves the button held, so a test can go on dragging or has to release it itself.
    EXPECT_TRUE(puzzle->IsMouseDown());
    EXPECT_EQ(puzzle->Path(), (Cells{{0, 0}, {1, 0}, {1, 1}}));
    EXPECT_EQ(puzzle->Head(), Int2(1, 1));
    EXPECT_EQ(Tile({0, 0}), "circle-right");
    EXPECT_EQ(Tile({1, 0}), "up-left");
    EXPECT_EQ(Tile({1, 1}), "circle-down");
    Release();
    EXPECT_FALSE(puzzle->IsMouseDown());
}

TEST_F(PathPuzzleTest, MovingWithoutPressingDrawsNothing) {
    BuildAndStart(FullLevels(1));
    // This cell is next to the start and would be taken if the button were down, so only the
    // missing press keeps it out.
    DragTo({1, 0});
    DragTo({2, 0});
    EXPECT_EQ(puzzle->Path(), (Cells{{0, 0}}));
    Press({2, 2}); // not next to the head: nothing, but the press holds
    EXPECT_TRUE(puzzle->IsMouseDown());
    EXPECT_EQ(puzzle->Path(), (Cells{{0, 0}}));
    DragTo({0, 1}); // a drag onto a valid cell extends, wherever the press was
    EXPECT_EQ(puzzle->Path(), (Cells{{0, 0}, {0, 1}}));
}

TEST_F(PathPuzzleTest, ADiagonalDragIsRefused) {
    BuildAndStart(FullLevels(1));
    // (2, 1) differs from the head (1, 0) in both x and y, and a step must change just one of
    // them. The refusal leaves the head in place and the press held.
    Draw({{0, 0}, {1, 0}, {2, 1}});
    EXPECT_EQ(puzzle->Path(), (Cells{{0, 0}, {1, 0}}));
    EXPECT_EQ(puzzle->Head(), Int2(1, 0));
    EXPECT_EQ(Tile({2, 1}), "normal");
    DragTo({1, 1}); // from the refused cell on: the head's neighbour still extends
    EXPECT_EQ(puzzle->Path(), (Cells{{0, 0}, {1, 0}, {1, 1}}));
}

TEST_F(PathPuzzleTest, DraggingBackOverThePreviousCellShortensByOne) {
    BuildAndStart(FullLevels(1));
    Draw({{0, 0}, {1, 0}, {2, 0}, {2, 1}});
    // This is the cell just before the head, so the head is taken off instead of a cell being
    // added. The new head turns from a corner into an end piece, while (1, 0) keeps both
    // neighbours and stays "horizontal".
    DragTo({2, 0});
    EXPECT_EQ(puzzle->Path(), (Cells{{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(puzzle->Head(), Int2(2, 0));
    EXPECT_EQ(Tile({2, 1}), "normal");
    EXPECT_EQ(Tile({2, 0}), "circle-left");
    EXPECT_EQ(Tile({1, 0}), "horizontal");
    DragTo({1, 0});
    EXPECT_EQ(puzzle->Path(), (Cells{{0, 0}, {1, 0}}));
    EXPECT_EQ(Tile({2, 0}), "normal");
}

TEST_F(PathPuzzleTest, PressingAPathCellCutsThePathBackToIt) {
    BuildAndStart(FullLevels(1));
    Draw({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}});
    Release();
    // A press can cut back by more than one cell: here the path goes from five cells to two.
    Press({1, 0});
    EXPECT_EQ(puzzle->Path(), (Cells{{0, 0}, {1, 0}}));
    EXPECT_EQ(Tile({1, 0}), "circle-left");
    Release();

    Press({0, 0});
    EXPECT_EQ(puzzle->Path(), (Cells{{0, 0}}));
    // With no neighbour left on the path, the start shows the plain circle again.
    EXPECT_EQ(Tile({0, 0}), "circle");
    for (Int2 removed : {Int2(1, 0), Int2(2, 0), Int2(2, 1), Int2(2, 2)})
        EXPECT_EQ(Tile(removed), "normal") << removed.x << "," << removed.y;
    DragTo({0, 1}); // the press holds: the path grows again from the start
    EXPECT_EQ(puzzle->Path(), (Cells{{0, 0}, {0, 1}}));
}

TEST_F(PathPuzzleTest, StepsStopAtTheBoardEdgeAndAtHoles) {
    BuildAndStart({Ring()});
    // The start is in the bottom left corner, as row 0 is the lowest, so both of these steps would
    // leave the board.
    puzzle->MoveLeft();
    puzzle->MoveDown();
    EXPECT_EQ(puzzle->Path(), (Cells{{0, 0}}));
    Steps(*puzzle, "UU");
    EXPECT_EQ(puzzle->Head(), Int2(0, 2));
    puzzle->MoveUp(); // top row
    EXPECT_EQ(puzzle->Path().size(), 3u);
    puzzle->StartGame(false);
    puzzle->MoveRight();
    puzzle->MoveUp(); // the hole
    EXPECT_EQ(puzzle->Path(), (Cells{{0, 0}, {1, 0}}));
    puzzle->MoveLeft(); // back onto the previous cell: one shorter
    EXPECT_EQ(puzzle->Path(), (Cells{{0, 0}}));
    EXPECT_EQ(Tile({1, 0}), "normal");
}

TEST_F(PathPuzzleTest, ArrowKeysStepThroughTheGamepadHandler) {
    BuildAndStart(CentreStart());
    Key(KeyCode::RightArrow);
    Key(KeyCode::UpArrow);
    EXPECT_EQ(puzzle->Path(), (Cells{{1, 1}, {2, 1}, {2, 2}}));
    // This step reaches (1, 2), which lies directly above the start. The next one down therefore
    // meets a cell three places back in the path and cuts off everything after it.
    Key(KeyCode::LeftArrow);
    EXPECT_EQ(puzzle->Path().size(), 4u);
    Key(KeyCode::DownArrow); // onto the start cell: cut back to it
    EXPECT_EQ(puzzle->Path(), (Cells{{1, 1}}));
    Key(KeyCode::DownArrow);
    EXPECT_EQ(puzzle->Path(), (Cells{{1, 1}, {1, 0}}));
}

TEST_F(PathPuzzleTest, TheStepThatCoversTheLevelCompletesItAndFreezesThePath) {
    // The two levels have the same shape, so the restart at the end can use the same cells
    // whichever of them it plays.
    BuildAndStart({Ring(), Ring()});
    // Around the ring: (0,0) up to (0,2), across, down to (2,0), back to (1,0).
    Draw({{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}});
    // Seven of the eight cells are covered here, so one more step decides the level.
    EXPECT_FALSE(puzzle->IsGameComplete());
    DragTo({1, 0});
    EXPECT_TRUE(puzzle->IsGameComplete());
    EXPECT_EQ(puzzle->Path().size(), 8u);
    // The last cell touches the start on its left, but the two are not consecutive in the path.
    // Only (2, 0) counts as its neighbour, and the loop is not drawn closed.
    EXPECT_EQ(Tile({1, 0}), "circle-right");
    EXPECT_EQ(StateName(), "LevelComplete");
    EXPECT_EQ(Prefs::GetInt("pathpuzzle.current.level", 0), 1);

    // In a running game the drag to (2, 0) would take off the last cell and the press on (0, 0)
    // would cut the path to one. The copy shows that neither happens after a win.
    const Cells frozen = puzzle->Path();
    DragTo({2, 0});
    Press({0, 0});
    puzzle->MoveUp();
    puzzle->MoveRight();
    EXPECT_EQ(puzzle->Path(), frozen);
    // The button state is still followed while the path is frozen, so a later release has
    // something to clear.
    EXPECT_TRUE(puzzle->IsMouseDown());
    Release();
    EXPECT_FALSE(puzzle->IsMouseDown()) << "a release is always taken";

    puzzle->StartGame(false);
    EXPECT_FALSE(puzzle->IsGameComplete());
    Press({0, 0});
    DragTo({0, 1});
    EXPECT_EQ(puzzle->Path(), (Cells{{0, 0}, {0, 1}}));
}

TEST_F(PathPuzzleTest, DisablingClearsTheBoardButKeepsThePathAndStopsListening) {
    BuildAndStart(FullLevels(1));
    Steps(*puzzle, "RU");
    puzzle->SetEnabled(false);
    EXPECT_EQ(puzzle->Path().size(), 3u);
    for (Int2 cell : {Int2(0, 0), Int2(1, 0), Int2(1, 1)})
        EXPECT_EQ(Tile(cell), "normal");
    // The press is on the head and the drag goes to its free neighbour, which would extend the
    // path if the puzzle were still listening.
    Press({1, 1});
    DragTo({2, 1});
    EXPECT_FALSE(puzzle->IsMouseDown());
    EXPECT_EQ(puzzle->Path().size(), 3u);
    EXPECT_EQ(mouse->mouseDownEvent.ListenerCount(), 0u);

    // Ends the press made while the puzzle was disabled, so that the one after enabling counts as
    // a new press.
    Release();
    puzzle->SetEnabled(true);
    Press({1, 1});
    DragTo({2, 1});
    // The path goes on from where it stood before disabling; enabling alone does not restart the
    // level.
    EXPECT_EQ(puzzle->Path(), (Cells{{0, 0}, {1, 0}, {1, 1}, {2, 1}}));
    EXPECT_EQ(Tile({0, 0}), "circle-right") << "the next change repaints the whole path";
}

TEST_F(PathPuzzleTest, PlayingALevelByPointerSavesProgressAndLeavesThePlayingState) {
    // Here the puzzle lives and dies with the playing state, so winning also switches it off. The
    // four-cell path drawn below covers a whole 2 x 2 level.
    BuildAndStart(FullLevels(4, 2, 2), true);
    ASSERT_TRUE(puzzle->IsActiveAndEnabled());
    Draw({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // The win on the last drag has already disabled the puzzle, so this release does not reach it.
    Release();

    EXPECT_EQ(StateName(), "LevelComplete");
    EXPECT_FALSE(playingState->ActiveSelf());
    EXPECT_FALSE(puzzle->IsActiveAndEnabled());
    for (Int2 cell : {Int2(0, 0), Int2(1, 0), Int2(1, 1), Int2(0, 1)})
        EXPECT_EQ(Tile(cell), "normal") << "the path leaves the board with its state";
    EXPECT_FALSE(puzzle->IsMouseDown()) << "a release missed while disabled must not leave the press held";
    // Winning index 0 of four levels stores the next index 1 and its one-based number 2, with 0 as
    // the highest index and 0.25 as one level of four. The fallback values differ from the
    // expected ones, so a key that was not written cannot pass.
    EXPECT_EQ(Prefs::GetInt("pathpuzzle.current.level", -1), 1);
    EXPECT_EQ(Prefs::GetInt("pathpuzzle.highest.level", -9), 0);
    EXPECT_EQ(Prefs::GetInt("pathpuzzle.current.level.number", 0), 2);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("pathpuzzle.highest.level.number", 0.0f), 0.25f);
    EXPECT_EQ(ActiveParticles(), 15);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "SCORE REPORTED: True"));

    // The next level, as the "Playing" state's start would begin it.
    game->SetState("Playing");
    puzzle->StartGame(false);
    EXPECT_EQ(puzzle->CurrentLevel().name, "L1");
    // The level before this one has been won, so the way back is open. This one has not, so the
    // way forward stays closed.
    EXPECT_TRUE(prevButton->Interactable());
    EXPECT_FALSE(nextButton->Interactable());
    Draw({{0, 0}, {0, 1}});
    EXPECT_EQ(puzzle->Path(), (Cells{{0, 0}, {0, 1}}));
}
