// Mixer output through AudioSource and AudioSystem::MixForTest (no device).
#include "AudioFixture.h"

#include "engine/core/Log.h"

#include <cmath>

using namespace Engine;
using namespace TestSupport;

namespace {
// The tests here move time only through MixForTest, so playback positions are exact frame counts
// at 48000 frames a second.
struct Mixing : AudioFixture {};
} // namespace

// Both volumes are set before Play, so the sound starts at its final gain and no glide disturbs
// the comparison. For volume 0.3 and master 0.8 every sample must come out times 0.24 on both
// channels of a mono clip.
TEST_F(Mixing, VolumeAndMasterScaleEachSampleExactly) {
    struct Case {
        float volume, master;
    };
    for (const Case c : {Case{1.0f, 1.0f}, Case{0.5f, 1.0f}, Case{0.3f, 0.8f}, Case{1.0f, 0.25f}}) {
        audio.SetMasterVolume(c.master);
        auto* src = MakeSource();
        const auto clip = RampClip(200);
        src->SetClip(clip);
        src->SetVolume(c.volume);
        src->Play();
        const auto out = audio.MixForTest(200);
        const auto in = clip->Data();
        for (int i = 0; i < 200; ++i) {
            const float expected = in[static_cast<std::size_t>(i)] * c.volume * c.master;
            ASSERT_FLOAT_EQ(Left(out, i), expected) << "frame " << i << " volume " << c.volume;
            ASSERT_FLOAT_EQ(Right(out, i), expected);
        }
        // Mixing 200 frames uses up the 200-frame clip exactly, so the source has stopped and adds
        // nothing to the next case's output.
        EXPECT_FALSE(src->IsPlaying());
    }
}

TEST_F(Mixing, VolumeIsClampedToUnitRange) {
    auto* src = MakeSource();
    src->SetVolume(1.7f);
    EXPECT_FLOAT_EQ(src->Volume(), 1.0f);
    src->SetVolume(-0.2f);
    EXPECT_FLOAT_EQ(src->Volume(), 0.0f);
}

TEST_F(Mixing, StereoClipKeepsItsChannels) {
    auto* src = MakeSource();
    // Four interleaved samples over two channels make two frames, so the third mixed frame lies
    // past the end and must be zero.
    src->SetClip(AudioClip::Create("lr", {0.1f, -0.2f, 0.3f, -0.4f}, 2));
    src->Play();
    const auto out = audio.MixForTest(3);
    EXPECT_FLOAT_EQ(Left(out, 0), 0.1f);
    EXPECT_FLOAT_EQ(Right(out, 0), -0.2f);
    EXPECT_FLOAT_EQ(Left(out, 1), 0.3f);
    EXPECT_FLOAT_EQ(Right(out, 1), -0.4f);
    EXPECT_FLOAT_EQ(Left(out, 2), 0.0f);
}

TEST_F(Mixing, OneShotEndsOnItsLastFrameAndTheSourceStops) {
    auto* src = MakeSource();
    src->PlayOneShot(ConstantClip(100, 0.25f), 0.5f);
    EXPECT_TRUE(src->IsPlaying());
    // One frame short of the clip's 100. The one-shot's own volume scales it, 0.25 * 0.5 = 0.125,
    // and the source must still count as playing.
    const auto first = audio.MixForTest(99);
    EXPECT_FLOAT_EQ(Left(first, 98), 0.125f);
    EXPECT_TRUE(src->IsPlaying());
    audio.MixForTest(1);
    EXPECT_FALSE(src->IsPlaying());
    // The voice is already free when MixForTest returns, without a step of the runtime.
    EXPECT_EQ(audio.VoicesInUse(), 0);
    EXPECT_TRUE(Silent(audio.MixForTest(50)));
}

TEST_F(Mixing, OneShotPlaysOnTopOfTheClipAndTheSourcePlaysUntilBothEnd) {
    auto* src = MakeSource();
    src->SetClip(ConstantClip(100, 0.25f, "clip"));
    src->Play();
    src->PlayOneShot(ConstantClip(300, 0.125f, "shot"));
    // A one-shot does not replace the source's assigned clip.
    EXPECT_EQ(src->Clip()->Name(), "clip");
    const auto out = audio.MixForTest(200);
    // Frame 99 is the clip's last, so both sounds add up to 0.25 + 0.125 = 0.375. From frame 100
    // only the one-shot is left.
    EXPECT_FLOAT_EQ(Left(out, 99), 0.375f);
    EXPECT_FLOAT_EQ(Left(out, 100), 0.125f);
    EXPECT_TRUE(src->IsPlaying()); // the one-shot still plays
    // Time follows the clip alone: it is back at zero once the clip has ended, even though the
    // one-shot keeps the source playing.
    EXPECT_FLOAT_EQ(src->Time(), 0.0f);
    audio.MixForTest(100);
    EXPECT_FALSE(src->IsPlaying());
}

