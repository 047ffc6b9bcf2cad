/*
 * Checks how a clip turns interleaved samples into frames and a length, and that a layout it
 * cannot play yields no clip and one logged error.
 */
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(AudioClip, StereoFramesAndLength) {
    // 48000 floats in two channels make 24000 frames, which last 0.5 s at 48000 Hz.
    auto clip = AudioClip::Create("beep", std::vector<float>(2 * 24000, 0.0f), 2, 48000);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "beep");
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Samples(), 24000u);
    EXPECT_DOUBLE_EQ(clip->Length(), 0.5);
    EXPECT_EQ(AudioClip::Create("mono", std::vector<float>(100))->SampleRate(), 48000);
}

TEST(AudioClip, RejectsBadLayoutsWithAMessage) {
    struct Case {
        std::size_t samples;
        int channels;
        int rate;
        const char* message;
    };
    const Case cases[] = {
        {10, 3, 48000, "AudioClip 'x': channels must be 1 or 2, not 3"},
        {10, 1, 0, "AudioClip 'x': sample rate must be positive, not 0"},
        {11, 2, 48000, "AudioClip 'x': 11 samples do not fill whole stereo frames"},
    };
    for (const Case& c : cases) {
        // A new capture per row, so each message is compared alone. In the last row, 11 samples
        // leave half a stereo frame.
        LogCapture log;
        EXPECT_FALSE(AudioClip::Create("x", std::vector<float>(c.samples), c.channels, c.rate));
        EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{c.message});
    }
}
