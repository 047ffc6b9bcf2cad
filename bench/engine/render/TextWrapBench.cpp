// Word wrap of very long texts: the time per character stays flat as the text grows (a single word
// of 100,000 characters, like a hostile name, and the same length of ordinary words).

#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

void WrapText(benchmark::State& state, bool oneWord) {
    Engine::FontLibrary fonts;
    TTF_Font* font = fonts.Get(32, false);
    const auto length = static_cast<std::size_t>(state.range(0));
    std::string text;
    while (text.size() < length)
        text += oneWord ? "W" : "tile ";
    const std::vector<Engine::TextRun> runs{{text, Engine::Colors::White}};
    for (auto _ : state)
        benchmark::DoNotOptimize(Engine::LayOutText(font, runs, 500.0f));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(length));
}

void BM_WrapOneLongWord(benchmark::State& state) {
    WrapText(state, true);
}
void BM_WrapManyWords(benchmark::State& state) {
    WrapText(state, false);
}

BENCHMARK(BM_WrapOneLongWord)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WrapManyWords)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);

} // namespace