TEST_F(Mixing, LoopWrapsAndKeepsPlaying) {
    auto* src = MakeSource();
    const auto clip = RampClip(100);
    src->SetClip(clip);
    src->SetLoop(true);
    src->Play();
    // 250 frames are two and a half passes of the 100-frame clip, so the position afterwards is
    // 250 % 100 = 50 frames.
    const auto out = audio.MixForTest(250);
    for (int i = 0; i < 250; ++i)
        ASSERT_FLOAT_EQ(Left(out, i), clip->Data()[static_cast<std::size_t>(i % 100)]) << i;
    EXPECT_TRUE(src->IsPlaying());
    EXPECT_FLOAT_EQ(src->Time(), 50.0f / 48000.0f);
    // Turning the loop off lets the current pass finish.
    src->SetLoop(false);
    // The current pass has exactly 50 frames left.
    audio.MixForTest(50);
    EXPECT_FALSE(src->IsPlaying());
}

TEST_F(Mixing, StopSilencesClipAndOneShotsAtOnce) {
    auto* src = MakeSource();
    src->SetClip(ConstantClip(1000, 0.2f));
    // The clip loops and the one-shot has 990 frames left after the first mix, so only Stop can
    // explain the silence that follows.
    src->SetLoop(true);
    src->Play();
    src->PlayOneShot(ConstantClip(1000, 0.1f));
    EXPECT_FALSE(Silent(audio.MixForTest(10)));
    src->Stop();
    // The source's state and time change with the call itself, before the mixer has run again.
    EXPECT_FALSE(src->IsPlaying());
    EXPECT_FLOAT_EQ(src->Time(), 0.0f);
    EXPECT_TRUE(Silent(audio.MixForTest(10)));
    EXPECT_EQ(audio.VoicesInUse(), 0);
}

TEST_F(Mixing, TwoSourcesSum) {
    auto* a = MakeSource("a");
    auto* b = MakeSource("b");
    const auto ca = RampClip(64, "a");
    const auto cb = ConstantClip(64, 0.2f, "b");
    a->SetClip(ca);
    b->SetClip(cb);
    b->SetVolume(0.5f);
    a->Play();
    b->Play();
    const auto out = audio.MixForTest(64);
    // Source b adds a constant 0.2 * 0.5 = 0.1 to each sample of a. Its volume must not affect a.
    for (int i = 0; i < 64; ++i)
        ASSERT_FLOAT_EQ(Left(out, i), ca->Data()[static_cast<std::size_t>(i)] + 0.1f) << i;
}

TEST_F(Mixing, VolumeChangeReachesClipAndOneShotsWithinOneBlock) {
    auto* src = MakeSource();
    src->SetClip(ConstantClip(1000, 0.4f));
    src->Play();
    src->PlayOneShot(ConstantClip(1000, 0.2f), 0.5f);
    // The one-shot carries its own 0.5 on top of the source volume: 0.4 + 0.2 * 0.5 = 0.5.
    EXPECT_FLOAT_EQ(Left(audio.MixForTest(10), 9), 0.5f);
    src->SetVolume(0.5f);
    const auto ramp = audio.MixForTest(100); // glides instead of clicking
    // The new gain is approached across the block: the first frame is still near the old 0.5 and
    // the level falls from there.
    EXPECT_NEAR(Left(ramp, 0), 0.5f, 0.01f);
    EXPECT_LT(Left(ramp, 99), Left(ramp, 50));
    // The glide is over when the block ends, so the next one starts at exactly half the old sum,
    // which shows that clip and one-shot were both scaled.
    EXPECT_FLOAT_EQ(Left(audio.MixForTest(10), 0), 0.25f);
    src->SetMute(true);
    // Muting takes effect through a mix too, so this block's output is not checked and only the
    // next one has to be silent.
    audio.MixForTest(10);
    EXPECT_TRUE(Silent(audio.MixForTest(10)));
    EXPECT_TRUE(src->IsPlaying()); // muted sounds go on
}

