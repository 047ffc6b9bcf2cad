// The block-puzzle controller on a 10 x 10 board in a headless scene with the real services.
//
// BM_ReleaseClearingTwoLines: the release handler of one drop (through the pointer service's
//   release signal) that fills (0, 0) and so completes row 0 and column 0: placement, the line
//   checks, freeing and colouring 19 blocks, 20 score writes, the start of the dissolve routine
//   and the re-validation of the three pieces still on offer (3 x 3 squares whose only place lies
//   late in the search order). The tray has four places: the dropped piece's and three waiting
//   ones. Resetting the board between drops is not timed.
// BM_DragFrame: one whole frame step (physics, input, every Update, routines) while a piece is
//   dragged and 60 score particles fly to their target. Arg 0: an open board, the cursor position
//   is highlighted; Arg 1: a crowded board where the piece fits in one place only (a full search
//   every frame and the hint painted). Reports heap allocations per frame (target 0).

#include "animation/DelayedMoveToTransform.h"
#include "audio/AudioManager.h"
#include "bench/support/AllocCounter.h"
#include "blockpuzzle/GamePieceSlot.h"
#include "blockpuzzle/Puzzle.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/GameManager.h"
#include "framework/PanelManager.h"
#include "pool/PoolManager.h"
#include "scores/PlayerStats.h"
#include "scores/ScoreManager.h"
#include "view/CameraController.h"
#include "view/MouseManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

using namespace Engine;
using namespace Tolvane;

namespace {

constexpr int kSide = 10;
constexpr float kDt = 1.0f / 60.0f;

GamePieceDefinition Shape(int width, int height, int score) {
    GamePieceDefinition d;
    d.width = width;
    d.height = height;
    d.score = score;
    d.colors = {{0.9f, 0.4f, 0.2f, 1.0f}};
    d.map.assign(static_cast<std::size_t>(width * height), 1);
    return d;
}

struct PuzzleScene {
    PrefsStore store;
    Prefs::Scope prefs{store};
    LogCapture log; // keeps the pool's growth warnings quiet
    Runtime rt;
    PhysicsWorld2D physics{rt};
    InputSystem input{rt};

    GameBoardDefinition boardDefinition;
    std::deque<GameMode> modes;
    Camera* camera = nullptr;
    GameBoard* board = nullptr;
    MouseManager* mouse = nullptr;
    PoolSystem::PoolManager* pool = nullptr;
    std::vector<GamePieceSlot*> places;
    Puzzle* puzzle = nullptr;

    TemplateRef slotTemplate = MakeTemplate("Slot", [](SceneObject& o) {
        auto* bg = o.AddComponent<SpriteRenderer>();
        auto* fg = Runtime::Current().CreateObject("foreground", &o)->AddComponent<SpriteRenderer>();
        auto* states = o.AddComponent<SpriteStateMachine>();
        states->foreground = fg;
        states->background = bg;
        states->states.resize(3);
        states->states[0].name = "normal";
        states->states[1].name = "highlight";
        states->states[2].name = "hint";
        o.AddComponent<GameBoardSlot>()->background = bg;
        o.AddComponent<BoxCollider2D>();
    });
    TemplateRef blockTemplate =
        MakeTemplate("Block", [](SceneObject& o) { o.AddComponent<SpriteRenderer>(); });
    TemplateRef pieceTemplate = MakeTemplate(
        "Piece", [this](SceneObject& o) { o.AddComponent<GamePiece>()->pieceTemplate = blockTemplate; });
    TemplateRef particleTemplate = MakeTemplate("ScoreParticle", [](SceneObject& o) {
        o.AddComponent<SpriteRenderer>();
        // Without gravity the particles keep circling their target for the whole measurement.
        o.AddComponent<Rigidbody2D>()->SetGravityScale(0.0f);
        auto* move = o.AddComponent<DelayedMoveToTransform>();
        move->speed = 0.2f;
        move->delay = 0.5f;
    });

