/*
 * Runs AudioManager and the components that call it in a headless Runtime, where sound time passes
 * only when the test steps it. The fixture registers an AudioSystem, Build creates the manager
 * with its clips, and a test then requests sounds, steps and looks at the pooled sources, the
 * music source and the captured log. Effects share a fixed pool of sources, while music has a
 * source of its own that fades in and out. Options live in Prefs, which is shared by the whole
 * process and so is wiped before each test.
 */
#include "audio/AudioManager.h"
#include "audio/ButtonSounds.h"
#include "audio/PlayClip.h"
#include "audio/PlayOnDisable.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Tolvane;
using Lines = std::vector<std::string>;

namespace {
// The length follows from the sample count at 48 kHz: 0.5 s gives 24000 samples. Tests rely on
// these lengths to know which clip has ended after a number of steps.
AudioClipPtr Clip(const std::string& name, double seconds) {
    return AudioClip::Create(name, std::vector<float>(static_cast<std::size_t>(seconds * 48000), 0.1f));
}

struct AudioFixture : ::testing::Test {
    Runtime rt;
    AudioSystem system;
    AudioManager* audio = nullptr;
    AudioClipPtr drop = Clip("drop", 0.5);
    AudioClipPtr coin = Clip("coin", 0.2);
    AudioClipPtr trackA = Clip("a", 10.0);
    AudioClipPtr trackB = Clip("b", 10.0);

    AudioFixture() {
        rt.AddSubsystem(&system);
        // With no stored options the manager falls back to its defaults, so a test that switches
        // music or effects off can't affect the next one.
        Prefs::DeleteAll();
    }
    // Members die in reverse order, the AudioSystem before the Runtime, so it has to be
    // unregistered here while both still exist.
    ~AudioFixture() override { rt.RemoveSubsystem(&system); }

    // The fields are set after AddComponent but inside the build scope, and the manager starts up
    // with them when the scope closes. That is why music named in musicOnAwake has a source as
    // soon as Build returns. Helpers that use audio need this call first.
    void Build(int poolSize, std::string musicOnAwake = "") {
        Runtime::BuildScope scope(rt);
        audio = rt.CreateObject("audio")->AddComponent<AudioManager>();
        audio->poolSize = poolSize;
        audio->audioClips = {{"drop", drop}, {"coin", coin}};
        audio->musicClips = {{"a", trackA}, {"b", trackB}};
        audio->defaultMusicVolume = 0.8f;
        audio->playMusicOnAwake = std::move(musicOnAwake);
    }
    void Steps(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i)
            rt.Step(dt);
    }
    // Counts pooled sources only; the music source is not among them, so running music doesn't
    // change the number.
    int Playing() const {
        int n = 0;
        for (const auto& h : audio->Pool())
            n += h->IsPlaying() ? 1 : 0;
        return n;
    }
};
} // namespace

