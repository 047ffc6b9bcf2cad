// Streamed clips: a song made as it plays gives exactly the samples of the whole-track synthesis,
// read alone or mixed, across block boundaries, loop points, pitch, volume glides and track switches.
#include "AudioFixture.h"

#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <functional>

using namespace Engine;
using namespace TestSupport;

namespace {

// A square lead over a loud noise bass (the sums clamp where they overlap), with filters whose state
// runs across blocks.
Song TestSong(float tempo, float beats, bool loop, const char* lead, const char* bass, float release) {
    Song song;
    song.tempo = tempo;
    song.beats = beats;
    song.loop = loop;
    Track a;
    a.voice.wave = Waveform::Square;
    a.voice.volume = 0.7f;
    a.voice.lowPass = 3000.0f;
    a.voice.envelope.release = release;
    a.notes = Synth::ParseNotes(lead);
    Track b;
    b.voice.wave = Waveform::Noise;
    b.voice.volume = 0.9f;
    b.voice.highPass = 80.0f;
    b.voice.envelope.release = release;
    b.notes = Synth::ParseNotes(bass);
    song.tracks = {a, b};
    return song;
}

Song WrappingSong() {
    return TestSong(140.0f, 0.0f, true, "C4:1 E4:0.5 G4:0.5 C5:2", "C2:2 G2:2", 0.6f);
}

// The first index where the two differ, or -1.
long FirstDifference(const std::vector<float>& a, const std::vector<float>& b) {
    const auto [x, y] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return x == a.end() && y == b.end() ? -1 : static_cast<long>(x - a.begin());
}

} // namespace

// Reading on past the end starts the song again (a looped song's wrapped releases included), in reads
// of any size: one frame, less than a block, exactly one, more than the reader's window.
TEST(SongStream, ReadsTheWholeTrackSynthesisAcrossReadsAndLaps) {
    struct Case {
        const char* what;
        Song song;
    };
    const Case cases[] = {
        {"wrapping releases", WrappingSong()},
        {"cut at the end", TestSong(140.0f, 0.0f, false, "C4:1 E4:0.5 G4:0.5 C5:2", "C2:2 G2:2", 0.6f)},
        {"a note longer than the song", TestSong(600.0f, 1.0f, true, "A4:0.5 B4:0.5", "E2:3", 0.9f)},
        {"shorter than a read", TestSong(6000.0f, 0.0f, true, "A4:1", "-:1", 0.01f)},
    };
    const Synth synth(3);
    for (const Case& c : cases) {
        const auto whole = synth.MakeSong("song", c.song);
        const auto streamed = synth.StreamSong("song", c.song);
        ASSERT_TRUE(whole && streamed);
        ASSERT_TRUE(streamed->Stream());
        EXPECT_EQ(streamed->Samples(), whole->Samples());
        EXPECT_TRUE(streamed->Data().empty() && streamed->Pcm16().empty()) << "nothing held";
        // Two and a half laps of the held clip.
        std::vector<float> expected;
        for (int lap = 0; lap < 3; ++lap)
            expected.insert(expected.end(), whole->Data().begin(), whole->Data().end());
        expected.resize(expected.size() * 5 / 6);
        for (const std::size_t chunk :
             {std::size_t{1}, std::size_t{333}, std::size_t{1024}, std::size_t{10007}}) {
            SCOPED_TRACE(std::string(c.what) + ", reads of " + std::to_string(chunk));
            const auto cursor = streamed->Stream()->Open();
            std::vector<float> got(expected.size());
            for (std::size_t at = 0; at < got.size(); at += chunk)
                cursor->Read(std::span<float>(got).subspan(at, std::min(chunk, got.size() - at)));
            EXPECT_EQ(FirstDifference(got, expected), -1);
        }
    }
}

TEST(SongStream, BadSongsAreRefusedWithTheReason) {
    Song song;
    song.tempo = 0.0f;
    LogCapture log;
    EXPECT_FALSE(Synth().StreamSong("s", song));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Synth: song 's' needs a positive tempo, not 0.000000"));
    EXPECT_FALSE(AudioClip::Streamed("n", nullptr));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AudioClip 'n': no stream to read"));
}

