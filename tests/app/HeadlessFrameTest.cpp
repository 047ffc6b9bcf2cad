// A headless frame redraws only the tiles whose drawing changed; the rest is kept from the frame
// before. Played by the bots through the whole game (sprites, texts, particles, panels, level
// changes), every frame must come out exactly as when each one is drawn whole.

#include "app/AppHost.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/FrameSignature.h"
#include "engine/render/HeadlessTarget.h"
#include "engine/render/Renderer.h"
#include "game/BlockAutoplay.h"
#include "game/GameContent.h"
#include "game/GameScene.h"
#include "game/PathAutoplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace Tolvane;

namespace {

struct Played {
    std::vector<std::uint64_t> frames; // a digest of each frame's pixels
    // Read once from the target at the end of the run, while pixelsShown grows by a full surface
    // area per frame; their ratio tells how much was redrawn.
    long long pixelsDrawn = 0;
    long long pixelsShown = 0;
};

// Builds preferences, content, runtime and host anew with a fixed random seed, so two calls with
// the same state and frame count differ only in redrawWhole.
Played Play(const char* state, bool redrawWhole, int frames) {
    Engine::PrefsStore prefs; // in memory
    Engine::Prefs::Scope prefsScope{prefs};
    Engine::Random::InitState(11);
    GameContent content;
    std::vector<std::string> errors, warnings;
    EXPECT_TRUE(LoadGameContent(TOLVANE_LEVELS_FILE, TOLVANE_PIECES_FILE, content, errors, warnings));
    // Takes the bots' printed lines. The bots keep this pointer, so it is closed only after the
    // block holding the runtime has ended.
    std::FILE* quiet = std::tmpfile();
    Played run;
    {
        Engine::Runtime rt;
        rt.AddSubsystem(&prefs);
        {
            Engine::AppLoopOptions options;
            options.display.headless = true;
            AppHost host(rt, options);
            auto& target = dynamic_cast<Engine::HeadlessTarget&>(host.Loop().GetRenderer().Target());
            target.SetRedrawWhole(redrawWhole);
            GameSceneOptions scene;
            scene.startState = state;
            RegisterGameScene(rt, content, scene);
            rt.LoadSceneNow(kGameSceneName);
            // Compared as a std::string because comparing two const char* would compare addresses,
            // not text.
            if (std::string(state) == kPathPuzzleState)
                rt.CreateObject("Bot")->AddComponent<PathAutoplay>()->output = quiet;
            else
                rt.CreateObject("Bot")->AddComponent<BlockAutoplay>()->output = quiet;
            const SDL_Surface* surface = target.Surface();
            for (int i = 0; i < frames; ++i) {
                EXPECT_TRUE(host.Loop().Frame());
                Engine::FrameSignature digest;
                for (int y = 0; y < surface->h; ++y) {
                    // Rows are stepped by pitch, which may be larger than the width in bytes when
                    // rows are padded; padding stays out of the digest.
                    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) +
                                      static_cast<std::ptrdiff_t>(y) * surface->pitch;
                    // Each step takes 8 bytes, two 4-byte pixels, so the width must be even: a
                    // 540-pixel row is 2160 bytes, or 270 words.
                    for (int x = 0; x < surface->w * 4; x += 8) {
                        std::uint64_t word;
                        std::memcpy(&word, row + x, 8);
                        digest.Add(word);
                    }
                }
                run.frames.push_back(digest.Value());
                run.pixelsShown += static_cast<long long>(surface->w) * surface->h;
            }
            // Has to be read here, while the host that owns the loop and its renderer is still
            // alive.
            run.pixelsDrawn = target.PixelsDrawn();
        }
        rt.RemoveSubsystem(&prefs);
    }
    std::fclose(quiet);
    return run;
}

class HeadlessFrames : public ::testing::TestWithParam<const char*> {};

TEST_P(HeadlessFrames, ChangedTilesGiveTheFramesDrawnWhole) {
    constexpr int kFrames = 600;
    const Played tiles = Play(GetParam(), false, kFrames);
    const Played whole = Play(GetParam(), true, kFrames);
    // Must hold before std::mismatch, which is given no end for the second range.
    ASSERT_EQ(tiles.frames.size(), whole.frames.size());
    const auto differs = std::mismatch(tiles.frames.begin(), tiles.frames.end(), whole.frames.begin()).first;
    // With no difference, mismatch returns the end, so the distance is 600; a first difference at
    // index 37 would give 37.
    EXPECT_EQ(differs - tiles.frames.begin(), kFrames) << "the first frame that differs";
    // The picture moves, and most of it is kept from frame to frame.
    EXPECT_NE(tiles.frames.front(), tiles.frames.back());
    // Shows that SetRedrawWhole took effect, so the comparison really is against frames drawn in
    // full.
    EXPECT_EQ(whole.pixelsDrawn, whole.pixelsShown);
    EXPECT_LT(tiles.pixelsDrawn, whole.pixelsDrawn / 2);
}

INSTANTIATE_TEST_SUITE_P(BothPuzzles, HeadlessFrames, ::testing::Values(kBlockPuzzleState, kPathPuzzleState),
                         [](const auto& info) {
                             return std::string(info.param) == kBlockPuzzleState ? "Block" : "Path";
                         });

} // namespace