TEST_F(AudioFixture, EffectsPlayOnFreeSourcesAndExtraRequestsAreDropped) {
    Build(2);
    LogCapture capture;
    audio->play("drop");
    audio->play("coin");
    audio->play("drop"); // no free source: dropped silently
    EXPECT_EQ(Playing(), 2);
    Steps(15); // 0.3 s: the coin has ended, the drop plays on
    EXPECT_EQ(Playing(), 1);
    audio->play("coin");
    EXPECT_EQ(Playing(), 2);
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(AudioFixture, NoPoolMeansNoEffectsAndNoMessages) {
    Build(0);
    LogCapture capture;
    audio->play("drop");
    EXPECT_EQ(audio->Play("drop", false), nullptr);
    audio->PlayClip(coin);
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(AudioFixture, UnknownIdsAndDisabledEffectsAreReportedByName) {
    Build(1);
    LogCapture capture;
    audio->play("nope");
    EXPECT_EQ(audio->Play("nope", true), nullptr);
    audio->PlayMusic("nope", 1.0f, true);
    // The same text is logged at two levels: both effect calls report an error, the music call a
    // warning.
    EXPECT_EQ(capture.Texts(LogLevel::Error), (Lines{"NO AUDIO WITH ID: nope", "NO AUDIO WITH ID: nope"}));
    EXPECT_EQ(capture.Texts(LogLevel::Warning), (Lines{"NO AUDIO WITH ID: nope"}));
    EXPECT_EQ(capture.Entries().back().context, "audio");

    capture.Clear();
    Prefs::SetInt("options.sfx", 0);
    audio->play("drop");
    audio->PlayLoop("drop", 1.0f);
    audio->PlayClip(coin);
    EXPECT_EQ(Playing(), 0);
    // Three requests are refused here, yet only one line is written in total.
    EXPECT_EQ(capture.Texts(), (Lines{"#### SFX DISABLED ####"}));
}

TEST_F(AudioFixture, OptionsReadOnlyAStoredOneAsOn) {
    Build(1);
    EXPECT_TRUE(audio->MusicEnabled());
    EXPECT_FLOAT_EQ(audio->MusicVolume(), 0.8f);
    // A value of 2 is not zero, but only a stored 1 counts as on.
    Prefs::SetInt("options.music", 2);
    EXPECT_FALSE(audio->MusicEnabled());
    audio->SetSfxEnabled(false);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Prefs::GetInt("options.sfx", -1), 0);
    audio->SetMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(audio->MusicVolume(), 0.25f);
}

TEST_F(AudioFixture, LoopedEffectKeepsItsSourceUntilTheCallerStopsIt) {
    Build(1);
    AudioSource* src = audio->Play("coin", true);
    ASSERT_NE(src, nullptr);
    // 50 steps are one second, five times the length of the coin clip, so only looping can keep
    // the source busy.
    Steps(50);
    EXPECT_TRUE(src->IsPlaying());
    audio->play("drop"); // the only source is busy
    src->Stop();
    audio->play("drop");
    EXPECT_TRUE(src->IsPlaying());
}

TEST_F(AudioFixture, PlayLoopStopsAfterItsScaledDuration) {
    Build(1);
    audio->PlayLoop("coin", 0.5f);
    EXPECT_EQ(Playing(), 1);
    // At time scale 0 the duration doesn't run down, however many steps pass. Afterwards 0.5 s
    // takes 25 steps, plus one because the float sum may fall just short.
    rt.SetTimeScale(0.0f);
    Steps(50);
    EXPECT_EQ(Playing(), 1);
    rt.SetTimeScale(1.0f);
    Steps(26);
    EXPECT_EQ(Playing(), 0);
}

TEST_F(AudioFixture, MusicFadesInOverPhysicsStepsAndCrossFades) {
    Build(1, "a");
    AudioSource* first = audio->MusicSource();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_FLOAT_EQ(first->Volume(), 0.0f);
    Steps(25); // half of the one-second fade
    EXPECT_NEAR(first->Volume(), 0.4f, 1e-4f);
    Steps(26); // fifty float steps of 0.02 fall just short of a second: one more lands on the target
    EXPECT_EQ(first->Volume(), 0.8f);

    // The handle turns empty when the source is destroyed, where the raw pointer would dangle.
    Handle<AudioSource> old(first);
    audio->PlayMusic("b", 0.5f, true);
    AudioSource* second = audio->MusicSource();
    Steps(10);
    // Ten steps are 0.2 s. The old track fades out over a full second and is at 80 % of 0.8. The
    // new one was given 0.5 s to fade in and is at 0.2 / 0.5 = 40 % of 0.8.
    EXPECT_NEAR(old->Volume(), 0.8f * 0.8f, 1e-4f);
    EXPECT_NEAR(second->Volume(), 0.8f * 0.4f, 1e-4f);
    // Time scale 0 stops the fades.
    rt.SetTimeScale(0.0f);
    Steps(100);
    EXPECT_NEAR(old->Volume(), 0.64f, 1e-4f);
    rt.SetTimeScale(1.0f);
    Steps(42);         // float steps may need one more to reach the full second
    EXPECT_FALSE(old); // destroyed at the end of its fade-out
    EXPECT_FLOAT_EQ(second->Volume(), 0.8f);
}

TEST_F(AudioFixture, MusicStartedWhileOffStaysSilentUntilTheNextTrack) {
    Build(1);
    Prefs::SetInt("options.music", 0);
    audio->PlayMusic("a", 1.0f, true);
    AudioSource* src = audio->MusicSource();
    EXPECT_FALSE(src->IsPlaying());
    EXPECT_EQ(src->Clip(), trackA);
    audio->SetMusicEnabled(true);
    EXPECT_TRUE(src->IsPlaying());
    Steps(60);
    // 60 steps exceed the one-second fade, yet the volume stays 0. Switching music on resumes the
    // source but doesn't start the fade that was skipped while it was off.
    EXPECT_FLOAT_EQ(src->Volume(), 0.0f);
    audio->SetMusicEnabled(false);
    EXPECT_FALSE(src->IsPlaying());
}

TEST_F(AudioFixture, ZeroFadeDurationTakesNoStep) {
    Build(1);
    audio->PlayMusic("a", 0.0f, true);
    Handle<AudioSource> first(audio->MusicSource());
    Steps(5);
    EXPECT_FLOAT_EQ(first->Volume(), 0.0f);
    // With a zero duration the volume never left 0, so it is raised by hand to give the fade-out
    // something to lower.
    first->SetVolume(0.5f);
    audio->PlayMusic("b", 0.0f, true);
    Steps(60);
    EXPECT_FALSE(first); // faded out over its one second and destroyed
}

TEST_F(AudioFixture, RandomMusicAndDuplicateNames) {
    Build(1);
    audio->musicClips = {};
    audio->PlayRandomMusic();
    EXPECT_EQ(audio->MusicSource(), nullptr);
    audio->musicClips = {{"same", trackA}, {"same", trackB}};
    audio->PlayMusic("same", 1.0f, true);
    // When names repeat, the first entry in the list wins.
    EXPECT_EQ(audio->MusicSource()->Clip(), trackA);
    audio->musicClips = {{"only", trackB}};
    for (int i = 0; i < 3; ++i) {
        audio->PlayRandomMusic();
        EXPECT_EQ(audio->MusicSource()->Clip(), trackB);
    }
}

TEST_F(AudioFixture, DuplicateEffectIdKeepsTheFirstAndFinishesSetUp) {
    // The capture has to exist before the scope closes, because the warning is written during
    // start-up. Build isn't used since it fills in its own clip lists.
    LogCapture capture;
    {
        Runtime::BuildScope scope(rt);
        audio = rt.CreateObject("audio")->AddComponent<AudioManager>();
        audio->poolSize = 2;
        audio->audioClips = {{"drop", drop}, {"drop", coin}};
        audio->musicClips = {{"a", trackA}};
        audio->playMusicOnAwake = "a";
    }
    EXPECT_EQ(capture.Texts(LogLevel::Warning), (Lines{"duplicate audio id 'drop', keeping the first clip"}));
    // The full pool and the running music show that start-up carried on past the duplicate.
    EXPECT_EQ(audio->Pool().size(), 2u);
    ASSERT_NE(audio->MusicSource(), nullptr);
    audio->play("drop");
    Steps(15); // the 0.2 s coin clip would have ended; the first (0.5 s drop) plays on
    EXPECT_EQ(Playing(), 1);
}

TEST_F(AudioFixture, ClipComponentsPlayOnEnableAndDisable) {
    Build(2);
    auto* obj = rt.CreateObject("clips");
    // The object stays inactive while its components get their clips, so enabling happens once and
    // with the fields filled in.
    obj->SetActive(false);
    obj->AddComponent<PlayClip>()->audioClip = coin;
    obj->AddComponent<PlayOnDisable>(); // no clips: nothing happens
    obj->AddComponent<PlayOnDisable>()->audioClips = {drop};
    obj->SetActive(true);
    EXPECT_EQ(Playing(), 1);
    obj->SetActive(false);
    // No step has passed, so the coin is still playing and the drop adds a second source.
    EXPECT_EQ(Playing(), 2);
}

// A game that quits tears its audio output down before its scene: the panels still open then close
// with no sound to make, and say nothing about it.
TEST(PlayOnDisableAtQuit, WithTheAudioOutputGoneItPlaysNothingAndWritesNothing) {
    Runtime rt;
    Prefs::DeleteAll();
    SceneObject* panel = nullptr;
    {
        Runtime::BuildScope scope(rt);
        auto* audio = rt.CreateObject("audio")->AddComponent<AudioManager>();
        audio->poolSize = 2;
        panel = rt.CreateObject("panel");
        panel->AddComponent<PlayOnDisable>()->audioClips = {Clip("close", 0.2)};
    }
    rt.Step(0.02f);
    LogCapture capture;
    panel->SetActive(false);
    EXPECT_EQ(capture.Texts(LogLevel::Warning), Lines{});
}

TEST_F(AudioFixture, OneClipOnDisablePlaysWithoutTouchingTheRandomSequence) {
    Build(2);
    auto* obj = rt.CreateObject("panel");
    obj->AddComponent<PlayOnDisable>()->audioClips = {coin};
    // The next draw after seeding is recorded, then the seed is set again. A draw made by the
    // component would shift the sequence and change the value read at the end.
    Random::InitState(7);
    const int expected = Random::Range(0, 1000);
    Random::InitState(7);
    obj->SetActive(false);
    EXPECT_EQ(Playing(), 1);
    EXPECT_EQ(Random::Range(0, 1000), expected);
}

TEST_F(AudioFixture, ButtonSoundsPlaysTheClickClipOnEveryClickFromItsFirstFrame) {
    Build(2);
    audio->onButtonClick = coin;
    Engine::UI::Button* button = nullptr;
    {
        Runtime::BuildScope scope(rt);
        auto* obj = rt.CreateObject("button");
        button = obj->AddComponent<Engine::UI::Button>();
        obj->AddComponent<ButtonSounds>();
    }
    // The first click comes before any frame, when ButtonSounds has not subscribed yet. From the
    // first step on, each click takes another free source, so a pool of two is just enough for
    // both clicks.
    button->onClick.Invoke();
    EXPECT_EQ(Playing(), 0) << "hooked up on the first frame";
    rt.Step(0.02f);
    button->onClick.Invoke();
    EXPECT_EQ(Playing(), 1);
    button->onClick.Invoke();
    EXPECT_EQ(Playing(), 2);
}