namespace {

// What a scenario does with the clips it is handed, on its own headless audio system (so a held and
// a streamed run never share one): returns every mixed frame and what the sources reported.
struct Mixed {
    std::vector<float> out;
    std::vector<int> playing; // per block: sources playing, as bits
    std::vector<float> times; // per block: the first source's Time()
};

using Scenario = std::function<void(Runtime&, AudioSystem&, const std::vector<AudioClipPtr>&, Mixed&)>;

Mixed Play(const std::vector<AudioClipPtr>& clips, const Scenario& scenario) {
    AudioSystem audio;
    Mixed run;
    {
        Runtime rt;
        rt.AddSubsystem(&audio);
        scenario(rt, audio, clips, run);
    }
    return run;
}

// Mixes `frames` in blocks of `block`, noting after each block who plays and the first one's time.
void Mix(AudioSystem& audio, const std::vector<AudioSource*>& sources, int frames, int block, Mixed& run) {
    for (int done = 0; done < frames; done += block) {
        const auto out = audio.MixForTest(std::min(block, frames - done));
        run.out.insert(run.out.end(), out.begin(), out.end());
        int bits = 0;
        for (std::size_t i = 0; i < sources.size(); ++i)
            bits |= sources[i]->IsPlaying() ? 1 << i : 0;
        run.playing.push_back(bits);
        run.times.push_back(sources.front()->Time());
    }
}

void ExpectSameRun(const Mixed& held, const Mixed& streamed) {
    ASSERT_FALSE(held.out.empty());
    EXPECT_EQ(FirstDifference(streamed.out, held.out), -1);
    EXPECT_EQ(streamed.playing, held.playing);
    EXPECT_EQ(streamed.times, held.times);
}

} // namespace

// One source through the mixer: the held track and the streamed one give the same output frame for
// frame, whatever the block size (smaller than, equal to or far beyond the reader's window), across
// the loop point, pitched up or down, while the volume glides, and to the last frame of a track that
// does not loop.
TEST(StreamMixing, OneSourcePlaysTheHeldTrackExactly) {
    struct Case {
        const char* what;
        bool loop;
        float pitch;
        int block;
        bool glide;
    };
    const Case cases[] = {
        {"looped, callback blocks", true, 1.0f, 512, false},
        {"looped, odd blocks", true, 1.0f, 999, false},
        {"looped, one block past the window", true, 1.0f, 30000, false},
        {"pitched up across the loop", true, 1.5f, 700, false},
        {"pitched down", true, 0.7f, 1024, false},
        {"volume gliding", true, 1.0f, 480, true},
        {"once, to its end", false, 1.0f, 777, false},
        {"once, pitched, to its end", false, 1.3f, 512, false},
    };
    const Synth synth(7);
    const Song song = WrappingSong();
    const std::vector<AudioClipPtr> held{synth.MakeSong("song", song)};
    const std::vector<AudioClipPtr> streamed{synth.StreamSong("song", song)};
    const int frames = static_cast<int>(held.front()->Samples() * 5 / 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Scenario scenario = [&](Runtime& rt, AudioSystem& audio, const std::vector<AudioClipPtr>& clips,
                                      Mixed& run) {
            auto* src = rt.CreateObject("music")->AddComponent<AudioSource>();
            src->SetClip(clips[0]);
            src->SetLoop(c.loop);
            src->SetPitch(c.pitch);
            src->SetVolume(0.8f);
            src->Play();
            for (int done = 0; done < frames; done += c.block * 10) {
                if (c.glide)
                    src->SetVolume(0.2f + 0.6f * static_cast<float>((done / c.block) % 7) / 7.0f);
                Mix(audio, {src}, std::min(c.block * 10, frames - done), c.block, run);
            }
        };
        ExpectSameRun(Play(held, scenario), Play(streamed, scenario));
    }
}

