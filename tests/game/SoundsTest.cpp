/*
 * Checks the generated effects and music for names, storage, length, loudness, silent ends and
 * repeatability. One set is generated for the suite and shared by the tests, which only read it.
 * Clips are turned into plain float values first, so the same measurements serve held effects and
 * streamed music. A table of limits per clip name drives the measuring tests, while the last test
 * generates a second set and compares it with the shared one.
 */
#include "game/Sounds.h"

#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

using namespace Tolvane;

namespace {

// Generating the music takes a moment (more so under the sanitizers): once for the whole suite.
class SoundsTest : public ::testing::Test {
protected:
    // The shared set exists only between these two calls, and tests must leave it unchanged
    // because later ones read the same clips.
    static void SetUpTestSuite() { s_sounds = new GameSounds(MakeGameSounds()); }
    static void TearDownTestSuite() {
        delete s_sounds;
        s_sounds = nullptr;
    }
    // Looks clips up by name across both lists. A repeated name would silently keep the later
    // clip; the test of exact names rules that out.
    static std::map<std::string, Engine::AudioClipPtr> All() {
        std::map<std::string, Engine::AudioClipPtr> all;
        for (const auto* list : {&s_sounds->effects, &s_sounds->music})
            for (const AudioClipReference& ref : *list)
                all[ref.name] = ref.clip;
        return all;
    }
    static GameSounds* s_sounds;
};
GameSounds* SoundsTest::s_sounds = nullptr;

// Every value of a clip as -1..1: float, 16-bit, or read through its stream as the mixer does.
std::vector<float> Values(const Engine::AudioClip& clip) {
    // The clip must be ready before its size and samples are read.
    clip.WaitReady();
    // Samples are counted per channel, hence the product. The vector starts at zero, so values a
    // stream does not deliver would read as silence.
    std::vector<float> v(clip.Samples() * static_cast<std::size_t>(clip.Channels()));
    if (clip.Stream())
        clip.Stream()->Open()->Read(v);
    else
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] = clip.Sample(i);
    return v;
}

// Keeps the list's order, so comparing the result checks the order as well as the names.
std::vector<std::string> Names(const std::vector<AudioClipReference>& refs) {
    std::vector<std::string> names;
    for (const AudioClipReference& r : refs)
        names.push_back(r.name);
    return names;
}

TEST_F(SoundsTest, ProvidesEveryRequestedIdUnderItsExactName) {
    EXPECT_EQ(
        Names(s_sounds->effects),
        (std::vector<std::string>{"click", "pickup", "drop", "point", "new blocks", "release", "coin",
                                  "purchase", "win-loop", "level-complete", "panel-open", "panel-close"}));
    EXPECT_EQ(Names(s_sounds->music), (std::vector<std::string>{"menu", "puzzle"}));
    for (const auto* list : {&s_sounds->effects, &s_sounds->music})
        for (const AudioClipReference& ref : *list) {
            ASSERT_TRUE(ref.clip) << ref.name;
            EXPECT_EQ(ref.clip->Name(), ref.name);
        }
    ASSERT_TRUE(s_sounds->click);
    // The separate click is the very clip at the head of the effects, so click has to stay first
    // in that list.
    EXPECT_EQ(s_sounds->click, s_sounds->effects.front().clip);
}

// What keeps the footprint small: no track is held (each is made as it plays) and effects are 16-bit.
TEST_F(SoundsTest, MusicIsStreamedAndEffectsAreHeldAs16Bit) {
    for (const AudioClipReference& ref : s_sounds->music) {
        SCOPED_TRACE(ref.name);
        EXPECT_TRUE(ref.clip->Stream());
        EXPECT_TRUE(ref.clip->Data().empty() && ref.clip->Pcm16().empty());
    }
    for (const AudioClipReference& ref : s_sounds->effects) {
        SCOPED_TRACE(ref.name);
        EXPECT_TRUE(ref.clip->Is16Bit());
        EXPECT_TRUE(ref.clip->Data().empty());
        // Needs no channel factor because the clips are mono, which the length test checks.
        EXPECT_EQ(ref.clip->Pcm16().size(), ref.clip->Samples());
    }
}

// The limits one clip is held to; both lengths are inclusive.
struct ClipCase {
    const char* name;
    double minSeconds, maxSeconds;
    bool loops; // played looped: starts and ends in silence
};

