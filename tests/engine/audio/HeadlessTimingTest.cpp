// Without a device the AudioSystem is driven by the frame step: IsPlaying ends exactly when the
// clip would end.
#include "AudioFixture.h"

#include <functional>

using namespace Engine;
using namespace TestSupport;

namespace {
struct HeadlessTiming : AudioFixture {};

// Runs a callback in Update, to act in the middle of a frame.
struct Hook : Component {
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate)
            onUpdate();
    }
};
} // namespace

TEST_F(HeadlessTiming, ClipPlaysForExactlyItsLengthOfFrameSteps) {
    struct Case {
        double seconds;
        float dt;
        int stepsPlaying; // still playing after this many steps, not after one more
    };
    const Case cases[] = {
        {0.5, 0.1f, 4}, {0.5, 1.0f / 60.0f, 29}, {0.5, 1.0f / 30.0f, 14}, {0.3, 0.1f, 2},
        {0.7, 0.7f, 0}, {1.0, 1.0f / 60.0f, 59}, {0.25, 0.02f, 12},       {2.0, 0.25f, 7},
    };
    for (const Case& c : cases) {
        auto* src = MakeSource();
        src->SetClip(SecondsClip(c.seconds));
        src->Play();
        for (int i = 0; i < c.stepsPlaying; ++i)
            rt.Step(c.dt);
        EXPECT_TRUE(src->IsPlaying()) << c.seconds << " s at dt " << c.dt;
        EXPECT_NEAR(src->Time(), c.stepsPlaying * c.dt, 1.0 / 48000.0);
        rt.Step(c.dt);
        EXPECT_FALSE(src->IsPlaying()) << c.seconds << " s at dt " << c.dt;
    }
}

TEST_F(HeadlessTiming, FractionalFramesAccumulateWithoutDrift) {
    // 1/60 s is 800.00004 frames as a float: a thousand steps still land on the same frame count.
    auto* src = MakeSource();
    src->SetClip(SecondsClip(1000.0 / 60.0));
    src->Play();
    rt.Run(999, 1.0f / 60.0f);
    EXPECT_TRUE(src->IsPlaying());
    rt.Step(1.0f / 60.0f);
    EXPECT_FALSE(src->IsPlaying());
}

TEST_F(HeadlessTiming, SoundStartedInUpdateBeginsWithTheNextFrame) {
    auto* obj = rt.CreateObject("player");
    auto* src = obj->AddComponent<AudioSource>();
    src->SetClip(SecondsClip(0.5));
    auto* hook = obj->AddComponent<Hook>();
    std::vector<bool> seen;
    hook->onUpdate = [&] {
        if (rt.FrameCount() == 1)
            src->Play();
        seen.push_back(src->IsPlaying());
    };
    rt.Run(7, 0.1f);
    // Started in frame 1's Update; 0.5 s later is frame 6's Update.
    EXPECT_EQ(seen, (std::vector<bool>{true, true, true, true, true, false, false}));
}

TEST_F(HeadlessTiming, AudioIgnoresTheTimeScale) {
    rt.SetTimeScale(0.0f);
    auto* src = MakeSource();
    src->SetClip(SecondsClip(0.2));
    src->Play();
    rt.Step(0.1f);
    EXPECT_TRUE(src->IsPlaying());
    rt.Step(0.1f);
    EXPECT_FALSE(src->IsPlaying());
}

TEST_F(HeadlessTiming, LoopKeepsPlayingUntilStopped) {
    auto* src = MakeSource();
    src->SetClip(SecondsClip(0.3));
    src->SetLoop(true);
    src->Play();
    rt.Run(10, 0.1f);
    EXPECT_TRUE(src->IsPlaying());
    EXPECT_NEAR(src->Time(), 0.1, 1.0 / 48000.0);
    src->Stop();
    EXPECT_FALSE(src->IsPlaying());
    rt.Step(0.1f);
    EXPECT_EQ(audio.VoicesInUse(), 0);
}

TEST_F(HeadlessTiming, OneShotsEndIndependently) {
    auto* src = MakeSource();
    src->PlayOneShot(SecondsClip(0.2, "short"));
    src->PlayOneShot(SecondsClip(0.4, "long"));
    rt.Run(3, 0.1f);
    EXPECT_EQ(audio.VoicesInUse(), 1);
    EXPECT_TRUE(src->IsPlaying());
    rt.Step(0.1f);
    EXPECT_FALSE(src->IsPlaying());
}