// What the music player does: a track fades out while the next fades in, the same track is started
// again on a second source while the first still plays it (two reads of one stream at different
// places), a source is restarted mid-track, and one is stopped; at switch points inside blocks too.
TEST(StreamMixing, SwitchesAndCrossFadesPlayTheHeldTracksExactly) {
    const Synth synth(11);
    const Song menu = WrappingSong();
    const Song puzzle = TestSong(100.0f, 0.0f, true, "A3:1 C4:1 E4:2", "A1:4", 0.8f);
    const std::vector<AudioClipPtr> held{synth.MakeSong("menu", menu), synth.MakeSong("puzzle", puzzle)};
    const std::vector<AudioClipPtr> streamed{synth.StreamSong("menu", menu),
                                             synth.StreamSong("puzzle", puzzle)};
    for (const int block : {512, 1000, 4801}) {
        SCOPED_TRACE("blocks of " + std::to_string(block));
        const Scenario scenario = [block](Runtime& rt, AudioSystem& audio,
                                          const std::vector<AudioClipPtr>& clips, Mixed& run) {
            std::vector<AudioSource*> sources;
            for (const char* name : {"a", "b", "c"}) {
                sources.push_back(rt.CreateObject(name)->AddComponent<AudioSource>());
                sources.back()->SetLoop(true);
            }
            auto [a, b, c] = std::tuple{sources[0], sources[1], sources[2]};
            a->SetClip(clips[0]);
            a->Play();
            Mix(audio, sources, 70001, block, run);
            b->SetClip(clips[1]);
            b->SetVolume(0.0f);
            b->Play();
            for (int step = 1; step <= 50; ++step) { // a one-second cross-fade in physics steps
                a->SetVolume(1.0f - static_cast<float>(step) / 50.0f);
                b->SetVolume(static_cast<float>(step) / 50.0f);
                Mix(audio, sources, 960, block, run);
            }
            c->SetClip(clips[1]); // the same track again, a second after b started it
            c->Play();
            Mix(audio, sources, 30000, block, run);
            b->Play(); // from the start once more
            Mix(audio, sources, 50000, block, run);
            c->Stop();
            a->SetVolume(0.5f);
            Mix(audio, sources, 90000, block, run);
        };
        ExpectSameRun(Play(held, scenario), Play(streamed, scenario));
    }
}

// The headless clock only moves voices on (nothing is mixed, so streamed music is not made); mixing
// afterwards gives what mixing all along would have, the streamed voice catching up across laps.
TEST(StreamMixing, MixingAfterTheHeadlessClockHearsWhatMixingAllAlongWould) {
    const Synth synth(5);
    const Song song = WrappingSong();
    const AudioClipPtr held = synth.MakeSong("song", song);
    const AudioClipPtr streamed = synth.StreamSong("song", song);
    const AudioClipPtr effect =
        synth.MakeSong("once", TestSong(300.0f, 0.0f, false, "E5:2 G5:2", "-:4", 0.05f));
    const auto length = static_cast<int>(held->Samples());
    constexpr int kBefore = 20000; // mixed first: the reader has let go of the lap's start
    // Within the lap; just past the loop point, before where the reader is; several laps on.
    for (const int frames : {30000, length - kBefore + 500, 3 * length + 1234}) {
        SCOPED_TRACE(frames);
        // through: mix all along (true) or let the headless clock skip (false), then mix a while
        const auto run = [&](const AudioClipPtr& music, bool through) {
            const Scenario scenario = [&](Runtime& rt, AudioSystem& audio,
                                          const std::vector<AudioClipPtr>& clips, Mixed& mixed) {
                auto* src = rt.CreateObject("music")->AddComponent<AudioSource>();
                auto* sfx = rt.CreateObject("sfx")->AddComponent<AudioSource>();
                src->SetClip(clips[0]);
                src->SetLoop(true);
                src->SetVolume(0.9f);
                src->Play();
                sfx->PlayOneShot(effect); // ends during the skip
                Mix(audio, {src, sfx}, kBefore, 1000, mixed);
                src->SetVolume(0.6f); // gliding as the skip begins
                if (through)
                    for (int done = 0; done < frames; done += 1024)
                        audio.MixForTest(std::min(1024, frames - done));
                else
                    audio.Advance(static_cast<double>(frames) / AudioSystem::kSampleRate);
                mixed.playing.push_back(sfx->IsPlaying());
                src->SetVolume(0.4f);
                Mix(audio, {src, sfx}, 40000, 512, mixed);
            };
            return Play({music}, scenario);
        };
        const Mixed reference = run(held, true);
        ExpectSameRun(reference, run(held, false));
        ExpectSameRun(reference, run(streamed, true));
        ExpectSameRun(reference, run(streamed, false));
    }
}
