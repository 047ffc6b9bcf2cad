/*
 * Follows a piece through its tray place: dealt, slid to rest, picked up by mouse or finger,
 * carried over the board and slid back. The fixture links the game manager, audio, puzzle and
 * board that a place works with. A place takes its mode when it is created, so SetMode comes
 * before MakePlace wherever the shape matters. GenerateBoard has to run before screen positions
 * are worked out, because it fits the camera. Scripted input takes effect in the next rt.Step, so
 * each press or move is followed by a frame before anything is checked.
 */
#include "blockpuzzle/GamePieceSlot.h"
#include "audio/AudioManager.h"
#include "blockpuzzle/MoveTo.h"
#include "blockpuzzle/Puzzle.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "framework/GameManager.h"
#include "tests/blockpuzzle/PieceFixture.h"

#include <set>

using namespace Engine;
using TestSupport::FullDefinition;
using TestSupport::Piece;
using Tolvane::GamePiece;
using Tolvane::GamePieceSlot;
using Tolvane::MoveTo;

namespace {

// Allows 1e-5 per axis because positions in the middle of a slide come from summed float frame
// times. The end of a slide is compared exactly in the tests, since it must land on the target
// itself.
void ExpectVec3(const Vec3& actual, const Vec3& expected, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// A game manager with two modes, sound for "pickup", a (disabled) puzzle controller that receives
// the picked-up piece, an 8 x 8 board centred on a portrait screen and a tray place below it.
class TrayTest : public TestSupport::PieceTest {
protected:
    AudioSystem audioSystem;
    // Modes and pieces refer to these definitions by pointer, so they are members and stay alive
    // for the whole test body.
    Tolvane::GamePieceDefinition single = Piece({"#"});
    Tolvane::GamePieceDefinition wide = Piece({"###", "###"});
    Tolvane::GamePieceDefinition domino = Piece({"##"});
    Tolvane::GameMode singles;
    Tolvane::GameMode wides;
    Tolvane::GameManager* manager = nullptr;
    Tolvane::AudioManager* audio = nullptr;
    Tolvane::Puzzle* puzzle = nullptr;
    Tolvane::GameBoardDefinition boardDefinition = FullDefinition(8, 8);
    // The tests look for a playing source one 0.02 s frame after the press, so the clip must
    // outlast a frame; 4800 samples last 0.1 s at 48 kHz.
    AudioClipPtr pickup = AudioClip::Create("pickup", std::vector<float>(4800, 0.1f));

    TrayTest() {
        rt.AddSubsystem(&audioSystem);
        // Prefs are reached through static calls and are not tied to a fixture, so values stored
        // by an earlier test are cleared before the managers are made.
        Prefs::DeleteAll();
        singles.name = "singles";
        singles.gamePieceDefinitions = {&single};
        wides.name = "wides";
        wides.gamePieceDefinitions = {&wide};
        Runtime::BuildScope scope(rt);
        manager = rt.CreateObject("GameManager")->AddComponent<Tolvane::GameManager>();
        // The first mode in the list is the current one until SetMode is called, so a place made
        // without it deals the single-cell piece.
        manager->gameModes = {&singles, &wides};
        audio = rt.CreateObject("Audio")->AddComponent<Tolvane::AudioManager>();
        audio->poolSize = 1;
        audio->audioClips = {{"pickup", pickup}};
        puzzle = rt.CreateObject("Puzzle")->AddComponent<Tolvane::Puzzle>();
        puzzle->SetEnabled(false); // only the hand-over is under test here
        puzzle->gameBoard = board;
        board->margin = {1, 1};
    }
    // The audio system is a member here and is destroyed before the inherited runtime, so the
    // runtime has to let go of its pointer first.
    ~TrayTest() override { rt.RemoveSubsystem(&audioSystem); }

    // Made after the board so that the camera is fitted; world z of the place is -1.
    GamePieceSlot* MakePlace(Vec3 world = {4.5f, 2.0f, -1.0f}) {
        Runtime::BuildScope scope(rt);
        auto* obj = rt.CreateObject("Place");
        obj->GetTransform().SetPosition(world);
        auto* place = obj->AddComponent<GamePieceSlot>();
        place->puzzle = puzzle;
        place->gameBoard = board;
        place->pieceTemplate = pieceTemplate;
        place->slotSize = {3.0f, 2.0f};
        obj->AddComponent<BoxCollider2D>()->SetSize(place->slotSize);
        return place;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            rt.Step(0.02f);
    }
    Vec2 Screen(Vec3 world) const {
        const Vec3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    Vec2 ScreenOfCell(int x, int y) const {
        const Vec2 w = CellCentre(x, y);
        return Screen({w.x, w.y, 0.0f});
    }
    // A place holding a resting piece of the given mode's only shape.
    GamePieceSlot* PlaceWithRestingPiece() {
        GamePieceSlot* place = MakePlace();
        place->GenerateRandom();
        // 30 frames of 0.02 s make 0.6 s, longer than the 0.5 s deal slide, so the piece is at
        // rest when the place is returned.
        Steps(30);
        return place;
    }
    bool PickupPlaying() const {
        for (const auto& src : audio->Pool())
            if (src->IsPlaying())
                return true;
        return false;
    }
    int CellsInState(const std::string& name) const {
        int n = 0;
        for (int x = 0; x < board->Width(); ++x)
            for (int y = 0; y < board->Height(); ++y)
                n += board->GetSlotSpriteStateName({x, y}) == name ? 1 : 0;
        return n;
    }
};

TEST_F(TrayTest, RestingPositionCentresTheBlockGridOnThePlace) {
    GamePieceSlot* place = MakePlace();
    const auto tall = Piece({"#", "#", "#"});
    struct Case {
        const Tolvane::GamePieceDefinition* d;
        Vec2 slotSize;
        float scale;
        Vec3 rest;
    };
    // On each axis the rest offset is -(cells - 1) / 2 * scale, since a block's origin is its
    // centre. Three cells at 0.5 give -0.5, two give -0.25 and three at 0.4 give -0.4. The second
    // case changes only slotSize and expects the same offset.
    for (const Case& c :
         {Case{&wide, {3, 2}, 0.5f, {-0.5f, -0.25f, 0}}, Case{&wide, {7, 1}, 0.5f, {-0.5f, -0.25f, 0}},
          Case{&single, {3, 2}, 0.5f, {0, 0, 0}}, Case{&tall, {3, 2}, 0.4f, {0, -0.4f, 0}}}) {
        place->slotSize = c.slotSize;
        place->pieceScale = c.scale;
        ExpectVec3(place->CenterGamePiece(*MakePiece(*c.d)), c.rest);
    }
}

TEST_F(TrayTest, DealtPieceRisesFromBelowIntoItsRestingPlace) {
    board->GenerateBoard(boardDefinition, true);
    manager->SetMode(&wides);
    GamePieceSlot* place = MakePlace();
    EXPECT_FLOAT_EQ(place->pieceScale, 0.5f);
    EXPECT_TRUE(place->Empty());

    place->GenerateRandom();
    ASSERT_FALSE(place->Empty());
    GamePiece* piece = place->gamePiece.Get();
    const Transform& t = piece->GetTransform();
    EXPECT_EQ(piece->Definition(), &wide);
    EXPECT_EQ(piece->GamePieceSlot(), place);
    EXPECT_EQ(t.Parent(), &place->GetTransform());
    EXPECT_EQ(t.LocalScale(), Vec3(0.5f, 0.5f, 0.0f));
    EXPECT_EQ(t.LocalPosition(), Vec3(0, -2, 0));

    Steps(12); // the slide starts with the next frame
    // 12 frames are 0.24 s of a 0.5 s linear slide, a fraction of 0.48. From (0, -2) to (-0.5,
    // -0.25) that gives x = -0.24 and y = -2 + 0.84 = -1.16.
    ExpectVec3(t.LocalPosition(), {-0.5f * 0.24f / 0.5f, -2.0f + 1.75f * 0.24f / 0.5f, 0.0f},
               "0.24 s into the slide");
    // 26 frames in total reach 0.52 s, just past the end. The exact comparison shows that the last
    // frame sets the target instead of overshooting it.
    Steps(14);
    EXPECT_EQ(t.LocalPosition(), Vec3(-0.5f, -0.25f, 0.0f));
    EXPECT_EQ(piece->GetComponent<MoveTo>(), nullptr) << "the slide removed itself";

    place->GenerateRandom();
    EXPECT_EQ(place->gamePiece.Get(), piece) << "a place that holds a piece keeps it";
}

TEST_F(TrayTest, APlaceKeepsTheModeItWasCreatedWith) {
    board->GenerateBoard(boardDefinition, true);
    GamePieceSlot* early = MakePlace();
    manager->SetMode(&wides);
    GamePieceSlot* late = MakePlace({4.5f, -2.0f, 0.0f});
    // Both places deal after the mode has changed, so the different shapes show that the mode is
    // fixed at creation and not looked up when dealing.
    early->GenerateRandom();
    late->GenerateRandom();
    EXPECT_EQ(early->gamePiece->Definition(), &single);
    EXPECT_EQ(late->gamePiece->Definition(), &wide);
}

TEST_F(TrayTest, EmptiedPlacesDealAgainFromTheWholeMode) {
    Tolvane::GameMode both;
    both.gamePieceDefinitions = {&single, &wide};
    manager->SetMode(&both);
    board->GenerateBoard(boardDefinition, true);
    GamePieceSlot* place = MakePlace();
    // A fixed seed makes the 20 draws repeatable, so the check that both shapes turn up cannot
    // fail by chance from run to run.
    Random::InitState(3);
    std::set<const Tolvane::GamePieceDefinition*> dealt;
    for (int i = 0; i < 20; ++i) {
        place->GenerateRandom();
        // Taken before Cleanup, because afterwards the place no longer leads to the piece.
        Handle<SceneObject> pieceObject = place->gamePiece->GetSceneObject();
        dealt.insert(place->gamePiece->Definition());
        place->Cleanup();
        EXPECT_TRUE(place->Empty());
        EXPECT_FALSE(pieceObject) << "Cleanup destroys the piece";
    }
    EXPECT_EQ(dealt.size(), 2u);

    place->GenerateRandom();
    // The board is empty and both shapes fit at (0, 0), so it does not matter which one was dealt.
    board->PlacePiece(*place->gamePiece, {0, 0});
    EXPECT_TRUE(place->Empty()) << "a piece taken by the board leaves its place empty at once";
    place->GenerateRandom();
    EXPECT_FALSE(place->Empty());
}

TEST_F(TrayTest, ReturnedPieceSlidesBackAtPieceScale) {
    board->GenerateBoard(boardDefinition, true);
    manager->SetMode(&wides);
    GamePieceSlot* place = PlaceWithRestingPiece();
    Transform& t = place->gamePiece->GetTransform();
    // Puts the piece in the state a drag leaves it in, at board size and away from its place,
    // without going through the pointer.
    t.SetLocalScale({1, 1, 1});
    t.SetLocalPosition({2.0f, 5.0f, 0.0f});

    place->ReturnToSlot();
    EXPECT_EQ(t.LocalScale(), Vec3(0.5f, 0.5f, 0.0f));
    Steps(6); // 0.12 s of the slide's 0.25 s
    // The way back takes 0.25 s, half the time of the deal. After 0.12 s the fraction is again
    // 0.48, so the piece is at (2 - 1.2, 5 - 2.52) = (0.8, 2.48).
    ExpectVec3(t.LocalPosition(), {2.0f - 2.5f * 0.12f / 0.25f, 5.0f - 5.25f * 0.12f / 0.25f, 0.0f},
               "mid-slide");
    Steps(8);
    EXPECT_EQ(t.LocalPosition(), Vec3(-0.5f, -0.25f, 0.0f));
    EXPECT_EQ(place->gamePiece->GetComponent<MoveTo>(), nullptr);

    place->Cleanup();
    place->ReturnToSlot(); // nothing to return
    EXPECT_TRUE(place->Empty());
}

TEST_F(TrayTest, MoveToWithoutDurationLandsOnItsFirstFrame) {
    SceneObject* obj = rt.CreateObject("mover");
    obj->GetTransform().SetLocalPosition({1, 1, 1});
    auto* move = obj->AddComponent<MoveTo>();
    // With a duration of 0, elapsed time over duration is no usable fraction, so the move has to
    // go straight to its target and still remove itself.
    move->Init({4, 5, 6}, 0.0f);
    EXPECT_EQ(obj->GetTransform().LocalPosition(), Vec3(1, 1, 1)) << "nothing moves before a frame";
    rt.Step(0.02f);
    EXPECT_EQ(obj->GetTransform().LocalPosition(), Vec3(4, 5, 6));
    EXPECT_EQ(obj->GetComponent<MoveTo>(), nullptr);
}

TEST_F(TrayTest, PressingThePlacePicksThePieceUpAndDraggingCarriesIt) {
    board->GenerateBoard(boardDefinition, true);
    manager->SetMode(&wides);
    GamePieceSlot* place = PlaceWithRestingPiece();
    GamePiece* piece = place->gamePiece.Get();
    // Open until the end of the test, so the last check covers the log of both the pick-up and the
    // drag.
    LogCapture log;
    ASSERT_FALSE(PickupPlaying());

    // Grabbed off its origin: that point of the piece stays under the pointer at board size.
    const Vec3 rest = piece->GetTransform().Position();
    const Vec3 grab = place->GetTransform().Position();
    ScriptedInput::PointerDown(Screen(grab));
    rt.Step(0.02f);
    EXPECT_TRUE(PickupPlaying()) << "\"pickup\" is played";
    EXPECT_EQ(puzzle->Selected(), piece);
    EXPECT_EQ(piece->GetTransform().LocalScale(), Vec3(1, 1, 1));
    EXPECT_EQ(CellsInState("hint"), 0) << "the piece fits in many places";

    ScriptedInput::PointerMove(ScreenOfCell(3, 4));
    rt.Step(0.02f);
    const Vec3 p = piece->GetTransform().Position();
    // The piece rests at (-0.5, -0.25) from the place's centre, where it is grabbed. Growing from
    // scale 0.5 to 1 doubles that distance, so the piece's origin must trail the pointer by (-1,
    // -0.5).
    const Vec3 offset = (rest - grab) / place->pieceScale;
    EXPECT_NEAR(p.x, CellCentre(3, 4).x + offset.x, 0.03f);
    EXPECT_NEAR(p.y, CellCentre(3, 4).y + offset.y, 0.03f);
    EXPECT_FLOAT_EQ(p.z, -1.0f) << "the place's own depth";
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(TrayTest, APieceGrabbedAtItsOriginFillsTheCellUnderThePointerAndRidesAboveAFinger) {
    board->GenerateBoard(boardDefinition, true);
    manager->SetMode(&wides);
    for (const bool finger : {false, true}) {
        GamePieceSlot* place = PlaceWithRestingPiece();
        GamePiece* piece = place->gamePiece.Get();
        // This is the centre of block (0, 0), so the grab offset is zero and the drop cell can be
        // compared directly with the cell pointed at.
        const Vec2 at = Screen(piece->GetTransform().Position());
        if (finger)
            ScriptedInput::TouchDown(at);
        else
            ScriptedInput::PointerDown(at);
        rt.Step(0.02f);
        if (finger)
            ScriptedInput::TouchMove(ScreenOfCell(3, 2));
        else
            ScriptedInput::PointerMove(ScreenOfCell(3, 2));
        rt.Step(0.02f);
        // A finger would cover the piece, so it is carried touchLift cells higher and the expected
        // row moves up by that whole number; the column stays the same.
        const Int2 expected = finger ? Int2(3, 2 + static_cast<int>(place->touchLift)) : Int2(3, 2);
        EXPECT_EQ(puzzle->DropCell(*piece), expected) << (finger ? "finger" : "mouse");
        if (finger)
            ScriptedInput::TouchUp(ScreenOfCell(3, 2));
        else
            ScriptedInput::PointerUp();
        rt.Step(0.02f);
        // The next round makes a new place at the same position. The old one has to go, or two
        // places would lie under the same press.
        rt.Destroy(place->GetSceneObject());
    }
}

TEST_F(TrayTest, APieceWithOnlyOnePlaceShowsItWhenPickedUp) {
    Tolvane::GameMode dominoes;
    dominoes.gamePieceDefinitions = {&domino};
    manager->SetMode(&dominoes);
    board->GenerateBoard(boardDefinition, true);
    // (5, 6) and (6, 6) form the only free pair. (1, 1) is free but has no free neighbour, so the
    // domino cannot use it and it must stay unpainted.
    OccupyAllBut({{5, 6}, {6, 6}, {1, 1}});
    GamePieceSlot* place = PlaceWithRestingPiece();

    ScriptedInput::PointerDown(Screen(place->GetTransform().Position()));
    rt.Step(0.02f);
    EXPECT_EQ(CellsInState("hint"), 2);
    EXPECT_EQ(board->GetSlotSpriteStateName({5, 6}), "hint");
    EXPECT_EQ(board->GetSlotSpriteStateName({6, 6}), "hint");
    ScriptedInput::PointerUp();
    rt.Step(0.02f);

    // A second place for the domino: the press shows nothing.
    board->ClearHighlights();
    // (2, 1) lies beside (1, 1), so the two now form a second pair. Clearing the highlights
    // beforehand keeps hints from the first press out of the count below.
    board->GetSlot(2, 1)->Free();
    ScriptedInput::PointerDown(Screen(place->GetTransform().Position()));
    rt.Step(0.02f);
    EXPECT_EQ(puzzle->Selected(), place->gamePiece.Get());
    EXPECT_EQ(CellsInState("hint"), 0);
}

TEST_F(TrayTest, PressingAnEmptyPlaceDoesNothing) {
    board->GenerateBoard(boardDefinition, true);
    // GenerateRandom is not called, so the place has its collider but no piece to hand over.
    GamePieceSlot* place = MakePlace();
    ScriptedInput::PointerDown(Screen(place->GetTransform().Position()));
    rt.Step(0.02f);
    EXPECT_FALSE(PickupPlaying());
    EXPECT_EQ(puzzle->Selected(), nullptr);
}

TEST_F(TrayTest, ValidatingTheTrayDimsAPieceThatFitsNowhereAndRestoresItLater) {
    manager->SetMode(&wides);
    board->GenerateBoard(boardDefinition, true);
    GamePieceSlot* place = PlaceWithRestingPiece();
    puzzle->gamePieceSlots = {place};
    GamePiece* piece = place->gamePiece.Get();
    // Looks the colour up again at each call, so the same lambda serves before and after
    // validation; block (0, 0) stands for the whole piece.
    auto alpha = [&] { return piece->GetBlock({0, 0})->GetComponent<SpriteRenderer>()->Color().a; };

    // The full columns leave the runs 0-1, 3-4 and 6-7, each two cells wide.
    for (int i = 0; i < 8; ++i) // columns 2 and 5 full: no room three cells wide
        Occupy({{2, i}, {5, i}});
    // Called directly, so it runs although the puzzle component is disabled in this fixture.
    puzzle->ValidateSlots();
    EXPECT_FALSE(piece->Enabled());
    EXPECT_FLOAT_EQ(alpha(), 0.5f);

    // With (5, 3) and (5, 4) gone, columns 3 to 7 are free in rows 3 and 4, so the 3 x 2 piece
    // fits again, for example at (3, 3).
    board->GetSlot(5, 3)->DestroyBlock();
    board->GetSlot(5, 4)->DestroyBlock();
    puzzle->ValidateSlots();
    EXPECT_TRUE(piece->Enabled());
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
}

} // namespace
