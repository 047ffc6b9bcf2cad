// The mixer runs on another thread while the main thread sends commands; and the real device path
// opens and closes under SDL's dummy driver.
#include "AudioFixture.h"

#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

using namespace Engine;
using namespace TestSupport;

namespace {
Song OneTrackSong(float tempo, Waveform wave, const char* notes) {
    Song song;
    song.tempo = tempo;
    Track t;
    t.voice.wave = wave;
    t.voice.volume = 0.15f;
    t.notes = Synth::ParseNotes(notes);
    song.tracks = {t};
    return song;
}
} // namespace

TEST(MixerThreads, EveryStartIsReportedOnceWhileAnotherThreadMixes) {
    Mixer mixer;
    const auto clip = ConstantClip(300, 0.01f);
    std::atomic<bool> done{false};
    std::thread audioThread([&] {
        std::vector<float> block(2 * 128);
        while (!done.load(std::memory_order_acquire))
            mixer.Mix(block.data(), 128);
    });

    std::vector<std::uint32_t> generation(Mixer::kMaxVoices, 0);
    std::vector<bool> busy(Mixer::kMaxVoices, false);
    int started = 0, reported = 0;
    const auto collect = [&] {
        MixReport r;
        while (mixer.PollReport(r)) {
            ASSERT_TRUE(busy[r.voice]);
            ASSERT_EQ(r.generation, generation[r.voice]);
            busy[r.voice] = false;
            ++reported;
        }
    };
    // Voices are only reused after their end was reported, so reaching this count needs the other
    // thread to have mixed and reported many times.
    for (int round = 0; started < 2000; ++round) {
        const int v = round % Mixer::kMaxVoices;
        if (!busy[v]) {
            MixCommand c;
            c.type = MixCommand::Type::Start;
            c.voice = static_cast<std::uint16_t>(v);
            c.generation = ++generation[v];
            c.clip = clip.get();
            c.step = Mixer::kUnityStep;
            c.gain = 0.5f;
            c.flag = round % 3 == 0; // some loop until stopped
            if (mixer.Send(c)) {
                busy[v] = true;
                ++started;
            }
        } else if (round % 5 == 0) {
            MixCommand c;
            c.type = round % 2 ? MixCommand::Type::SetGain : MixCommand::Type::Stop;
            c.voice = static_cast<std::uint16_t>(v);
            c.generation = generation[v];
            c.gain = 0.25f;
            mixer.Send(c);
        }
        collect();
        std::this_thread::yield();
    }
    done.store(true, std::memory_order_release);
    audioThread.join();

    // Stop what still loops, mixing here now, until everything has been let go.
    std::vector<float> block(2 * 512);
    for (int v = 0; v < Mixer::kMaxVoices; ++v)
        if (busy[v]) {
            MixCommand c;
            c.type = MixCommand::Type::Stop;
            c.voice = static_cast<std::uint16_t>(v);
            c.generation = generation[v];
            while (!mixer.Send(c))
                mixer.Mix(block.data(), 512);
        }
    mixer.Mix(block.data(), 512);
    collect();
    EXPECT_EQ(reported, started);
}

// A streamed voice's reader is made on the main side, handed over with Start, read only by the mixing
// thread, and freed on the main side once the voice's end comes back.
TEST(MixerThreads, StreamReadersAreHandedOverAndBackWhileAnotherThreadMixes) {
    const auto clip =
        Synth().StreamSong("short", OneTrackSong(6000.0f, Waveform::Noise, "C4:1 E4:1")); // 960 frames
    ASSERT_TRUE(clip);
    Mixer mixer;
    std::atomic<bool> done{false};
    std::thread audioThread([&] {
        std::vector<float> block(2 * 256);
        while (!done.load(std::memory_order_acquire))
            mixer.Mix(block.data(), 256);
    });
    std::vector<std::unique_ptr<StreamReader>> readers(8);
    std::vector<std::uint32_t> generation(readers.size(), 0);
    int started = 0, reported = 0;
    while (reported < 500) {
        MixReport r;
        while (mixer.PollReport(r)) {
            ASSERT_TRUE(readers[r.voice]);
            readers[r.voice].reset();
            ++reported;
        }
        for (std::size_t v = 0; v < readers.size(); ++v)
            if (!readers[v] && started < 500) {
                readers[v] = std::make_unique<StreamReader>(*clip->Stream(), 1);
                MixCommand c;
                c.type = MixCommand::Type::Start;
                c.voice = static_cast<std::uint16_t>(v);
                c.generation = ++generation[v];
                c.clip = clip.get();
                c.stream = readers[v].get();
                c.step = Mixer::kUnityStep;
                c.gain = 0.5f;
                ASSERT_TRUE(mixer.Send(c));
                ++started;
            }
        std::this_thread::yield();
    }
    done.store(true, std::memory_order_release);
    audioThread.join();
    EXPECT_EQ(started, 500);
}