TEST_F(Mixing, PlayRestartsTheClipFromTheStart) {
    auto* src = MakeSource();
    const auto clip = RampClip(100);
    src->SetClip(clip);
    src->Play();
    audio.MixForTest(30);
    EXPECT_FLOAT_EQ(src->Time(), 30.0f / 48000.0f);
    src->Play();
    const auto out = audio.MixForTest(2);
    EXPECT_FLOAT_EQ(Left(out, 0), clip->Data()[0]);
    EXPECT_FLOAT_EQ(Left(out, 1), clip->Data()[1]);
    // The second Play must not leave the first one's voice running beside the new one.
    EXPECT_EQ(audio.VoicesInUse(), 1);
}

TEST_F(Mixing, PauseHoldsThePositionUntilUnPause) {
    auto* src = MakeSource();
    const auto clip = RampClip(100);
    src->SetClip(clip);
    src->Play();
    audio.MixForTest(30);
    src->Pause();
    EXPECT_FALSE(src->IsPlaying());
    // 500 frames are far more than the 70 the clip has left, so a pause that let the position run
    // on would end the sound here.
    EXPECT_TRUE(Silent(audio.MixForTest(500)));
    EXPECT_FLOAT_EQ(src->Time(), 30.0f / 48000.0f);
    src->UnPause();
    EXPECT_TRUE(src->IsPlaying());
    // The first frame after the pause is sample 30, the one that was due next, so nothing is
    // skipped or repeated.
    EXPECT_FLOAT_EQ(Left(audio.MixForTest(1), 0), clip->Data()[30]);
}

// The clip moves by clipRate * pitch / 48000 source frames for each output frame. Its 100 frames
// at 24000 Hz and pitch 0.5 advance by a quarter each time and so last 400. Mixing one frame less
// and then one more pins the end to the exact frame.
TEST_F(Mixing, PitchAndClipRateChangeTheSpeed) {
    struct Case {
        int clipRate;
        float pitch;
        int framesToEnd;
    };
    for (const Case c : {Case{48000, 2.0f, 50}, Case{24000, 1.0f, 200}, Case{24000, 0.5f, 400}}) {
        auto* src = MakeSource();
        src->SetPitch(c.pitch);
        src->SetClip(AudioClip::Create("slow", std::vector<float>(100, 0.5f), 1, c.clipRate));
        src->Play();
        audio.MixForTest(c.framesToEnd - 1);
        EXPECT_TRUE(src->IsPlaying()) << c.clipRate << " " << c.pitch;
        audio.MixForTest(1);
        EXPECT_FALSE(src->IsPlaying()) << c.clipRate << " " << c.pitch;
    }
}

TEST_F(Mixing, ResamplingInterpolatesBetweenFrames) {
    auto* src = MakeSource();
    // At half the output rate the read positions are 0, 0.5, 1 and 1.5. The ones between frames
    // are averages: (0 + 0.4) / 2 = 0.2 and (0.4 + 0.2) / 2 = 0.3.
    src->SetClip(AudioClip::Create("half", {0.0f, 0.4f, 0.2f}, 1, 24000));
    src->Play();
    const auto out = audio.MixForTest(4);
    EXPECT_FLOAT_EQ(Left(out, 0), 0.0f);
    EXPECT_FLOAT_EQ(Left(out, 1), 0.2f);
    EXPECT_FLOAT_EQ(Left(out, 2), 0.4f);
    EXPECT_FLOAT_EQ(Left(out, 3), 0.3f);
}

TEST_F(Mixing, LoudSumsAreBentBelowFullScaleKeepingTheirOrder) {
    auto* src = MakeSource();
    // Starting from the threshold makes the first level prove that the limiter does not simply cut
    // off there. Each louder input must then give a strictly louder output that stays within 1.0.
    float previous = Mixer::kLimiterThreshold;
    for (float level : {0.85f, 0.95f, 1.2f, 3.0f}) {
        // The one-shot is ten frames long and ten are mixed, so each level is heard alone and
        // never on top of the one before.
        src->PlayOneShot(ConstantClip(10, level));
        const float out = Left(audio.MixForTest(10), 0);
        EXPECT_GT(out, previous) << level;
        EXPECT_LE(out, 1.0f) << level;
        previous = out;
    }
}

