// The same seed and the same (bot-made) input give the same game, frame by frame: a hash of every
// object's state and of the progress keys is taken after each frame of a few thousand, for both
// puzzles, and two runs in one process must agree exactly.

#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "game/BlockAutoplay.h"
#include "game/GameContent.h"
#include "game/GameScene.h"
#include "game/PathAutoplay.h"
#include "platform/SandboxLeaderboardService.h"
#include "tests/game/HeadlessGame.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

using namespace Engine;
using namespace Tolvane;

namespace {

// FNV-1a over the bytes of plain values.
struct Hash {
    std::uint64_t value = 1469598103934665603ull;
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
            value = (value ^ p[i]) * 1099511628211ull;
    }
    void Float(float f) {
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(f);
        Bytes(&bits, sizeof bits);
    }
    void Text(const std::string& s) { Bytes(s.data(), s.size() + 1); }
};

void HashObject(Hash& h, const Transform& t) {
    const SceneObject& obj = t.GetSceneObject();
    h.Text(obj.Name());
    const bool active = obj.ActiveSelf();
    h.Bytes(&active, sizeof active);
    const Vec3 p = t.Position();
    h.Float(p.x);
    h.Float(p.y);
    h.Float(p.z);
    const Vec3 s = t.LocalScale();
    h.Float(s.x);
    h.Float(s.y);
    for (const Transform* child : t.Children())
        HashObject(h, *child);
}

enum class Bot { Path, Block };

// Plays `frames` frames from a fresh store with the given seed; one hash per frame.
std::vector<std::uint64_t> Play(Bot bot, std::uint32_t seed, int frames) {
    Prefs::DeleteAll();
    Random::InitState(seed);
    Screen::SetSize(540, 960);
    std::vector<std::uint64_t> hashes;
    std::FILE* quiet = std::tmpfile();
    {
        TestSupport::HeadlessGame game;
        Runtime& rt = game.rt;
        game.LoadContent(TOLVANE_LEVELS_FILE, TOLVANE_PIECES_FILE);
        GameSceneOptions options;
        options.startState = bot == Bot::Path ? kPathPuzzleState : kBlockPuzzleState;
        RegisterGameScene(rt, game.content, options);
        rt.LoadSceneNow(kGameSceneName);
        if (bot == Bot::Path)
            rt.CreateObject("Bot")->AddComponent<PathAutoplay>()->output = quiet;
        else
            rt.CreateObject("Bot")->AddComponent<BlockAutoplay>()->output = quiet;
        for (int i = 0; i < frames; ++i) {
            rt.Step(1.0f / 60.0f);
            Hash h;
            for (const Transform* root : rt.RootTransforms())
                HashObject(h, *root);
            for (const char* key : {"score", "current.points", "pathpuzzle.current.level"}) {
                const std::int32_t v = Prefs::GetInt(key);
                h.Bytes(&v, sizeof v);
            }
            hashes.push_back(h.value);
        }
    }
    std::fclose(quiet);
    return hashes;
}

// The first frame at which two runs differ, or -1.
int FirstDifference(const std::vector<std::uint64_t>& a, const std::vector<std::uint64_t>& b) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i])
            return static_cast<int>(i);
    return a.size() == b.size() ? -1 : static_cast<int>(std::min(a.size(), b.size()));
}

class Determinism : public ::testing::TestWithParam<Bot> {};

TEST_P(Determinism, TheSameSeedAndInputGiveTheSameFrames) {
    constexpr int kFrames = 3000;
    const std::vector<std::uint64_t> first = Play(GetParam(), 17, kFrames);
    const std::vector<std::uint64_t> second = Play(GetParam(), 17, kFrames);
    EXPECT_EQ(FirstDifference(first, second), -1);
    // The hash really follows the game: a different seed (a different tray or level order of
    // play) parts from it somewhere.
    if (GetParam() == Bot::Block) {
        EXPECT_NE(FirstDifference(first, Play(GetParam(), 18, kFrames)), -1);
    }
}

INSTANTIATE_TEST_SUITE_P(BothPuzzles, Determinism, ::testing::Values(Bot::Path, Bot::Block),
                         [](const auto& info) { return info.param == Bot::Path ? "Path" : "Block"; });

} // namespace