TEST(AudioDevice, OpensUnderTheDummyDriverAndFallsBackToHeadlessWhenClosed) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioSystem audio;
    Runtime rt;
    rt.AddSubsystem(&audio);
    ASSERT_TRUE(audio.OpenDevice());
    EXPECT_TRUE(audio.HasDevice());
    auto* src = rt.CreateObject("music")->AddComponent<AudioSource>();
    src->SetClip(ConstantClip(4800, 0.1f));
    src->SetLoop(true);
    src->Play();
    rt.Run(3, 0.1f);
    EXPECT_TRUE(src->IsPlaying());
    src->Stop();
    audio.CloseDevice();
    EXPECT_FALSE(audio.HasDevice());
    rt.Step(0.1f); // the headless clock takes over and lets go of the stopped voice
    EXPECT_EQ(audio.VoicesInUse(), 0);
    unsetenv("SDL_AUDIODRIVER");
}

// Streamed tracks are switched, restarted and stopped over and over while the device's thread reads
// them: each voice's reader is made on this thread and only freed once the mixer has let go of it.
TEST(AudioDevice, StreamedTracksSwitchWhileTheDeviceReadsThem) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const Song song = OneTrackSong(240.0f, Waveform::Triangle, "C4:1 E4:1 G4:1 C5:1");
    const auto first = Synth(1).StreamSong("first", song);
    const auto second = Synth(2).StreamSong("second", song);
    AudioSystem audio;
    {
        Runtime rt;
        rt.AddSubsystem(&audio);
        ASSERT_TRUE(audio.OpenDevice());
        auto* a = rt.CreateObject("a")->AddComponent<AudioSource>();
        auto* b = rt.CreateObject("b")->AddComponent<AudioSource>();
        a->SetLoop(true);
        b->SetLoop(true);
        // Few enough rounds that the voices never run out, even if the device thread lags behind.
        for (int round = 0; round < 24; ++round) {
            a->SetClip(round % 2 ? first : second);
            a->Play();
            b->SetClip(first);
            if (round % 3 == 0)
                b->Play();
            else if (round % 3 == 1)
                b->Stop();
            rt.Step(0.01f);
        }
        a->Stop();
        b->Stop();
        audio.CloseDevice();
        rt.Step(0.01f);
        EXPECT_EQ(audio.VoicesInUse(), 0);
    }
    unsetenv("SDL_AUDIODRIVER");
}

TEST(AudioDevice, AMissingDriverIsReportedAndSoundGoesOnHeadless) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioSystem audio;
    Runtime rt;
    rt.AddSubsystem(&audio);
    LogCapture log;
    EXPECT_FALSE(audio.OpenDevice());
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    EXPECT_EQ(log.Texts(LogLevel::Warning)[0].rfind("Audio: no audio output (", 0), 0u) << log.Texts()[0];
    auto* src = rt.CreateObject("s")->AddComponent<AudioSource>();
    src->SetClip(SecondsClip(0.1));
    src->Play();
    rt.Step(0.1f);
    EXPECT_FALSE(src->IsPlaying());
}

// Music made by a worker: the mixer may read a deferred clip at any moment while it is published.
TEST(MixerThreads, ADeferredClipPublishedByAWorkerIsHeardOnceReady) {
    Mixer mixer;
    const auto clip = AudioClip::Deferred("music", 4800);
    MixCommand start;
    start.type = MixCommand::Type::Start;
    start.clip = clip.get();
    start.step = Mixer::kUnityStep;
    start.gain = 1.0f;
    start.flag = true; // looped, like music
    ASSERT_TRUE(mixer.Send(start));
    std::thread worker([&clip] { clip->Publish(std::vector<float>(4800, 0.25f)); });
    std::vector<float> block(2 * 64);
    bool heard = false;
    for (int i = 0; i < 100000 && !heard; ++i) {
        mixer.Mix(block.data(), 64);
        heard = block[0] != 0.0f;
    }
    worker.join();
    mixer.Mix(block.data(), 64);
    EXPECT_NEAR(block[0], 0.25f, 1e-4f);
}
