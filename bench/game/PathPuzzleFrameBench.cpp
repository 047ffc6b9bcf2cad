// Game logic of a path-puzzle frame on the largest level while the player drags: the real scene,
// stepped without drawing, with the pointer moving inside the head cell (the path stays as it is)
// or cutting back and re-extending one cell (the path shrinks and grows again).

#include "bench/support/AllocCounter.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "framework/GameManager.h"
#include "game/GameContent.h"
#include "game/GameScene.h"
#include "pathpuzzle/PathPuzzle.h"
#include "pathpuzzle/PathSolver.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace Engine;
using namespace Tolvane;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Member order matters: rt comes first, so it outlives the physics, input and event objects
// declared after it, which are destroyed in reverse order.
struct DragScene {
    Runtime rt;
    PhysicsWorld2D physics{rt};
    InputSystem input{rt};
    UI::EventSystem events;
    GameContent content;
    PathPuzzle* puzzle = nullptr;
    std::vector<Int2> solution;

    DragScene() {
        // The member function Screen below doesn't hide Engine::Screen here, because a name before
        // :: is looked up only among types and namespaces.
        Screen::SetSize(540, 960);
        rt.AddSubsystem(&events);
        std::vector<std::string> errors, warnings;
        if (!LoadGameContent(TOLVANE_LEVELS_FILE, TOLVANE_PIECES_FILE, content, errors, warnings))
            std::abort();
        // Start on the level with the most cells.
        int largest = 0;
        // The strict comparison keeps the first of equally large levels: block counts 12, 30, 30
        // pick index 1.
        for (int i = 0; i < static_cast<int>(content.levels.size()); ++i)
            if (content.levels[i].blockCount > content.levels[largest].blockCount)
                largest = i;
        Prefs::DeleteAll();
        // The prefs carry the chosen level into the scene, so they are cleared and written before
        // it loads.
        Prefs::SetInt(PathPuzzle::CURRENT_LEVEL_KEY, largest);
        GameSceneOptions options;
        options.startState = kPathPuzzleState;
        RegisterGameScene(rt, content, options);
        rt.LoadSceneNow(kGameSceneName);
        rt.Step(kDt);
        puzzle = GameManager::Instance()->GetSceneObject()->GetComponentInChildren<PathPuzzle>(true);
        solution = SolvePath(puzzle->CurrentLevel()).path;
    }
    // Unregisters events while both objects are alive; as a later member than rt, it would
    // otherwise be gone before the runtime.
    ~DragScene() { rt.RemoveSubsystem(&events); }

    // Cells are one unit apart in the board's local space, so offset is in fractions of a cell:
    // cell (3, 2) with offset (0.1, 0) gives local (3.1, 2), which then goes through world space
    // to screen coordinates.
    Vec2 Screen(Int2 cell, Vec2 offset = {0.0f, 0.0f}) const {
        const Vec3 world = puzzle->gameBoard->GetTransform().TransformPoint(
            {static_cast<float>(cell.x) + offset.x, static_cast<float>(cell.y) + offset.y, 0.0f});
        const Vec3 s = Camera::Main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Draws all but the last cell of the solution and keeps the button held.
    void DrawMostOfThePath() {
        ScriptedInput::PointerDown(Screen(solution[0]));
        rt.Step(kDt);
        // One step per cell lets the game handle each move by itself. With 5 solution cells, the
        // press takes index 0 and the loop 1 to 3, leaving index 4 undrawn.
        for (std::size_t i = 1; i + 1 < solution.size(); ++i) {
            ScriptedInput::PointerMove(Screen(solution[i]));
            rt.Step(kDt);
        }
    }
};

void Report(benchmark::State& state, std::uint64_t allocations) {
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_DragInsideTheHeadCell(benchmark::State& state) {
    DragScene scene;
    scene.DrawMostOfThePath();
    const Int2 head = scene.puzzle->Head();
    for (int i = 0; i < 30; ++i) { // warm-up
        // The x offset alternates between -0.1 and +0.1 of a cell, so the pointer really moves
        // each frame yet stays near the cell's centre.
        ScriptedInput::PointerMove(scene.Screen(head, {0.2f * (i % 2) - 0.1f, 0.0f}));
        scene.rt.Step(kDt);
    }
    int frame = 0;
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        ScriptedInput::PointerMove(scene.Screen(head, {0.2f * (frame++ % 2) - 0.1f, 0.1f}));
        scene.rt.Step(kDt);
    }
    Report(state, Bench::AllocationCount() - before);
    // A moved head would mean the run timed path changes instead of an idle drag, so its result is
    // rejected.
    if (scene.puzzle->Head() != head)
        state.SkipWithError("the head moved");
}
BENCHMARK(BM_DragInsideTheHeadCell)->Unit(benchmark::kMicrosecond);

void BM_DragBackAndForthOneCell(benchmark::State& state) {
    DragScene scene;
    scene.DrawMostOfThePath();
    const std::size_t n = scene.solution.size();
    // Drawing stopped at index n - 2, which is therefore the head, and n - 3 is the cell before
    // it; the solution needs at least 3 cells.
    const Int2 back = scene.solution[n - 3];
    const Int2 head = scene.solution[n - 2];
    // The last warm-up pass, i = 29, ends on head, so the first timed frame, which goes to back,
    // is a real cut.
    for (int i = 0; i < 30; ++i) {
        ScriptedInput::PointerMove(scene.Screen(i % 2 ? head : back));
        scene.rt.Step(kDt);
    }
    int frame = 0;
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        // Even frames shrink the path and odd ones grow it, so the reported time averages the two.
        ScriptedInput::PointerMove(scene.Screen(frame++ % 2 ? head : back));
        scene.rt.Step(kDt);
    }
    Report(state, Bench::AllocationCount() - before);
}
BENCHMARK(BM_DragBackAndForthOneCell)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