    // Place i deals only pieces[i].
    explicit PuzzleScene(const std::vector<const GamePieceDefinition*>& pieces) {
        Screen::SetSize(540, 960);
        Random::InitState(3);
        boardDefinition.width = boardDefinition.height = kSide;
        boardDefinition.map.assign(kSide * kSide, 1);
        boardDefinition.blockCount = kSide * kSide;
        GameManager* manager = nullptr;
        SceneObject* target = nullptr;
        {
            Runtime::BuildScope scope(rt);
            SceneObject* cam = rt.CreateObject("Main Camera");
            cam->SetTag("MainCamera");
            camera = cam->AddComponent<Camera>();
            auto* controller = cam->AddComponent<CameraController>();
            board = rt.CreateObject("Board")->AddComponent<GameBoard>();
            board->boardTemplate = slotTemplate;
            board->cameraController = controller;
            SceneObject* services = rt.CreateObject("Services");
            manager = services->AddComponent<GameManager>();
            mouse = services->AddComponent<MouseManager>();
            services->AddComponent<PlayerStats>();
            services->AddComponent<ScoreManager>();
            services->AddComponent<PanelManager>();
            auto* audio = services->AddComponent<AudioManager>();
            // Effects off: the sound service returns at once (no log line per sound).
            audio->SetSfxEnabled(false);
            pool = services->AddComponent<PoolSystem::PoolManager>();
            target = rt.CreateObject("ScoreLabel");
            for (const auto* piece : pieces) {
                modes.emplace_back();
                modes.back().gamePieceDefinitions = {piece};
                manager->gameModes.push_back(&modes.back());
            }
        }
        board->GenerateBoard(boardDefinition, true);
        target->GetTransform().SetPosition(World(1.0f, kSide + 1.0f));
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            manager->SetMode(&modes[i]);
            Runtime::BuildScope scope(rt);
            SceneObject* obj = rt.CreateObject("Place" + std::to_string(i));
            obj->GetTransform().SetPosition(PlaceCentre(static_cast<int>(i)));
            obj->AddComponent<BoxCollider2D>()->SetSize({2.0f, 2.0f});
            auto* place = obj->AddComponent<GamePieceSlot>();
            place->gameBoard = board;
            place->pieceTemplate = pieceTemplate;
            place->slotSize = {2.0f, 2.0f};
            places.push_back(place);
        }
        Runtime::BuildScope scope(rt);
        puzzle = rt.CreateObject("Puzzle")->AddComponent<Puzzle>();
        puzzle->gameBoard = board;
        for (auto* place : places) {
            place->puzzle = puzzle;
            puzzle->gamePieceSlots.emplace_back(place);
        }
        puzzle->particleTarget = target;
        puzzle->particleTemplate = particleTemplate;
    }

    Vec3 World(float x, float y) const { return board->GetTransform().TransformPoint({x, y, 0.0f}); }
    Vec3 PlaceCentre(int i) const { return World(1.0f + 2.5f * static_cast<float>(i), -2.5f); }
    Vec2 Screen(const Vec3& world) const {
        const Vec3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    Vec2 CellOnScreen(Int2 cell) const {
        return Screen(World(static_cast<float>(cell.x), static_cast<float>(cell.y)));
    }
    void Occupy(Int2 cell) {
        GameBoardSlot* slot = board->GetSlot(cell.x, cell.y);
        if (slot->free)
            slot->SetBlock(rt.Instantiate(*blockTemplate));
    }
    // Occupies every cell but the given ones (and leaves those free).
    void OccupyAllBut(const std::vector<Int2>& freeCells) {
        for (int x = 0; x < kSide; ++x)
            for (int y = 0; y < kSide; ++y) {
                bool keep = false;
                for (Int2 c : freeCells)
                    keep = keep || c == Int2(x, y);
                if (!keep)
                    Occupy({x, y});
            }
    }
    void Steps(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i)
            rt.Step(dt);
    }
    // A drop through the pointer: press the place, drag over the cell, let go.
    void DropOn(int place, Int2 cell) {
        ScriptedInput::PointerDown(Screen(PlaceCentre(place)));
        rt.Step(kDt);
        ScriptedInput::PointerMove(CellOnScreen(cell));
        rt.Step(kDt);
        ScriptedInput::PointerUp();
        rt.Step(kDt);
    }
    void DespawnParticles() {
        if (PoolSystem::PoolBucket* bucket = pool->GetBucket(particleTemplate, false))
            for (auto& record : bucket->pool)
                if (record.allocated)
                    pool->Despawn(record, 0.0f);
    }
};

