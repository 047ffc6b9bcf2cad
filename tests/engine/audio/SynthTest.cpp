/*
 * Checks generated tones, layered clips and songs by measuring their samples instead of comparing
 * them with stored recordings. Small helpers turn a clip into one number for loudness, pitch or
 * brightness, and the tests set bounds on it. Where an exact result is due, as for seeded noise or
 * a song rendered in blocks, two results are compared sample by sample. Song tests write their
 * notes as text, so they depend on the note parser, which is tested at the end.
 */
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace Engine;

namespace {
// Gives the largest absolute sample in [from, to). The end is cut to the size, so the default
// reaches the last sample, and an empty range gives 0.
float Peak(std::span<const float> s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    float peak = 0.0f;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i)
        peak = std::max(peak, std::fabs(s[i]));
    return peak;
}

// Counts sign changes between neighbours, with zero taken as positive. A sine gives two per cycle,
// so 0.1 s at 200 Hz counts about 40. Unlike Peak it does not cut the end, so `to` must not exceed
// the size.
int ZeroCrossings(std::span<const float> s, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if ((s[i - 1] < 0.0f) != (s[i] < 0.0f))
            ++n;
    return n;
}

// Mean step between neighbouring samples: high for bright sounds, low for dull ones.
float Roughness(std::span<const float> s) {
    double sum = 0.0;
    for (std::size_t i = 1; i < s.size(); ++i)
        sum += std::fabs(s[i] - s[i - 1]);
    return static_cast<float>(sum / static_cast<double>(s.size()));
}

Tone Noise(float lowPass = 0.0f) {
    Tone t;
    t.wave = Waveform::Noise;
    t.duration = 0.2f;
    t.lowPass = lowPass;
    return t;
}
} // namespace

TEST(Synth, EveryWaveformHasExactlyTheRequestedLengthAndSound) {
    const Waveform waves[] = {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw,
                              Waveform::Noise};
    for (Waveform wave : waves)
        for (float seconds : {0.05f, 0.1234f, 1.0f}) {
            Tone t;
            t.wave = wave;
            t.duration = seconds;
            t.volume = 0.6f;
            const auto clip = Synth().MakeTone("t", t);
            ASSERT_TRUE(clip);
            // The length is rounded to the nearest sample: 0.1234 s * 48000 = 5923.2 gives 5923.
            EXPECT_EQ(clip->Samples(), static_cast<std::size_t>(std::llround(seconds * 48000.0)));
            EXPECT_EQ(clip->Channels(), 1);
            EXPECT_EQ(clip->SampleRate(), 48000);
            const float peak = Peak(clip->Data());
            // The lower bound is half the requested volume, enough to show that the envelope and
            // the waveform let the sound through.
            EXPECT_GT(peak, 0.3f) << static_cast<int>(wave) << " " << seconds;
            EXPECT_LE(peak, 0.6f * 1.2f)
                << static_cast<int>(wave) << " " << seconds; // band-limiting overshoot
        }
}