// One row for each of the twelve effects and two tracks, in any order since they are found by
// name. A new clip needs a row here, or its length, loudness and ends go unmeasured.
const ClipCase kClips[] = {
    {"click", 0.02, 0.12, false},        {"pickup", 0.05, 0.3, false},     {"drop", 0.05, 0.4, false},
    {"point", 0.05, 0.25, false},        {"new blocks", 0.1, 0.6, false},  {"release", 0.05, 0.4, false},
    {"coin", 0.1, 0.6, false},           {"purchase", 0.2, 1.2, false},    {"win-loop", 0.5, 3.0, true},
    {"level-complete", 0.8, 3.0, false}, {"menu", 20.0, 40.0, true},       {"puzzle", 20.0, 40.0, true},
    {"panel-open", 0.1, 0.3, false},     {"panel-close", 0.1, 0.3, false},
};

TEST_F(SoundsTest, EveryClipHasItsLengthIsAudibleAndNeverClips) {
    const auto all = All();
    for (const ClipCase& c : kClips) {
        SCOPED_TRACE(c.name);
        // Stops before the lookup below, which would throw for a missing name.
        ASSERT_TRUE(all.count(c.name));
        const Engine::AudioClip& clip = *all.at(c.name);
        EXPECT_EQ(clip.Channels(), 1);
        EXPECT_EQ(clip.SampleRate(), Engine::AudioClip::kDefaultSampleRate);
        EXPECT_GE(clip.Length(), c.minSeconds);
        EXPECT_LE(clip.Length(), c.maxSeconds);
        float peak = 0.0f;
        double energy = 0.0;
        const std::vector<float> values = Values(clip);
        for (float s : values) {
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::fabs(s));
            // Summed in double because a track has close to a million samples or more, over which
            // a float total would lose the small squares.
            energy += static_cast<double>(s) * s;
        }
        const double rms = std::sqrt(energy / static_cast<double>(values.size()));
        EXPECT_GT(peak, 0.1f) << "too quiet";
        // The synthesiser clamps to -1..1; a peak this far below means nothing was flattened.
        EXPECT_LT(peak, 0.95f) << "clipped";
        // Peak alone would pass a clip with one loud moment and nothing else; the average level
        // catches that.
        EXPECT_GT(rms, 0.02) << "mostly silence";
    }
}

// A clip that is played looped must not click where it wraps: it has faded out well before its
// end and starts again from silence.
TEST_F(SoundsTest, LoopingClipsStartAndEndNearZero) {
    const auto all = All();
    // 48 samples per millisecond give 240 in all. This holds at 48 kHz only and must follow any
    // change of the default rate.
    const std::size_t window = 48 * 5; // 5 ms
    for (const ClipCase& c : kClips) {
        SCOPED_TRACE(c.name);
        const std::vector<float> data = Values(*all.at(c.name));
        // Guards the reads of the first and last value and the backward walk over the tail.
        ASSERT_GT(data.size(), 2 * window);
        EXPECT_LT(std::fabs(data.front()), 0.01f) << "start";
        // One-shots too end in silence rather than being cut off.
        EXPECT_LT(std::fabs(data.back()), 0.01f) << "end";
        if (!c.loops)
            continue;
        float tail = 0.0f;
        // Walks back from the last sample, so a single quiet value at the very end is not enough
        // for a loop.
        for (std::size_t i = 0; i < window; ++i)
            tail = std::max(tail, std::fabs(data[data.size() - 1 - i]));
        EXPECT_LT(tail, 0.01f) << "last 5 ms";
    }
}

// Generates effects and tracks afresh and compares them value by value with the shared set, so any
// unseeded randomness would show.
TEST_F(SoundsTest, SameSeedGivesTheSameSamples) {
    const std::vector<AudioClipReference> effects = MakeEffectSounds();
    ASSERT_EQ(effects.size(), s_sounds->effects.size());
    for (std::size_t i = 0; i < effects.size(); ++i) {
        const std::vector<float> a = Values(*effects[i].clip), b = Values(*s_sounds->effects[i].clip);
        EXPECT_FALSE(a.empty());
        // Given both ends of each range, the comparison also fails on different lengths. The check
        // for emptiness above keeps two empty clips from passing as equal.
        EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end())) << effects[i].name;
    }
    const std::vector<AudioClipReference> music = MakeMusicTracks();
    ASSERT_EQ(music.size(), s_sounds->music.size());
    for (std::size_t i = 0; i < music.size(); ++i) {
        const std::vector<float> a = Values(*music[i].clip), b = Values(*s_sounds->music[i].clip);
        EXPECT_FALSE(a.empty());
        EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end())) << music[i].name;
    }
}

} // namespace
