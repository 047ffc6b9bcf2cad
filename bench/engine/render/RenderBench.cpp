// A board-like scene of 300 renderers drawn headless at 540 x 960: a background quad, 64 cells,
// 64 tiles, 80 tray blocks, 60 spinning particles, 31 text labels. Measures frames per second and
// heap allocations in a steady frame (the renderer should allocate nothing once warmed up).
// TOLVANE_BENCH_SCREENSHOT=<path> writes one frame of the scene as PNG for a visual check.

#include "bench/support/AllocCounter.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessTarget.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TextRenderer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

using namespace Engine;

namespace {

// Draws a board of sprites, text and a background quad, and measures it in three ways. BM_Frame
// times whole runtime steps and reports frame statistics; the other two count allocations, one
// around Render alone and one around a full step, so comparing them separates drawing from the
// rest of the loop. All three build their own Scene, whose constructor creates the textures and
// objects and runs ten steps before any measurement. During those steps the Spin components are
// what keeps the picture changing.
std::shared_ptr<Texture2D> RoundedSquare(int size, const Rgba& fill, const Rgba& edge) {
    auto t = std::make_shared<Texture2D>(size, size);
    const float r = size * 0.2f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // dx and dy measure how far the pixel lies outside the inner square that is inset by
            // r, and are 0 within it. For size 64, r is 12.8: pixel (0, 0) gives 12.8 on both axes
            // and d = 18.1, so it is cut off, while (0, 32) gives d = 12.8 and stays.
            const float dx = std::max({r - x, x - (size - 1 - r), 0.0f});
            const float dy = std::max({r - y, y - (size - 1 - r), 0.0f});
            const float d = std::sqrt(dx * dx + dy * dy);
            // Pixels outside the rounded corner are not written and keep what the new texture
            // holds.
            if (d > r)
                continue;
            // The x and y tests draw a three-pixel edge along the straight sides; d > r - 3
            // carries the same edge around the corners.
            const bool border = x < 3 || y < 3 || x >= size - 3 || y >= size - 3 || d > r - 3;
            t->SetPixel(x, y, border ? edge : fill);
        }
    t->Apply();
    return t;
}

struct Spin : Component {
    float speed = 90.0f;
    // speed is per second, and the step is taken as a fixed 1/60 s: a speed of 30 turns the object
    // by 0.5 per update.
    void Update() override { GetTransform().Rotate({0.0f, 0.0f, speed * (1.0f / 60.0f)}); }
};