TEST(Synth, EnvelopeLevels) {
    // Attack and decay take 0.1 s each, the sustain level is 0.5 and the release takes 0.2 s. At
    // 0.15 s the decay is halfway from 1 to 0.5, which gives 0.75.
    const Envelope env{0.1f, 0.1f, 0.5f, 0.2f};
    struct Case {
        float t, held, level;
    };
    // Held is the time at which the release starts. With 0.05 the attack has only reached 0.5, and
    // 0.1 s later half of the release is over, which leaves 0.25. Times before the start give 0.
    const Case cases[] = {
        {0.0f, 1.0f, 0.0f},
        {0.05f, 1.0f, 0.5f},
        {0.1f, 1.0f, 1.0f},
        {0.15f, 1.0f, 0.75f},
        {0.5f, 1.0f, 0.5f},
        {1.1f, 1.0f, 0.25f},
        {1.2f, 1.0f, 0.0f},
        {3.0f, 1.0f, 0.0f},
        {0.05f, 0.05f, 0.5f},
        {0.15f, 0.05f, 0.25f},
        {0.25f, 0.05f, 0.0f}, // released during the attack, from
                              // where it was
        {-1.0f, 1.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(env.Level(c.t, c.held), c.level, 1e-5f) << "t " << c.t << " held " << c.held;
}

TEST(Synth, AttackStartsNearSilenceAndReleaseEndsThere) {
    Tone t;
    t.wave = Waveform::Square;
    t.frequency = 200.0f;
    t.duration = 0.5f;
    t.volume = 0.5f;
    t.envelope = {0.02f, 0.0f, 1.0f, 0.1f};
    const auto clip = Synth().MakeTone("swell", t);
    const auto s = clip->Data();
    EXPECT_LT(std::fabs(s[0]), 0.001f);
    // The attack lasts 960 samples, so after 48 of them the level is 0.05, and times the volume
    // 0.5 that is 0.025.
    EXPECT_LT(Peak(s, 0, 48), 0.03f);           // first millisecond
    EXPECT_GT(Peak(s, 1200, 4800), 0.45f);      // past the attack
    // The release fills the last 4800 samples of the requested duration. With 48 to go the level
    // is 0.01, and times 0.5 that is 0.005, just under the bound.
    EXPECT_LT(Peak(s, s.size() - 48), 0.0051f); // last millisecond
    EXPECT_LT(std::fabs(s.back()), 0.0002f);
}

TEST(Synth, GlideChangesThePitchAlongTheTone) {
    Tone t;
    t.frequency = 200.0f;
    t.glideTo = 800.0f;
    t.duration = 1.0f;
    // No attack or release, so the crossings depend on the pitch alone.
    t.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
    const auto clip = Synth().MakeTone("up", t);
    const auto s = clip->Data();
    const int start = ZeroCrossings(s, 0, 4800);
    const int end = ZeroCrossings(s, s.size() - 4800, s.size());
    // 0.1 s at the start is near 200 Hz (about 40 crossings), at the end near 800 Hz.
    EXPECT_NEAR(start, 42, 4);
    // Below the 160 crossings of a steady 800 Hz, because the pitch is still rising through this
    // window; for the same reason the start is expected a little above 40.
    EXPECT_NEAR(end, 155, 8);
}

TEST(Synth, LowPassDullsNoise) {
    const Synth synth;
    EXPECT_LT(Roughness(synth.MakeTone("n", Noise(500.0f))->Data()),
              Roughness(synth.MakeTone("n", Noise())->Data()) / 4.0f);
}

TEST(Synth, NoiseIsSeededByTheSynthAndTheClipName) {
    // Copies the samples because spans have no equality operator and because the clip passed in is
    // often a temporary.
    const auto data = [](const AudioClipPtr& c) {
        return std::vector<float>(c->Data().begin(), c->Data().end());
    };
    const Synth a(7);
    const auto first = data(a.MakeTone("hit", Noise()));
    // Making another noise clip in between would shift a generator shared by all clips; the next
    // line shows that each clip's noise depends only on the seed and its name.
    a.MakeTone("other", Noise());
    EXPECT_EQ(data(a.MakeTone("hit", Noise())), first); // whatever was made in between
    EXPECT_EQ(data(Synth(7).MakeTone("hit", Noise())), first);
    EXPECT_NE(data(Synth(8).MakeTone("hit", Noise())), first);
    EXPECT_NE(data(a.MakeTone("hat", Noise())), first);
}

TEST(Synth, LayersStartWhereToldAndTheClipHasTheRequestedLength) {
    Tone beep;
    beep.duration = 0.1f;
    // The layers start at samples 0, 14400 and 21600 and last 4800 each. The third would run to
    // 26400, but the clip ends at 24000.
    const Layer layers[] = {{beep, 0.0f}, {beep, 0.3f}, {beep, 0.45f}};
    const auto clip = Synth().MakeLayers("chime", layers, 0.5f);
    ASSERT_EQ(clip->Samples(), 24000u);
    const auto s = clip->Data();
    EXPECT_GT(Peak(s, 0, 4800), 0.3f);
    // Exactly zero: nothing of the first beep may spill into the gap before the second.
    EXPECT_EQ(Peak(s, 4800, 14400), 0.0f);
    EXPECT_GT(Peak(s, 14400, 19200), 0.3f);
    EXPECT_GT(Peak(s, 21600), 0.3f); // the last layer is cut at the end
}

TEST(Synth, SongLengthFollowsBeatsAndTempo) {
    Song song;
    song.tempo = 150.0f;
    Track lead;
    lead.notes = Synth::ParseNotes("C4:1 E4:1 G4:2");
    Track bass;
    bass.notes = Synth::ParseNotes("C2:3");
    // The longest track sets the length: the lead has 1 + 1 + 2 = 4 beats, the bass only 3.
    song.tracks = {lead, bass};
    EXPECT_EQ(Synth().MakeSong("m", song)->Samples(), 76800u); // 4 beats at 0.4 s
    // An explicit beat count replaces the length taken from the notes: 8 beats * 0.4 s * 48000 =
    // 153600 samples.
    song.beats = 8.0f;
    EXPECT_EQ(Synth().MakeSong("m", song)->Samples(), 153600u);
}

TEST(Synth, LoopingSongWrapsTheLastReleaseToTheStart) {
    Song song;
    song.tempo = 60.0f;
    Track t;
    t.voice.envelope.release = 0.2f;
    // At 60 beats a minute the note sounds through the second second, and its 0.2 s release falls
    // past the end. The rest keeps the start empty, so anything heard there is the wrapped
    // release.
    t.notes = Synth::ParseNotes("-:1 A4:1");
    song.tracks = {t};
    const auto looped = Synth().MakeSong("loop", song);
    ASSERT_EQ(looped->Samples(), 96000u);
    EXPECT_GT(Peak(looped->Data(), 0, 4800), 0.05f);
    song.loop = false;
    // Without the loop the release is cut off, and the rest stays exactly silent.
    EXPECT_EQ(Peak(Synth().MakeSong("once", song)->Data(), 0, 48000), 0.0f);
}

// Block by block must give MakeSong's samples bit for bit: notes overlapping, releases wrapping past
// the end once or (a note longer than the song) several times, cut without a loop, noise and
// filters whose state runs across blocks, a song shorter than a block and one of no length.
TEST(Synth, RenderedBlocksAreTheMadeSongExactly) {
    // In the "longer than the song" case a beat is 0.1 s and the song lasts one beat. The bass
    // note holds 0.3 s and releases for 0.9 s, so its 1.2 s wrap around the song many times.
    struct Case {
        const char* what;
        float tempo, beats;
        bool loop;
        const char* lead;
        const char* bass;
        float release;
    } cases[] = {
        {"wrapping releases", 140.0f, 0.0f, true, "C4:1 E4:0.5 G4:0.5 C5:2", "C2:2 G2:2", 0.6f},
        {"cut at the end", 140.0f, 0.0f, false, "C4:1 E4:0.5 G4:0.5 C5:2", "C2:2 G2:2", 0.6f},
        {"longer than the song", 600.0f, 1.0f, true, "A4:0.5 B4:0.5", "E2:3", 0.9f},
        {"shorter than a block", 6000.0f, 0.0f, true, "A4:1", "-:1", 0.01f},
        {"no length", 120.0f, 0.0f, true, "", "", 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Song song;
        song.tempo = c.tempo;
        song.beats = c.beats;
        song.loop = c.loop;
        Track lead;
        lead.voice.wave = Waveform::Square;
        lead.voice.volume = 0.7f;
        lead.voice.lowPass = 3000.0f;
        lead.voice.envelope.release = c.release;
        lead.notes = Synth::ParseNotes(c.lead);
        Track bass;
        bass.voice.wave = Waveform::Noise;
        bass.voice.volume = 0.9f; // loud enough to clamp where it overlaps the lead
        bass.voice.highPass = 80.0f;
        bass.voice.envelope.release = c.release;
        bass.notes = Synth::ParseNotes(c.bass);
        song.tracks = {lead, bass};
        // Both calls use the same synth and the same song name, because the noise track depends on
        // the seed and the name.
        const Synth synth(3);
        const auto made = synth.MakeSong("song", song);
        ASSERT_TRUE(made);
        std::vector<float> rendered;
        std::size_t blocks = 0;
        ASSERT_TRUE(synth.RenderSong("song", song, [&](std::size_t at, std::span<const float> block) {
            // The offset must equal the number of samples received so far, so blocks arrive in
            // order with no gap or overlap.
            EXPECT_EQ(at, rendered.size());
            EXPECT_LE(block.size(), static_cast<std::size_t>(Synth::kRenderBlock));
            rendered.insert(rendered.end(), block.begin(), block.end());
            ++blocks;
        }));
        // Has to stop the test on a mismatch, since the comparison below reads as many samples
        // from the made clip as were rendered.
        ASSERT_EQ(rendered.size(), made->Data().size());
        EXPECT_TRUE(std::equal(rendered.begin(), rendered.end(), made->Data().begin()));
        // Rounds up, so only the last block may be short, and a song of no length makes no
        // callback at all.
        EXPECT_EQ(blocks, (rendered.size() + Synth::kRenderBlock - 1) / Synth::kRenderBlock);
    }
}

TEST(Synth, SongNeedsAPositiveTempo) {
    Song song;
    song.tempo = 0.0f;
    LogCapture log;
    EXPECT_FALSE(Synth().MakeSong("m", song));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Synth: song 'm' needs a positive tempo, not 0.000000"));
    // A refused song must fail before any block is handed out, not after a partial render.
    bool called = false;
    EXPECT_FALSE(Synth().RenderSong("r", song, [&](std::size_t, std::span<const float>) { called = true; }));
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Synth: song 'r' needs a positive tempo, not 0.000000"));
}

TEST(Synth, ParseNotesReadsNamesOctavesAndBeats) {
    // Commas, spaces and line breaks all separate notes, letters may be lower case, and a missing
    // beat count means 1. A lone "-" is a rest with key -1, while "c-1" is C in octave -1, which
    // is key 0.
    const auto notes = Synth::ParseNotes("C4:1, E4:0.5 F#4 Bb3:2\n-:1 c-1 A4:0.25");
    // A key is 12 * (octave + 1) plus the semitones above C: F#4 is 60 + 6 = 66 and Bb3 is 48 + 10
    // = 58.
    const int keys[] = {60, 64, 66, 58, -1, 0, 69};
    const float beats[] = {1.0f, 0.5f, 1.0f, 2.0f, 1.0f, 1.0f, 0.25f};
    ASSERT_EQ(notes.size(), 7u);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        EXPECT_EQ(notes[i].key, keys[i]) << i;
        EXPECT_FLOAT_EQ(notes[i].beats, beats[i]) << i;
    }
    EXPECT_FLOAT_EQ(Synth::KeyFrequency(69), 440.0f);
    // Middle C lies nine semitones below A4, so it is 440 * 2^(-9/12), about 261.63 Hz.
    EXPECT_NEAR(Synth::KeyFrequency(60), 261.63f, 0.01f);
}

TEST(Synth, ParseNotesSkipsBadTokensWithAnError) {
    LogCapture log;
    // The bad tokens are an unknown letter, two names without an octave, a beat count that is no
    // number and one of zero. Each logs one error and is left out, and parsing goes on, so D4 in
    // their midst survives as key 62.
    const auto notes = Synth::ParseNotes("H4 C C4:x C4:0 D4 E#");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].key, 62);
    const auto errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 5u);
    EXPECT_EQ(errors[0], "Synth: bad note 'H4' (expected a name like C4, F#3 or Bb2, or -, then :beats)");
}
