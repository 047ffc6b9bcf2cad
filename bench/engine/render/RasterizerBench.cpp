// A whole headless frame shaped like the block game's (a half-size opaque background stretched to
// 540 x 960, 100 tinted rounded cells, a fifth of them translucent, 24 translucent labels), drawn
// three ways: by SoftwareRasterizer on one thread, by the headless target (bands on up to four
// threads, every frame whole), and by SDL's own software renderer (SdlCanvas on a surface).
// The game itself redraws only changed tiles (game_run_bench); this is the cost of a full frame.

#include "engine/render/HeadlessTarget.h"
#include "engine/render/SdlCanvas.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/Texture2D.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <vector>

using namespace Engine;

namespace {

constexpr int kWidth = 540, kHeight = 960;

struct Frame {
    Texture2D background{270, 480, TextureFormat::RGBA32};
    Texture2D cell{46, 46};
    Texture2D label{120, 30};
    DrawList list;
    FrameDraw draw;

    Frame() {
        for (int y = 0; y < background.Height(); ++y)
            for (int x = 0; x < background.Width(); ++x)
                background.SetPixel(x, y, {0.1f, 0.1f + 0.2f * y / 480.0f, 0.3f, 1.0f});
        for (int y = 0; y < 46; ++y)
            for (int x = 0; x < 46; ++x) {
                const int dx = std::max({6 - x, x - 39, 0}), dy = std::max({6 - y, y - 39, 0});
                cell.SetPixel(x, y, {0.9f, 0.9f, 0.9f, dx * dx + dy * dy > 36 ? 0.0f : 1.0f});
            }
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 120; ++x)
                label.SetPixel(x, y, {1, 1, 1, (x * 7 + y * 3) % 5 == 0 ? 0.9f : 0.0f});
        background.Apply();
        cell.Apply();
        label.Apply();
        list.AddQuad(&background, {0, 0}, {kWidth, kHeight}, {0, 0}, {1, 1}, Colors::White);
        for (int i = 0; i < 100; ++i)
            list.AddQuad(&cell, {25.0f + 49.0f * (i % 10), 235.0f + 49.0f * (i / 10)}, {46, 46}, {0, 0},
                         {1, 1},
                         {0.3f + 0.07f * (i % 10), 0.5f, 0.9f - 0.05f * (i / 10), i % 5 == 0 ? 0.6f : 1.0f});
        for (int i = 0; i < 24; ++i)
            list.AddQuad(&label, {20.0f + 130.0f * (i % 4), 20.0f + 150.0f * (i / 4)}, {120, 30}, {0, 0},
                         {1, 1}, Colors::White);
        draw.clear = Colors::Black;
        draw.passes[draw.passCount++] = {&list, false, {}};
    }
};

void BM_WholeFrameOneThread(benchmark::State& state) {
    Frame frame;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    PixelBuffer buffer{pixels.data(), kWidth, kHeight, kWidth};
    for (auto _ : state) {
        SoftwareRasterizer::DrawFrame(buffer, frame.draw, {0, 0, kWidth, kHeight});
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_WholeFrameOneThread)->Unit(benchmark::kMillisecond);

void BM_WholeFrameHeadlessTarget(benchmark::State& state) {
    Frame frame;
    HeadlessTarget target(kWidth, kHeight);
    target.SetRedrawWhole(true);
    RenderStats stats;
    for (auto _ : state)
        target.DrawFrame(frame.draw, stats);
    state.counters["bands"] = BandedRasterizer::DefaultBands(kHeight);
}
BENCHMARK(BM_WholeFrameHeadlessTarget)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WholeFrameSdlSoftwareRenderer(benchmark::State& state) {
    Frame frame;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        state.SkipWithError(SDL_GetError());
        if (surface)
            SDL_FreeSurface(surface);
        return;
    }
    {
        SdlCanvas canvas(renderer); // owns the renderer
        RenderStats stats;
        for (auto _ : state) {
            canvas.Clear(frame.draw.clear);
            canvas.Draw(frame.list, nullptr, stats);
        }
    }
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_WholeFrameSdlSoftwareRenderer)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