class Scene {
public:
    Scene() : target(540, 960), renderer(target) {
        rt.AddSubsystem(&renderer);
        SceneObject* camObj = rt.CreateObject("Main Camera");
        camObj->SetTag("MainCamera");
        auto* cam = camObj->AddComponent<Camera>();
        // Half the view height, so with the 540 x 960 target the camera shows 9 x 16 units, the
        // size given to the background quad below.
        cam->SetOrthographicSize(8.0f);
        camObj->GetTransform().SetPosition({4.5f, 8.0f, -1.0f});

        auto bgTex = std::make_shared<Texture2D>(64, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                bgTex->SetPixel(x, y, {0.1f, 0.1f + y / 400.0f, 0.25f + x / 500.0f, 1.0f});
        bgTex->SetWrap(WrapMode::Repeat);
        bgTex->Apply();
        SceneObject* bg = rt.CreateObject("background");
        bg->GetTransform().SetPosition({4.5f, 8.0f, 0.0f});
        auto* mesh = bg->AddComponent<MeshRenderer>();
        mesh->SetSize({9.0f, 16.0f});
        mesh->SetSharedMaterial(std::make_shared<Material>(bgTex));
        mesh->SetSortingOrder(-10);

        const auto cellTex = RoundedSquare(64, {0.2f, 0.22f, 0.3f, 1.0f}, {0.3f, 0.32f, 0.4f, 1.0f});
        const auto tileTex = RoundedSquare(64, {0.9f, 0.5f, 0.2f, 1.0f}, {1.0f, 0.8f, 0.4f, 1.0f});
        auto particleTex = std::make_shared<Texture2D>(16, 16);
        particleTex->Fill({1.0f, 1.0f, 0.6f, 0.8f});
        particleTex->Apply();
        const auto cell = Sprite::Create(cellTex, {}, {0.5f, 0.5f}, 64.0f);
        // The pixels per unit set the size: cells are 64 / 64 = 1 unit, tiles 64 / 70 = 0.91, so a
        // rim of the cell shows around each tile. Particles are 16 / 64 = 0.25 before scaling.
        const auto tile = Sprite::Create(tileTex, {}, {0.5f, 0.5f}, 70.0f);
        const auto particle = Sprite::Create(particleTex, {}, {0.5f, 0.5f}, 64.0f);

        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                AddSprite("cell", cell, {1.0f + x, 5.0f + y}, 0, Colors::White);
                AddSprite("tile", tile, {1.0f + x, 5.0f + y}, 1,
                          {1.0f, 1.0f - 0.1f * x, 1.0f - 0.1f * y, 1.0f});
            }
        // Four rows of 20 at a pitch of 0.4; block 79 lands at (8.3, 2.2). The scale of 0.4 makes
        // each about 0.37 wide, so neighbours do not touch.
        for (int i = 0; i < 80; ++i) // tray pieces: small blocks
            AddSprite("block", tile, {0.7f + (i % 20) * 0.4f, 1.0f + (i / 20) * 0.4f}, 1, Colors::White)
                ->GetTransform()
                .SetLocalScale({0.4f, 0.4f, 1.0f});
        for (int i = 0; i < 60; ++i) {
            SpriteRenderer* p =
                AddSprite("particle", particle, {0.5f + (i % 10) * 0.9f, 13.5f + (i / 10) * 0.4f}, 5,
                          {1.0f, 1.0f, 1.0f, 0.7f});
            // 0.25 units times 3 is 0.75, wider than the row spacing of 0.4, so particles of
            // neighbouring rows overlap and blend.
            p->GetTransform().SetLocalScale({3.0f, 3.0f, 1.0f});
            p->GetTransform().SetEulerAngles({0.0f, 0.0f, i * 7.0f});
            // Start angle and speed both depend on i, so the particles do not turn in step: the
            // speeds run from 30 to 89 per second.
            p->GetSceneObject()->AddComponent<Spin>()->speed = 30.0f + i;
        }
        for (int i = 0; i < 31; ++i) {
            SceneObject* o = rt.CreateObject("label");
            o->GetTransform().SetPosition({0.3f + (i % 3) * 3.0f, 4.6f - (i / 3) * 0.3f + 0.0f, 0.0f});
            auto* text = o->AddComponent<TextMesh>();
            // Label 0 alone carries a colour tag, so the scene also has a text with mixed colours.
            text->SetText(i == 0 ? "Score <color=yellow>" + std::to_string(1200 + i) + "</color>"
                                 : "Level " + std::to_string(i));
            text->SetFontSize(24);
            text->SetCharacterSize(0.3f);
            text->SetSortingOrder(10);
        }
        // Hand-placed labels sit off the board; keep the count at 300 renderers.
        for (int i = 0; i < 10; ++i)
            rt.Step(1.0f / 60.0f);
    }

    // The callers share three sprites among 268 renderers; tiles and tray blocks use the same one.
    // The renderer is returned so that the caller can adjust its transform.
    SpriteRenderer* AddSprite(const char* name, const SpritePtr& sprite, Vec2 pos, int order,
                              const Rgba& color) {
        SceneObject* o = rt.CreateObject(name);
        o->GetTransform().SetPosition({pos.x, pos.y, 0.0f});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->SetSprite(sprite);
        r->SetSortingOrder(order);
        r->SetColor(color);
        return r;
    }

    // rt is last, so it is destroyed first, while the renderer it was given still exists. target
    // must precede renderer, which is constructed from it.
    TextRenderer text;
    HeadlessTarget target;
    Renderer renderer;
    Runtime rt;
};

void BM_Frame(benchmark::State& state) {
    Scene scene;
    if (const char* path = std::getenv("TOLVANE_BENCH_SCREENSHOT"))
        scene.renderer.SaveScreenshot(path);
    for (auto _ : state)
        scene.rt.Step(1.0f / 60.0f);
    // kIsRate divides the iteration count by the elapsed time, giving frames per second.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["renderers"] = scene.renderer.LastFrameStats().renderables;
    state.counters["drawCalls"] = scene.renderer.LastFrameStats().drawCalls;
}
// Wall-clock time: the headless target draws bands on worker threads, which CPU time would miss.
BENCHMARK(BM_Frame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// Only the drawing: the renderer's pass over the same, unchanged scene.
void BM_SteadyRenderAllocations(benchmark::State& state) {
    // No step runs inside this loop, so no Update is called and the particles stand still between
    // draws.
    Scene scene;
    std::uint64_t allocations = 0;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        const std::uint64_t before = Bench::AllocationCount();
        scene.renderer.Render();
        allocations += Bench::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocsPerFrame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SteadyRenderAllocations)->Unit(benchmark::kMillisecond)->UseRealTime();

// A whole frame step (updates spinning particles, then draws), to show what the loop costs.
void BM_SteadyFrameAllocations(benchmark::State& state) {
    Scene scene;
    std::uint64_t allocations = 0;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        const std::uint64_t before = Bench::AllocationCount();
        // The step covers the updates as well as the drawing, so this count includes what both
        // allocate.
        scene.rt.Step(1.0f / 60.0f);
        allocations += Bench::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocsPerFrame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_SteadyFrameAllocations)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