TEST_F(Mixing, ABusyMixerDropsTheNewSoundAndKeepsTheOthers) {
    auto* src = MakeSource();
    // The samples are tiny so that 64 of them sum to 0.064 rather than to a level the limiter
    // would bend.
    const auto clip = ConstantClip(1000, 0.001f, "tick");
    for (int i = 0; i < AudioSystem::kMaxVoices; ++i)
        src->PlayOneShot(clip);
    LogCapture log;
    src->PlayOneShot(clip);
    // Comparing the whole list also proves that the first 64 starts logged nothing after the
    // capture began and that the refused one warns once. The text spells out 64, so it has to
    // change together with kMaxVoices.
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{"Audio: all 64 voices are busy; 'tick' is not played"});
    // A 65th voice would give 0.065, and a stolen one playing something else would show as well;
    // the tolerance is far smaller than one tick.
    EXPECT_NEAR(Left(audio.MixForTest(1), 0), 64 * 0.001f, 1e-6f);
}

TEST_F(Mixing, ANewClipStopsTheOldOneButNotOneShots) {
    auto* src = MakeSource();
    src->SetClip(ConstantClip(1000, 0.2f, "a"));
    src->Play();
    // Assigning a clip stops the old one but does not start the new one; that takes another Play.
    src->SetClip(ConstantClip(1000, 0.2f, "b"));
    EXPECT_FALSE(src->IsPlaying());
    src->Play();
    src->PlayOneShot(ConstantClip(1000, 0.1f));
    // Clearing the clip ends only the clip's voice, so what remains is the one-shot's 0.1 and the
    // source still counts as playing.
    src->SetClip(nullptr);
    EXPECT_TRUE(src->IsPlaying());
    EXPECT_FLOAT_EQ(Left(audio.MixForTest(1), 0), 0.1f);
}

TEST_F(Mixing, NullOneShotIsReported) {
    auto* src = MakeSource();
    LogCapture log;
    src->PlayOneShot(nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "PlayOneShot was called with a null AudioClip"));
    EXPECT_FALSE(src->IsPlaying());
}

// Music made by a worker: a deferred clip keeps time as silence until its samples are published,
// then plays them at 16-bit precision.
TEST_F(Mixing, DeferredClipIsSilentButKeepsTimeUntilPublished) {
    auto* src = MakeSource();
    // The length is fixed here, before any samples exist, which is what lets the mixer keep time
    // for a clip it cannot read yet.
    const auto clip = AudioClip::Deferred("later", 300);
    EXPECT_FALSE(clip->Ready());
    EXPECT_EQ(clip->Samples(), 300u);
    src->SetClip(clip);
    src->Play();
    // Uses up samples 0 to 99 as silence; after Publish the output has to continue at sample 100.
    auto out = audio.MixForTest(100);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(Left(out, i), 0.0f) << i;
    EXPECT_TRUE(src->IsPlaying());

    std::vector<float> values(300);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<float>(i) / 300.0f - 0.5f;
    values[7] = 3.0f; // out of range: clamped, not wrapped
    clip->Publish(values);
    ASSERT_TRUE(clip->Ready());
    out = audio.MixForTest(100);
    for (int i = 0; i < 100; ++i) {
        const std::size_t at = static_cast<std::size_t>(100 + i); // time went on while it was silent
        // One step of a 16-bit sample is allowed as rounding error.
        ASSERT_NEAR(Left(out, i), values[at], 1.0f / 32767.0f) << i;
        ASSERT_NEAR(clip->Sample(at), values[at], 1.0f / 32767.0f);
    }
    // Sample 7 had passed before the clip was published, so it never reaches the output and is
    // read from the clip directly.
    EXPECT_FLOAT_EQ(clip->Sample(7), 1.0f);
    audio.MixForTest(100);
    audio.MixForTest(1);
    EXPECT_FALSE(src->IsPlaying()); // ended on time
}

TEST_F(Mixing, DeferredClipWithTheWrongSampleCountStaysSilentWithAnError) {
    const auto clip = AudioClip::Deferred("short", 10);
    const std::vector<float> values(4, 0.5f);
    {
        const LogCapture capture;
        clip->Publish(values);
        EXPECT_EQ(capture.Texts(LogLevel::Error),
                  std::vector<std::string>{"AudioClip 'short': 4 samples for 10, so it stays silent"});
    }
    // Ready means that publishing is over, not that it worked: a wrong count leaves the clip ready
    // with zeros for samples.
    ASSERT_TRUE(clip->Ready());
    EXPECT_EQ(clip->Sample(0), 0.0f);
}
