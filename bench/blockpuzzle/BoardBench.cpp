// Cost of mapping the pointer to a cell on a generated 10 x 10 board.

#include "bench/support/AllocCounter.h"
#include "blockpuzzle/GameBoard.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/render/Camera.h"

#include <benchmark/benchmark.h>

using namespace Engine;
using namespace Tolvane;

namespace {

void BM_GetBoardPosition10x10(benchmark::State& state) {
    Screen::SetSize(540, 960);
    Runtime rt;
    PhysicsWorld2D physics{rt};
    InputSystem input{rt};
    GameBoard* board = nullptr;
    Camera* camera = nullptr;
    TemplateRef slot = MakeTemplate("Slot", [](SceneObject& o) {
        o.AddComponent<SpriteStateMachine>()->states.resize(1);
        o.AddComponent<GameBoardSlot>();
        o.AddComponent<BoxCollider2D>();
    });
    GameBoardDefinition definition;
    definition.width = 10;
    definition.height = 10;
    // One entry per cell, 10 x 10 = 100, so a change of width or height needs this count changed
    // too.
    definition.map.assign(100, 1);
    {
        Runtime::BuildScope scope(rt);
        auto* camObject = rt.CreateObject("Main Camera");
        camObject->SetTag("MainCamera");
        camera = camObject->AddComponent<Camera>();
        auto* controller = camObject->AddComponent<CameraController>();
        board = rt.CreateObject("Board")->AddComponent<GameBoard>();
        board->boardTemplate = slot;
        board->cameraController = controller;
    }
    // Called once the build scope has closed, with the template and the camera controller already
    // set on the board.
    board->GenerateBoard(definition, true);
    // In board space this lies 0.2 and 0.3 units off the whole coordinates (4, 6), so the mapping
    // has to snap to a cell and cannot rely on an exact hit. The camera then turns the world point
    // into the screen position given to the pointer.
    const Vec3 world = board->GetTransform().TransformPoint({4.2f, 6.3f, 0.0f});
    const Vec3 screen = camera->WorldToScreenPoint(world);
    ScriptedInput::PointerMove({screen.x, screen.y});
    // One frame runs between the scripted move and the first query, so the input step has seen the
    // new pointer position.
    rt.Step(0.02f);
    if (board->GetBoardPosition() != Int2(4, 6))
        state.SkipWithError("the pointer does not map to cell (4, 6)");
    const std::uint64_t before = Bench::AllocationCount();
    // The pointer rests and no frame runs in this loop, so each pass asks for the same cell.
    for (auto _ : state)
        benchmark::DoNotOptimize(board->GetBoardPosition());
    state.counters["allocs_per_call"] =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GetBoardPosition10x10);

} // namespace

BENCHMARK_MAIN();
