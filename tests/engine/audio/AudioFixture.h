/*
 * Gives audio tests a runtime that drives an AudioSystem without a device, along with clips whose
 * samples can be predicted. A test makes a source, gives it one of the clips and steps `rt`. It
 * can then ask the source for its state or read a stereo block through the helpers.
 */
#pragma once
// A runtime with a headless AudioSystem, and clips with known samples.

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>
#include <span>
#include <string>
#include <vector>

namespace TestSupport {

// Distinct, small values (sums of a few stay below the limiter's threshold).
inline std::vector<float> RampSamples(int count) {
    // Sizes run from 0.001 to 0.097 with alternating signs: frame 0 is 0.001, frame 1 is -0.002
    // and frame 97 is -0.001. The pattern repeats after 194 samples.
    std::vector<float> s(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        s[static_cast<std::size_t>(i)] = 0.001f * static_cast<float>(i % 97 + 1) * (i % 2 ? -1.0f : 1.0f);
    return s;
}

inline Engine::AudioClipPtr RampClip(int frames, std::string name = "ramp") {
    return Engine::AudioClip::Create(std::move(name), RampSamples(frames));
}

inline Engine::AudioClipPtr ConstantClip(int frames, float value, std::string name = "dc") {
    return Engine::AudioClip::Create(std::move(name),
                                     std::vector<float>(static_cast<std::size_t>(frames), value));
}

inline Engine::AudioClipPtr SecondsClip(double seconds, std::string name = "clip") {
    // Adding 0.5 rounds to the nearest frame, so a product just below a whole number does not lose
    // one.
    return ConstantClip(static_cast<int>(seconds * Engine::AudioSystem::kSampleRate + 0.5), 0.1f,
                        std::move(name));
}

// Blocks are interleaved, left first: frame 3 sits at indexes 6 and 7.
inline float Left(std::span<const float> block, int frame) {
    return block[static_cast<std::size_t>(2 * frame)];
}
inline float Right(std::span<const float> block, int frame) {
    return block[static_cast<std::size_t>(2 * frame + 1)];
}

// Compares with exact zero, so even the faintest sample counts as sound; an empty block is silent.
inline bool Silent(std::span<const float> block) {
    for (float s : block)
        if (s != 0.0f)
            return false;
    return true;
}

// The audio system outlives the runtime, whose destruction stops the sources.
struct AudioFixture : ::testing::Test {
    Engine::AudioSystem audio;
    Engine::Runtime rt;

    AudioFixture() { rt.AddSubsystem(&audio); }

    Engine::AudioSource* MakeSource(const std::string& name = "source") {
        return rt.CreateObject(name)->AddComponent<Engine::AudioSource>();
    }
};

} // namespace TestSupport