void BM_ReleaseClearingTwoLines(benchmark::State& state) {
    const GamePieceDefinition single = Shape(1, 1, 1);
    const GamePieceDefinition square = Shape(3, 3, 9);
    PuzzleScene scene({&single, &square, &square, &square});
    // Free: (0, 0), the diagonal and the top-right 3 x 3 corner (the squares' only place). Every
    // row and column but row 0 and column 0 keeps a free cell.
    std::vector<Int2> freeCells{{0, 0}};
    for (int i = 1; i <= 6; ++i)
        freeCells.push_back({i, i});
    for (int x = 7; x < kSide; ++x)
        for (int y = 7; y < kSide; ++y)
            freeCells.push_back({x, y});
    scene.OccupyAllBut(freeCells);
    ScriptedInput::PointerMove(scene.CellOnScreen({0, 0}));
    scene.Steps(40); // the pieces have risen into the tray; the pointer rests on (0, 0)

    bool cleared = true;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.places[0]->GenerateRandom();
        scene.puzzle->SetSelected(scene.places[0]->gamePiece.Get());
        state.ResumeTiming();

        const std::uint64_t before = Bench::AllocationCount();
        scene.mouse->mouseUpEvent.Invoke(0);
        allocations += Bench::AllocationCount() - before;

        state.PauseTiming();
        cleared = cleared && scene.board->IsSlotFree(5, 0) && scene.board->IsSlotFree(0, 5);
        scene.Steps(21, 0.05f); // the dissolve routine ends
        scene.DespawnParticles();
        for (int i = 1; i < kSide; ++i) {
            scene.Occupy({i, 0});
            scene.Occupy({0, i});
        }
        state.ResumeTiming();
    }
    state.counters["allocs_per_drop"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    if (!cleared)
        state.SkipWithError("a drop did not clear row 0 and column 0");
    for (std::size_t i = 1; i < scene.places.size(); ++i)
        if (!scene.places[i]->gamePiece || !scene.places[i]->gamePiece->Enabled())
            state.SkipWithError("a waiting square was dimmed or taken away");
}
BENCHMARK(BM_ReleaseClearingTwoLines)->Unit(benchmark::kMicrosecond);

void BM_DragFrame(benchmark::State& state) {
    const bool crowded = state.range(0) == 1;
    const GamePieceDefinition column = Shape(1, 2, 2);
    const GamePieceDefinition square = Shape(3, 3, 9);
    // Places 0 to 2 deal the columns that make the particles, place 3 the square that is dragged.
    PuzzleScene scene({&column, &column, &column, &square});
    // Rows 0 to 5 are full but for (0, y); rows 6 to 9 are empty.
    std::vector<Int2> freeCells;
    for (int y = 0; y < 6; ++y)
        freeCells.push_back({0, y});
    for (int y = 6; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            freeCells.push_back({x, y});
    scene.OccupyAllBut(freeCells);
    scene.Steps(40);
    for (int i = 0; i < 3; ++i)
        scene.DropOn(i, {0, 2 * i}); // two rows of 10 each
    scene.Steps(25, 0.05f);          // every cleared block has become a particle
    if (scene.pool->AllocatedCount() != 60) {
        state.SkipWithError("expected 60 particles in flight");
        return;
    }

    Int2 a{2, 3};
    Int2 b{5, 6};
    if (crowded) {
        // The square's only place is the top-right corner; every row and column keeps a free cell.
        std::vector<Int2> keep;
        for (int i = 0; i < 7; ++i)
            keep.push_back({i, i});
        for (int x = 7; x < kSide; ++x)
            for (int y = 7; y < kSide; ++y)
                keep.push_back({x, y});
        scene.OccupyAllBut(keep);
        a = {1, 1};
        b = {4, 4};
    }
    ScriptedInput::PointerDown(scene.Screen(scene.PlaceCentre(3)));
    scene.rt.Step(kDt);
    GamePiece* piece = scene.places[3]->gamePiece.Get();
    if (!piece || scene.puzzle->Selected() != piece) {
        state.SkipWithError("the square was not picked up");
        return;
    }
    int frame = 0;
    auto dragFrame = [&] {
        ScriptedInput::PointerMove(scene.CellOnScreen(frame++ % 2 ? b : a));
        scene.rt.Step(kDt);
    };
    for (int i = 0; i < 30; ++i) // warm-up
        dragFrame();
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state)
        dragFrame();
    state.counters["allocs_per_frame"] =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    const Int2 painted = crowded ? Int2(7, 7) : (frame % 2 ? a : b);
    const std::string expected = crowded ? "hint" : "highlight";
    if (scene.board->GetSlotSpriteStateName(painted) != expected || scene.pool->AllocatedCount() != 60)
        state.SkipWithError("the drag did not paint what it should");
}
BENCHMARK(BM_DragFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
