// An AudioSource's sounds follow its component and object: disabling or destroying either stops them.
#include "AudioFixture.h"

#include "engine/core/Log.h"

using namespace Engine;
using namespace TestSupport;

namespace {
struct SourceLifecycle : AudioFixture {
    // Starts two voices, a looping clip and a long one-shot, so that a test sees both kinds of
    // sound stop. Neither can run out within the few frames mixed here, so silence always comes
    // from the event under test.
    AudioSource* PlayingSource(SceneObject* obj) {
        auto* src = obj->AddComponent<AudioSource>();
        src->SetClip(ConstantClip(48000, 0.2f));
        src->SetLoop(true);
        src->Play();
        src->PlayOneShot(ConstantClip(48000, 0.1f));
        return src;
    }
};
} // namespace

TEST_F(SourceLifecycle, DisablingOrDestroyingStopsEverySound) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because none of the lambdas in the table captures
        // anything.
        void (*end)(Runtime&, SceneObject& parent, SceneObject& obj, AudioSource& src);
    };
    const Case cases[] = {
        {"object inactive", [](Runtime&, SceneObject&, SceneObject& o, AudioSource&) { o.SetActive(false); }},
        {"parent inactive", [](Runtime&, SceneObject& p, SceneObject&, AudioSource&) { p.SetActive(false); }},
        {"component disabled",
         [](Runtime&, SceneObject&, SceneObject&, AudioSource& s) { s.SetEnabled(false); }},
        {"object destroyed", [](Runtime& rt, SceneObject&, SceneObject& o, AudioSource&) { rt.Destroy(&o); }},
        {"parent destroyed", [](Runtime& rt, SceneObject& p, SceneObject&, AudioSource&) { rt.Destroy(&p); }},
        {"component destroyed",
         [](Runtime& rt, SceneObject&, SceneObject&, AudioSource& s) { rt.Destroy(&s); }},
    };
    for (const Case& c : cases) {
        auto* parent = rt.CreateObject("parent");
        auto* obj = rt.CreateObject("child", parent);
        auto* src = PlayingSource(obj);
        // Some cases destroy the parent or the source, and the step below reclaims them. Handles
        // can be tested afterwards, while the raw pointers would dangle.
        const Handle<SceneObject> parentHandle(parent);
        const Handle<AudioSource> handle(src);
        EXPECT_FALSE(Silent(audio.MixForTest(10))) << c.name;
        c.end(rt, *parent, *obj, *src);
        // After a destroying case the handle may already be empty, and then there is no state left
        // to ask for.
        if (handle) {
            EXPECT_FALSE(handle->IsPlaying()) << c.name;
        }
        // Checked before the step, so the sound has to stop with the event itself and not only
        // when the object is reclaimed.
        EXPECT_TRUE(Silent(audio.MixForTest(10))) << c.name;
        rt.Step(0.1f); // reclaims destroyed objects
        EXPECT_EQ(audio.VoicesInUse(), 0) << c.name;
        // Clears away what the case left behind before the next one builds its own parent and
        // child. The zero-length step reclaims it without moving time on.
        rt.Destroy(parentHandle.Get());
        rt.Step(0.0f);
    }
}

TEST_F(SourceLifecycle, ReEnablingDoesNotResumeButPlayOnAwakeStartsAgain) {
    auto* obj = rt.CreateObject("obj");
    auto* src = PlayingSource(obj);
    audio.MixForTest(100);
    obj->SetActive(false);
    obj->SetActive(true);
    EXPECT_FALSE(src->IsPlaying());

    // Play-on-awake is set long after the source was created and still acts on the next
    // activation. It restarts the clip at zero instead of going on from the 100 frames played
    // before.
    src->SetPlayOnAwake(true);
    obj->SetActive(false);
    obj->SetActive(true);
    EXPECT_TRUE(src->IsPlaying());
    EXPECT_FLOAT_EQ(src->Time(), 0.0f);
}

TEST_F(SourceLifecycle, PlayOnAwakeStartsWhenTheSceneIsBuilt) {
    AudioSource* src = nullptr;
    {
        // Awakening waits until this scope closes. That is why the clip and the flag can be set
        // after AddComponent and still count, and why nothing plays inside the block.
        Runtime::BuildScope scope(rt);
        src = rt.CreateObject("music")->AddComponent<AudioSource>();
        src->SetClip(ConstantClip(100, 0.2f));
        src->SetPlayOnAwake(true);
        EXPECT_FALSE(src->IsPlaying());
    }
    EXPECT_TRUE(src->IsPlaying());
    EXPECT_EQ(audio.VoicesInUse(), 1);
}

TEST_F(SourceLifecycle, ADisabledSourceRefusesToPlay) {
    auto* obj = rt.CreateObject("obj");
    auto* src = obj->AddComponent<AudioSource>();
    src->SetClip(ConstantClip(100, 0.2f));
    obj->SetActive(false);
    LogCapture log;
    src->Play();
    // Each refused call warns, so Play and PlayOneShot together give two equal messages.
    src->PlayOneShot(src->Clip());
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{"Can not play a disabled audio source",
                                        "Can not play a disabled audio source"}));
    EXPECT_FALSE(src->IsPlaying());
    EXPECT_EQ(audio.VoicesInUse(), 0);
}

TEST_F(SourceLifecycle, SceneLoadStopsTheOldScenesSounds) {
    rt.RegisterScene("a", [this](Runtime& r) { PlayingSource(r.CreateObject("obj")); });
    rt.RegisterScene("b", [](Runtime&) {});
    rt.LoadSceneNow("a");
    // The looping clip and the one-shot hold one voice each.
    EXPECT_EQ(audio.VoicesInUse(), 2);
    rt.LoadSceneNow("b");
    rt.Step(0.1f);
    EXPECT_EQ(audio.VoicesInUse(), 0);
}

// Uses no fixture, so the runtime has no AudioSystem. Two calls to Play must give a single
// warning, unlike the disabled source, which warns each time.
TEST(SourceWithoutSystem, WarnsOnceAndPlaysNothing) {
    Runtime rt;
    auto* src = rt.CreateObject("obj")->AddComponent<AudioSource>();
    src->SetClip(ConstantClip(100, 0.2f));
    LogCapture log;
    src->Play();
    src->Play();
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{"AudioSource: no AudioSystem is running, so nothing is played"});
    EXPECT_FALSE(src->IsPlaying());
}

// The source outlives the audio system here, which is destroyed at the end of the inner block
// while the runtime lives on.
TEST(SourceWithoutSystem, SystemGoingAwayFirstLeavesSourcesStopped) {
    Runtime rt;
    auto* src = rt.CreateObject("obj")->AddComponent<AudioSource>();
    {
        AudioSystem audio;
        rt.AddSubsystem(&audio);
        src->SetClip(ConstantClip(100, 0.2f));
        src->Play();
        EXPECT_TRUE(src->IsPlaying());
        // Has to come before the block ends, because the runtime was given only a pointer to the
        // local system.
        rt.RemoveSubsystem(&audio);
    }
    EXPECT_FALSE(src->IsPlaying());
    // These calls have no expectation of their own; they pass by returning normally with no system
    // to send anything to.
    src->Stop();
    src->SetVolume(0.3f);
}
