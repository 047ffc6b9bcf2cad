// A turning, lit 2,024-triangle sphere over a board-like 2D scene (background, 64 cells, 64 tiles,
// 30 labels) drawn headless at 540 x 960: frame time and heap allocations per steady frame.
// TOLVANE_BENCH_SCREENSHOT=<path> writes one frame as PNG for a visual check.

#include "bench/support/AllocCounter.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessTarget.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TextRenderer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

using namespace Engine;

namespace {

// Builds a 2D board with a rotating sphere in front of it, then times whole runtime steps. The
// Scene constructor creates every object and runs ten steps, so first-use work is over before the
// loop starts. Each iteration then advances Turn and draws through the renderer registered with
// the runtime, with the allocation count read just before and after the step.
struct Turn : Component {
    void Update() override { GetTransform().Rotate({10.0f / 60.0f, 30.0f / 60.0f, 0.0f}); }
};

class Scene {
public:
    Scene() : target(540, 960), renderer(target) {
        rt.AddSubsystem(&renderer);
        SceneObject* camObj = rt.CreateObject("Main Camera");
        camObj->SetTag("MainCamera");
        // The size is half the view height: 16 units tall and 16 * 540 / 960 = 9 wide. Centred on
        // (4.5, 8), the camera sees x 0 to 9 and y 0 to 16, at 60 pixels per unit.
        camObj->AddComponent<Camera>()->SetOrthographicSize(8.0f);
        camObj->GetTransform().SetPosition({4.5f, 8.0f, -1.0f});
        rt.CreateObject("sun")->AddComponent<Light>()->GetTransform().SetEulerAngles({40.0f, 30.0f, 0.0f});

        auto white = std::make_shared<Texture2D>(16, 16);
        white->Fill(Colors::White);
        white->Apply();
        // 16 pixels at 16 pixels per unit make a sprite of one unit, so the local scales below are
        // sizes in world units.
        const auto square = Sprite::Create(white, {}, {0.5f, 0.5f}, 16.0f);
        AddSprite(square, {4.5f, 8.0f}, -10, {0.1f, 0.12f, 0.25f, 1.0f})
            ->GetTransform()
            .SetLocalScale({9, 16, 1});
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                AddSprite(square, {1.0f + x, 5.0f + y}, 0, {0.2f, 0.22f, 0.3f, 1.0f})
                    ->GetTransform()
                    .SetLocalScale({0.95f, 0.95f, 1});
                // Tiles fade in green along x and in blue along y; at x = 7 green is 1 - 0.7 =
                // 0.3. The alpha of 0.8 makes each tile blend with the cell under it.
                AddSprite(square, {1.0f + x, 5.0f + y}, 1, {1.0f, 1.0f - 0.1f * x, 1.0f - 0.1f * y, 0.8f})
                    ->GetTransform()
                    .SetLocalScale({0.8f, 0.8f, 1});
            }
        for (int i = 0; i < 30; ++i) {
            SceneObject* o = rt.CreateObject("label");
            // Three columns, 3 units apart, with rows going down by 0.3: label 29 is in column 2,
            // row 9, at (6.3, 1.9).
            o->GetTransform().SetPosition({0.3f + (i % 3) * 3.0f, 4.6f - (i / 3) * 0.3f, 0.0f});
            auto* text = o->AddComponent<TextMesh>();
            text->SetText("Level " + std::to_string(i));
            text->SetFontSize(24);
            text->SetCharacterSize(0.3f);
            text->SetSortingOrder(10);
        }
        SceneObject* model = rt.CreateObject("model");
        model->GetTransform().SetPosition({4.5f, 9.0f, 5.0f});
        auto* mesh = model->AddComponent<MeshRenderer>();
        mesh->SetMesh(MeshBuilders::Sphere(2.5f, 46, {0.9f, 0.6f, 0.3f, 1.0f}));
        // Order 5 lies between the tiles at 1 and the labels at 10, although the sphere's z of 5
        // is farther from the camera than both.
        mesh->SetSortingOrder(5);
        model->AddComponent<Turn>();
        triangles = mesh->GetMesh()->TriangleCount();
        for (int i = 0; i < 10; ++i)
            rt.Step(1.0f / 60.0f);
    }

    SpriteRenderer* AddSprite(const SpritePtr& sprite, Vec2 pos, int order, const Rgba& color) {
        SceneObject* o = rt.CreateObject("sprite");
        o->GetTransform().SetPosition({pos.x, pos.y, 0.0f});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->SetSprite(sprite);
        r->SetSortingOrder(order);
        r->SetColor(color);
        return r;
    }

    // Declaration order matters: the renderer is built from target, and rt comes last so that it
    // is destroyed before the renderer it points to.
    TextRenderer text;
    HeadlessTarget target;
    Renderer renderer;
    Runtime rt;
    int triangles = 0;
};

void BM_MeshOver2DFrame(benchmark::State& state) {
    Scene scene;
    // Done before the loop, so writing the image is not part of the timing.
    if (const char* path = std::getenv("TOLVANE_BENCH_SCREENSHOT"))
        scene.renderer.SaveScreenshot(path);
    std::uint64_t allocations = 0;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        const std::uint64_t before = Bench::AllocationCount();
        scene.rt.Step(1.0f / 60.0f);
        allocations += Bench::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocsPerFrame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["meshTriangles"] = scene.triangles;
}
// Wall-clock time: the headless target draws bands on worker threads, which CPU time would miss.
BENCHMARK(BM_MeshOver2DFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
